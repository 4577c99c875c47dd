/*
 * Splits and converts paths, opens files without sharing, tells them apart by volume and index,
 * and reads, writes, measures and cuts them through a handle. A failed step carries the call's
 * name and the thread's last error, so no other system call may come between the failure and
 * Failed. Code 0 marks a refusal decided here, not an error of the system. HandleAt only borrows
 * its handle: the owner must keep it open meanwhile and close it.
 */
#include "files/win32/io.h"

#include <algorithm>
#include <cwchar>

namespace files::win32 {

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  // The separator stays, as "C:\a.mp3" must give "C:\": a bare "C:" means the current folder of
  // that drive.
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string BaseOf(std::string_view path) {
  return std::string(path.substr(FolderOf(path).size()));
}

LongPath LongPathOf(std::string_view path) {
  constexpr DWORD kRoom = 2 * MAX_PATH;
  LongPath wide;
  const int size = static_cast<int>(path.size());
  // The length passed leaves out the NUL, so none is written; the last element, kept back by kRoom
  // - 1, stays zero and ends the text.
  if (path.size() >= kRoom ||
      ::MultiByteToWideChar(CP_ACP, 0, path.data(), size, wide.text.data(), kRoom - 1) != size) {
    return LongPath{};
  }
  LongPath full;
  const DWORD length = ::GetFullPathNameW(wide.c_str(), kRoom, full.text.data(), nullptr);
  // Where the buffer is too small, the call returns the size it needs, not 0.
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
  // Strictly less than kRoom leaves the element for the NUL that the second copy brings along.
  if (prefixLength + restLength >= kRoom) return result;
  std::wmemcpy(result.text.data(), prefix, prefixLength);
  std::wmemcpy(result.text.data() + prefixLength, rest, restLength + 1);
  return result;
}

std::string Narrow(const wchar_t* name) {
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

Step OpenByName(const std::string& path, DWORD access, Handle& handle) {
  return TryWhileHeld(
      "CreateFileA",
      [&] {
        // The open comes before reset closes what `handle` held: a handle still on this file would
        // block it.
        handle.reset(calls.createFileA(path.c_str(), access, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
        return handle.valid();
      },
      HeldByAnother);
}

Step IsTheFile(HANDLE handle, const FileId& id) {
  const std::optional<FileId> now = IdOf(handle);
  if (!now) return Failed("GetFileInformationByHandle");
  if (*now != id) return CallFailure{0, "GetFileInformationByHandle"};
  return std::nullopt;
}

Step OpenToWrite(const std::string& path, const FileId& id, Handle& handle) {
  // The identity is asked of the open handle, not the name, so the file checked is the one later
  // written. On a mismatch the handle stays open with the caller.
  if (Step failed = OpenByName(path, GENERIC_READ | GENERIC_WRITE, handle)) return failed;
  return IsTheFile(handle.get(), id);
}

namespace {

// Where a call on a handle not opened for overlapped calls reads or writes.
OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

constexpr std::size_t kMostPerCall = 1 << 20;

}  // namespace

// A file gives fewer bytes than asked for only at its end: one call reads them.
Step HandleAt::ReadAt(char* into, std::size_t size, std::uint64_t at, std::size_t& got) {
  OVERLAPPED where = At(at);
  DWORD read = 0;
  const bool done = calls.readFile(handle_, into, static_cast<DWORD>(size), &read, &where);
  // At the end `read` is still 0, so success with `got` 0 means the end.
  got = read;
  // At an offset, the end is told as an error.
  if (!done && ::GetLastError() != ERROR_HANDLE_EOF) return Failed("ReadFile");
  return std::nullopt;
}

Step HandleAt::WriteAt(std::string_view bytes, std::uint64_t at) {
  while (!bytes.empty()) {
    OVERLAPPED where = At(at);
    DWORD written = 0;
    if (!calls.writeFile(handle_, bytes.data(),
                         static_cast<DWORD>(std::min(bytes.size(), kMostPerCall)), &written,
                         &where)) {
      return Failed("WriteFile");
    }
    // Without this, a call that succeeds but writes nothing would repeat forever.
    if (written == 0) return CallFailure{0, "WriteFile"};
    bytes.remove_prefix(written);
    at += written;
  }
  return std::nullopt;
}

Step HandleAt::Size(std::uint64_t& size) {
  DWORD high = 0;
  const DWORD low = calls.getFileSize(handle_, &high);
  // 0xFFFFFFFF is also the true low half of a 4294967295-byte file; only the last error tells the
  // two apart.
  if (low == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR) return Failed("GetFileSize");
  size = std::uint64_t{high} << 32 | low;
  return std::nullopt;
}

Step HandleAt::Cut(std::uint64_t size) {
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size);
  // SetEndOfFile cuts at the file pointer, so that moves first; ReadAt and WriteAt give their own
  // offsets and don't depend on it.
  if (!calls.setFilePointerEx(handle_, end, nullptr, FILE_BEGIN)) return Failed("SetFilePointerEx");
  if (!calls.setEndOfFile(handle_)) return Failed("SetEndOfFile");
  return std::nullopt;
}

std::string_view HandleAt::ReadCall() const { return "ReadFile"; }

Step HandleAt::Flush() {
  if (!calls.flushFileBuffers(handle_)) return Failed("FlushFileBuffers");
  return std::nullopt;
}

}  // namespace files::win32
