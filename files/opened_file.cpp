// The opened file's members that are the same on every system; what the system holds of it is
// in posix/opened_file.h and win32/opened_file.h.
#include <utility>

#include "files/call_failure.h"
#include "files/file_read.h"
#include "files/files.h"

#if defined(_WIN32)
#include "files/win32/opened_file.h"
#else
#include "files/posix/opened_file.h"
#endif

namespace files {

OpenedFile::OpenedFile(std::string path, std::unique_ptr<System> system, bool undid)
    : path_(std::move(path)), system_(std::move(system)), undidInterruptedSave_(undid) {}
OpenedFile::OpenedFile(OpenedFile&&) noexcept = default;
OpenedFile& OpenedFile::operator=(OpenedFile&&) noexcept = default;
OpenedFile::~OpenedFile() = default;

namespace {

// From this size on a copy of the bytes shows at the peak of memory; below, a copy costs less
// than the allocator's growing its heap for the room.
constexpr std::size_t kDoubledFromBytes = 64 * 1024;

}  // namespace

std::variant<Bytes, FileError> OpenedFile::Read(std::size_t roomAfter) {
  const auto failed = [this](const CallFailure& failure) {
    return ErrorAt(FileError::Kind::Open, path_, failure);
  };
  const auto sized = SizeToRead(*system_);
  if (const auto* failure = std::get_if<CallFailure>(&sized)) return failed(*failure);

  // A byte more than the file holds, for the read that finds its end, and room for its line
  // breaks to grow (LF to CR LF) and for what the caller appends, in the same memory. For a
  // large file, where addresses are plenty (64 bits), the room lets every break double: memory
  // is taken only as it is written, and the bytes never move, where a growing block that the
  // allocator gave from its heap would be copied, the old beside the new. A small file grows
  // by a sixteenth before the block moves, and so does any in a 32-bit program, which keeps
  // its addresses.
  const std::size_t size = std::get<std::size_t>(sized);
  const std::size_t growth = sizeof(void*) >= 8 && size >= kDoubledFromBytes ? size + 2 : size / 16;
  Bytes bytes;
  bytes.Reserve(size + growth + 64 + roomAfter);
  for (;;) {
    if (bytes.size() == bytes.capacity()) bytes.Reserve(bytes.capacity() * 2);  // it grew
    const std::size_t filled = bytes.size();
    bytes.Resize(bytes.capacity());
    const std::size_t room = bytes.size() - filled;
    const auto got = ReadSome(*system_, bytes.data() + filled, room, filled);
    if (const auto* failure = std::get_if<CallFailure>(&got)) return failed(*failure);
    bytes.Resize(filled + std::get<std::size_t>(got));
    // A read that stops short where the size said the file ends has found the end; a file
    // that changed size meanwhile is read on until a read gives nothing.
    if (std::get<std::size_t>(got) == 0 ||
        (std::get<std::size_t>(got) < room && bytes.size() == size)) {
      break;
    }
  }
  DoneReading(*system_);
  return bytes;
}

}  // namespace files
