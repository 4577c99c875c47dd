// The calls of the Windows file layer (the table of files/win32/io.h), each of which a test can
// fail in turn: the call numbered `failAt` since `callsMade` was set to 0 fails with
// ERROR_WRITE_FAULT, and `failedCall` names it. A failing close still closes the handle, as a
// close that reports an error does.
#pragma once

#if defined(_WIN32)

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string_view>

#include "files/win32/io.h"

namespace testing_support::failing {

inline int failAt = 0;
inline int callsMade = 0;
inline std::string_view failedCall;
// A game folder that takes no new file from the user: the create of the temporary file beside
// the configuration file is denied, as Windows denies it.
inline bool folderRefuses = false;
// A configuration file that the user may read but not write: its opening to write is denied.
inline bool fileRefusesWrites = false;

inline bool FailsNow(std::string_view call) {
  if (++callsMade != failAt) return false;
  failedCall = call;
  ::SetLastError(ERROR_WRITE_FAULT);
  return true;
}

inline HANDLE WINAPI CreateFileA(LPCSTR a, DWORD b, DWORD c, LPSECURITY_ATTRIBUTES d, DWORD e,
                                 DWORD f, HANDLE g) {
  if (FailsNow("CreateFileA")) return INVALID_HANDLE_VALUE;
  if (fileRefusesWrites && (b & GENERIC_WRITE) != 0 && std::strstr(a, "q3config.cfg") != nullptr) {
    ::SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  return ::CreateFileA(a, b, c, d, e, f, g);
}
inline HANDLE WINAPI CreateFileW(LPCWSTR a, DWORD b, DWORD c, LPSECURITY_ATTRIBUTES d, DWORD e,
                                 DWORD f, HANDLE g) {
  if (FailsNow("CreateFileW")) return INVALID_HANDLE_VALUE;
  if (folderRefuses && std::wcsstr(a, L"\\.q3config.cfg.tagsmith-temp.") != nullptr) {
    ::SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  return ::CreateFileW(a, b, c, d, e, f, g);
}
inline BOOL WINAPI GetFileInformationByHandle(HANDLE a, LPBY_HANDLE_FILE_INFORMATION b) {
  return FailsNow("GetFileInformationByHandle") ? FALSE : ::GetFileInformationByHandle(a, b);
}
inline DWORD WINAPI GetFileSize(HANDLE a, LPDWORD b) {
  return FailsNow("GetFileSize") ? INVALID_FILE_SIZE : ::GetFileSize(a, b);
}
inline BOOL WINAPI ReadFile(HANDLE a, LPVOID b, DWORD c, LPDWORD d, LPOVERLAPPED e) {
  return FailsNow("ReadFile") ? FALSE : ::ReadFile(a, b, c, d, e);
}
inline BOOL WINAPI WriteFile(HANDLE a, LPCVOID b, DWORD c, LPDWORD d, LPOVERLAPPED e) {
  return FailsNow("WriteFile") ? FALSE : ::WriteFile(a, b, c, d, e);
}
inline BOOL WINAPI FlushFileBuffers(HANDLE a) {
  return FailsNow("FlushFileBuffers") ? FALSE : ::FlushFileBuffers(a);
}
inline BOOL WINAPI CloseHandle(HANDLE a) {
  const bool fails = FailsNow("CloseHandle");
  return ::CloseHandle(a) && !fails;
}
inline BOOL WINAPI MoveFileExW(LPCWSTR a, LPCWSTR b, DWORD c) {
  return FailsNow("MoveFileExW") ? FALSE : ::MoveFileExW(a, b, c);
}
inline BOOL WINAPI SetFilePointerEx(HANDLE a, LARGE_INTEGER b, PLARGE_INTEGER c, DWORD d) {
  return FailsNow("SetFilePointerEx") ? FALSE : ::SetFilePointerEx(a, b, c, d);
}
inline BOOL WINAPI SetEndOfFile(HANDLE a) {
  return FailsNow("SetEndOfFile") ? FALSE : ::SetEndOfFile(a);
}
inline BOOL WINAPI DeleteFileW(LPCWSTR a) {
  return FailsNow("DeleteFileW") ? FALSE : ::DeleteFileW(a);
}
inline BOOL WINAPI CreateDirectoryW(LPCWSTR a, LPSECURITY_ATTRIBUTES b) {
  return FailsNow("CreateDirectoryW") ? FALSE : ::CreateDirectoryW(a, b);
}

// The table of these calls; no call fails while `failAt` is 0.
inline files::win32::Calls Calls() {
  return {&CreateFileA,      &CreateFileW,  &GetFileInformationByHandle,
          &GetFileSize,      &ReadFile,     &WriteFile,
          &FlushFileBuffers, &CloseHandle,  &MoveFileExW,
          &SetFilePointerEx, &SetEndOfFile, &DeleteFileW,
          &CreateDirectoryW};
}

// The system's calls back in the table when it goes, and nothing refused.
class CallsReplaced {
 public:
  CallsReplaced() : real_(files::win32::calls) { files::win32::calls = Calls(); }
  ~CallsReplaced() {
    files::win32::calls = real_;
    failAt = 0;
    folderRefuses = false;
    fileRefusesWrites = false;
  }
  CallsReplaced(const CallsReplaced&) = delete;
  CallsReplaced& operator=(const CallsReplaced&) = delete;

 private:
  files::win32::Calls real_;
};

}  // namespace testing_support::failing

#endif  // _WIN32
