#include "files/win32/side_files.h"

#include <windows.h>

#include <string>

#include "files/leftovers.h"
#include "files/win32/io.h"

namespace files {

namespace win32 {

// The system's random source lives in advapi32, which the program does not import; the
// counters and the process id do, for a name that is created exclusively anyway: a name taken
// only costs a try.
std::array<unsigned char, kSideFileLetters> RandomBytes() {
  static unsigned long long drawn = 0;
  LARGE_INTEGER counter{};
  ::QueryPerformanceCounter(&counter);
  unsigned long long mix = static_cast<unsigned long long>(counter.QuadPart) ^
                           static_cast<unsigned long long>(::GetCurrentProcessId()) << 32 ^
                           (++drawn * 0x9E3779B97F4A7C15ULL);
  std::array<unsigned char, kSideFileLetters> random{};
  for (unsigned char& c : random) {
    mix ^= mix >> 29;
    mix *= 0xBF58476D1CE4E5B9ULL;
    mix ^= mix >> 32;
    c = static_cast<unsigned char>(mix);
  }
  return random;
}

}  // namespace win32

// A save at work holds its file open without sharing, so that it cannot be opened here, and is
// left alone; so is anything but a plain file with one name (a folder, a link, a second name of
// a file).
void RemoveLeftovers(std::string_view path) {
  const std::string folder = win32::FolderOf(path);
  const std::string base = win32::BaseOf(path);
  WIN32_FIND_DATAW found{};
  const HANDLE search =
      ::FindFirstFileW(win32::LongPathOf(folder + "." + base + ".tagsmith-*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string foundName = win32::Narrow(found.cFileName);
    if (!IsSideFileName(foundName, base, SideKind::Temporary)) continue;
    const win32::LongPath name = win32::LongPathOf(folder + foundName);
    win32::Handle file(::CreateFileW(name.c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.valid()) continue;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.get(), &info)) continue;
    const DWORD notPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if ((info.dwFileAttributes & notPlain) != 0 || info.nNumberOfLinks != 1) continue;
    file.reset();
    ::DeleteFileW(name.c_str());
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

}  // namespace files
