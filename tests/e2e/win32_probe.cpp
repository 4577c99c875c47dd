// Reads what the user sees in the running Windows program, for the end-to-end tests under
// Wine: it runs in the same prefix and asks the windows with the ANSI calls.
//
//   win32_probe edit             the main window's edit text, as hex bytes
//   win32_probe selection        the edit's selection, its ends in order: "start end"
//   win32_probe origin           the screen position of the main window's client area: "x y"
//   win32_probe frame            the main window's rectangle: "left top right bottom"
//   win32_probe dialog CAPTION   the message text of the dialog with that caption, as hex
//   win32_probe button CAPTION ID  the screen rectangle of that dialog's button with id ID
//   win32_probe focus            the class name of the control that holds the keyboard focus
//   win32_probe pid              the process id of the program that owns the main window
//   win32_probe hold PATH        opens the file without sharing, as another program may, says
//                                "held" and keeps it so until it is ended
//
// Exit status 0 with the answer on stdout, 1 when the window is not there, 2 on bad usage.
// Hex keeps the bytes intact through Wine's console, whatever its code page.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backends/win32/window_classes.h"

namespace {

constexpr char kDialogClass[] = "#32770";
constexpr int kMessageTextId = 0xFFFF;  // the static text of a message box

int PrintHex(const std::string& bytes) {
  for (const char byte : bytes) std::printf("%02x", static_cast<unsigned char>(byte));
  std::printf("\n");
  return 0;
}

std::string TextOf(HWND window) {
  const auto length = static_cast<WPARAM>(::SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
  std::string text(length + 1, '\0');
  const LRESULT got =
      ::SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(got));
  return text;
}

HWND MainWindow() { return ::FindWindowA(win32::kMainWindowClass, nullptr); }

// A message box's text; should the id differ, the longest static text of the dialog.
std::string MessageText(HWND dialog) {
  if (HWND text = ::GetDlgItem(dialog, kMessageTextId)) return TextOf(text);
  std::string longest;
  for (HWND child = ::FindWindowExA(dialog, nullptr, "Static", nullptr); child != nullptr;
       child = ::FindWindowExA(dialog, child, "Static", nullptr)) {
    std::string text = TextOf(child);
    if (text.size() > longest.size()) longest = text;
  }
  return longest;
}

int Edit() {
  HWND main = MainWindow();
  HWND edit = main ? ::FindWindowExA(main, nullptr, "Edit", nullptr) : nullptr;
  if (edit == nullptr) return 1;
  return PrintHex(TextOf(edit));
}

int Selection() {
  HWND main = MainWindow();
  HWND edit = main ? ::FindWindowExA(main, nullptr, "Edit", nullptr) : nullptr;
  if (edit == nullptr) return 1;
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  std::printf("%lu %lu\n", start, end);
  return 0;
}

int Origin() {
  HWND main = MainWindow();
  if (main == nullptr) return 1;
  POINT origin{0, 0};
  ::ClientToScreen(main, &origin);
  std::printf("%ld %ld\n", origin.x, origin.y);
  return 0;
}

int PrintRect(HWND window) {
  RECT rect;
  if (window == nullptr || !::GetWindowRect(window, &rect)) return 1;
  std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
  return 0;
}

int Dialog(const char* caption) {
  HWND dialog = ::FindWindowA(kDialogClass, caption);
  if (dialog == nullptr) return 1;
  return PrintHex(MessageText(dialog));
}

int Button(const char* caption, const char* id) {
  HWND dialog = ::FindWindowA(kDialogClass, caption);
  if (dialog == nullptr) return 1;
  return PrintRect(::GetDlgItem(dialog, std::atoi(id)));
}

int Focus() {
  HWND main = MainWindow();
  if (main == nullptr) return 1;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(main, nullptr), &info)) return 1;
  char name[64] = "";
  if (info.hwndFocus != nullptr) ::GetClassNameA(info.hwndFocus, name, sizeof name);
  std::printf("%s\n", name);
  return 0;
}

int Pid() {
  HWND main = MainWindow();
  DWORD id = 0;
  if (main == nullptr || ::GetWindowThreadProcessId(main, &id) == 0) return 1;
  std::printf("%lu\n", id);
  return 0;
}

int Hold(const char* path) {
  const HANDLE file =
      ::CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  std::printf("held\n");
  std::fflush(stdout);
  ::Sleep(INFINITE);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "edit" && argc == 2) return Edit();
  if (command == "selection" && argc == 2) return Selection();
  if (command == "origin" && argc == 2) return Origin();
  if (command == "frame" && argc == 2) return PrintRect(MainWindow());
  if (command == "dialog" && argc == 3) return Dialog(argv[2]);
  if (command == "button" && argc == 4) return Button(argv[2], argv[3]);
  if (command == "focus" && argc == 2) return Focus();
  if (command == "pid" && argc == 2) return Pid();
  if (command == "hold" && argc == 3) return Hold(argv[2]);
  std::fprintf(stderr,
               "usage: win32_probe edit|selection|origin|frame|focus|pid|dialog CAPTION|button "
               "CAPTION ID|hold PATH\n");
  return 2;
}
