#include "files/win32/replace.h"

#include <optional>
#include <utility>

#include "files/side_file_names.h"
#include "files/win32/side_files.h"

namespace files::win32 {

namespace {

// The attributes a new file takes over from the one it replaces; read-only is refused before.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

}  // namespace

Replace::~Replace() {
  // The file was opened without sharing, so deleting it by name would fail while this handle is
  // open.
  handle_.reset();
  if (!temp_.empty()) ::DeleteFileW(temp_.c_str());
}

Step Replace::Create() {
  // A read-only file is not to be replaced, and waiting would not change that; asked first,
  // since not every implementation of the replace below refuses it.
  if ((file_.attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return CallFailure{0, "GetFileAttributesA", true};
  }
  const DWORD attributes = file_.attributes & kKeptAttributes;
  const std::string folder = FolderOf(file_.path);
  const std::string base = BaseOf(file_.path);
  for (int tries = 0;; ++tries) {
    const LongPath temp =
        LongPathOf(folder + SideFileName(base, SideKind::Temporary, RandomBytes()));
    const HANDLE handle =
        calls.createFileW(temp.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (::GetLastError() == ERROR_FILE_EXISTS && tries < 100) continue;
      return Failed("CreateFileW");
    }
    handle_.reset(handle);
    temp_ = temp;
    return std::nullopt;
  }
}

Step Replace::Write(std::string_view bytes) { return HandleAt(handle_.get()).WriteAt(bytes, 0); }

Step Replace::Flush() {
  if (Step failed = HandleAt(handle_.get()).Flush()) return failed;
  if (!calls.closeHandle(handle_.release())) return Failed("CloseHandle");
  return std::nullopt;
}

Step Replace::Confirm() {
  const Handle now(calls.createFileA(file_.path.c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr));
  if (!now.valid()) return Failed("CreateFileA");
  return IsTheFile(now.get(), file_.id);
}

// MOVEFILE_WRITE_THROUGH returns only once the move is on disk, folder entry included.
Step Replace::Commit() {
  if (Step failed = TryWhileHeld(
          "MoveFileExW",
          [&, target = LongPathOf(file_.path)] {
            return calls.moveFileExW(temp_.c_str(), target.c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
          },
          HeldOrLocked)) {
    return failed;
  }
  // The temporary name is gone after the move; clearing it leaves the destructor nothing to
  // delete. After a failed move it stays set, and the file is removed.
  temp_ = LongPath{};
  return std::nullopt;
}

}  // namespace files::win32
