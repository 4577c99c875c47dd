// The window class names this program registers. The end-to-end probe finds the windows by
// them, so they live here for both.
#pragma once

namespace win32 {

inline constexpr char kMainWindowClass[] = "TagsmithMainWindow";
inline constexpr char kSpeedButtonClass[] = "TagsmithSpeedButton";
inline constexpr char kNamePreviewClass[] = "TagsmithNamePreview";

}  // namespace win32
