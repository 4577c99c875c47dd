// A save's steps in their order, the same on every system and for each way of writing a file:
// each failing step is reported as its own kind, and the write is undone on every way out but
// the last.
#include <utility>

#include "files/file_write.h"
#include "files/files.h"
#include "files/handle.h"
#include "files/opened_file.h"
#include "files/replace.h"
#include "files/write_in_place.h"
#include "os/traits.h"

namespace files {

namespace {

// The file to rewrite is written in place rather than replaced where the replace could not
// keep it what it is. The replace is the safer way, a rename being all or nothing, but it
// puts another file in the old one's place: right only where the new file can be all that the
// old one is. Where files have owners, the old file is written in place where
//  - it has other names (hard links), which would keep the old file and its old bytes;
//  - it belongs to another user or group, which only root may make the owner of a new file;
//  - its permission bits cannot be set on the new file;
//  - it has an extended attribute (an ACL, a security label) that cannot be set on the new
//    file, or the new one has one from its folder that cannot be taken off.
// The first shows in the old file; the others only when the replacement is given them.
// Elsewhere the attributes the new file is made with are all it needs.
bool WritesInPlace(const OpenedFile::System& file, Replace& replacement) {
  return os::kSystem.filesHaveOwners && (file.opened.links > 1 || !replacement.TakeIdentity());
}

}  // namespace

os::Result<std::unique_ptr<FileWrite>> BeginWrite(OpenedFile::System& file,
                                                  std::string_view bytes) {
  // A file we may not write is refused, as writing it in place would be: the folder's
  // permission to replace it is not the file's permission to change it.
  if (file.notWritable) return *file.notWritable;
  // A file this program holds open is not replaced where openings shut others out: let go, as
  // after a read; a write in place opens it again.
  if (os::kSystem.exclusiveOpenings) file.file.reset();
  auto replacement = std::make_unique<Replace>(file);
  const os::Result<> created = replacement->Create();
  // A folder that takes no new file from this user: a file of it that they may write is
  // written in place, as a plain write of theirs would.
  const bool folderRefuses = !created && Is(created.failure(), os::Cause::Denied);
  if (!created && !folderRefuses) return created.failure();
  if (created && !WritesInPlace(file, *replacement)) {
    return std::unique_ptr<FileWrite>(std::move(replacement));
  }
  replacement.reset();  // and with it its file
  auto inPlace = std::make_unique<WriteInPlace>(file);
  const std::optional<os::Failure> refused =
      folderRefuses ? std::optional(created.failure()) : std::nullopt;
  if (const os::Result<> begun = inPlace->Begin(bytes, refused); !begun) return begun.failure();
  return std::unique_ptr<FileWrite>(std::move(inPlace));
}

std::optional<FileError> OpenedFile::Write(std::string_view bytes) {
  [[maybe_unused]] const ProgramKeptAlive keptAlive;  // until the write below is undone
  const auto failed = [this](FileError::Kind kind, const os::Failure& failure) {
    return system_->ErrorAt(kind, path_, failure);
  };
  os::Result<std::unique_ptr<FileWrite>> begun = BeginWrite(*system_, bytes);
  if (!begun) return failed(FileError::Kind::Create, begun.failure());
  FileWrite& file = **begun;
  if (const os::Result<> step = file.Write(bytes); !step) {
    return failed(FileError::Kind::Write, step.failure());
  }
  if (const os::Result<> step = file.Flush(); !step) {
    return failed(FileError::Kind::Flush, step.failure());
  }
  if (const os::Result<> step = file.Confirm(); !step) {
    return failed(FileError::Kind::Confirm, step.failure());
  }
  if (const os::Result<> step = file.Commit(); !step) {
    return failed(FileError::Kind::Replace, step.failure());
  }
  return std::nullopt;
}

std::optional<FileError> WriteWholeFile(std::string_view path, std::string_view bytes) {
  auto opened = OpenFile(path, Purpose::Save);
  if (auto* error = std::get_if<FileError>(&opened)) return std::move(*error);
  return std::get<OpenedFile>(opened).Write(bytes);
}

}  // namespace files
