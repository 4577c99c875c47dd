/*
 * Splits paths, converts them between the code page and the long-path form, and reads a file's
 * identity. Failure is told by an empty result, so callers have to test for it or let the next
 * call fail on it.
 */
#include "files/win32/io.h"

#include <cwchar>

namespace files::win32 {

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string BaseOf(std::string_view path) {
  return std::string(path.substr(FolderOf(path).size()));
}

LongPath LongPathOf(std::string_view path) {
  // With MAX_PATH at 260 this is 520 characters; converting at most 519 leaves the last zero of
  // the array as the terminator.
  constexpr DWORD kRoom = 2 * MAX_PATH;
  LongPath wide;
  const int size = static_cast<int>(path.size());
  if (path.size() >= kRoom ||
      ::MultiByteToWideChar(CP_ACP, 0, path.data(), size, wide.text.data(), kRoom - 1) != size) {
    return LongPath{};
  }
  LongPath full;
  // Windows takes a "\\?\" path literally, so relative parts and forward slashes have to be
  // resolved before the prefix goes on.
  const DWORD length = ::GetFullPathNameW(wide.c_str(), kRoom, full.text.data(), nullptr);
  // Zero means failure; a length of kRoom or more means the buffer was too small.
  if (length == 0 || length >= kRoom) return LongPath{};
  const wchar_t* rest = full.c_str();
  const wchar_t* prefix = L"\\\\?\\";
  if (rest[0] == L'\\' && rest[1] == L'\\') {
    if (rest[2] == L'?' || rest[2] == L'.') return full;  // a device path already
    prefix = L"\\\\?\\UNC\\";                             // \\server\share: \\?\UNC\server\share
    rest += 2;
  }
  const std::size_t prefixLength = std::wcslen(prefix);
  const std::size_t restLength = std::wcslen(rest);
  LongPath result;
  if (prefixLength + restLength >= kRoom) return result;
  std::wmemcpy(result.text.data(), prefix, prefixLength);
  // The extra character is the terminator, for which the check above left room.
  std::wmemcpy(result.text.data() + prefixLength, rest, restLength + 1);
  return result;
}

std::string Narrow(const wchar_t* name) {
  // The length -1 makes the measured size include the terminator, which is dropped at the end; a
  // failed conversion measures 0 and gives an empty string.
  std::string narrow(static_cast<std::size_t>(
                         ::WideCharToMultiByte(CP_ACP, 0, name, -1, nullptr, 0, nullptr, nullptr)),
                     '\0');
  ::WideCharToMultiByte(CP_ACP, 0, name, -1, narrow.data(), static_cast<int>(narrow.size()),
                        nullptr, nullptr);
  if (!narrow.empty()) narrow.pop_back();  // the NUL
  return narrow;
}

std::optional<FileId> IdOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!calls.getFileInformationByHandle(file, &info)) return std::nullopt;
  return FileId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

}  // namespace files::win32
