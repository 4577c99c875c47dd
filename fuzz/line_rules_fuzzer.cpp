// Feeds any bytes to the configuration file's line rules and to a real load and save:
// loading never crashes, a save writes only CR LF breaks, and loading what was saved gives
// the same lines. A broken rule aborts, which libFuzzer reports as a crash with its input.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "config/config_file.h"

namespace {

void Expect(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "rule broken: %s\n", rule);
  std::abort();
}

// Every CR is followed by an LF and every LF follows a CR.
bool OnlyCrLfBreaks(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  }
  return true;
}

std::string ReadBytes(const std::string& path) {
  auto read = files::ReadWholeFile(path);
  Expect(std::holds_alternative<std::string>(read), "the saved file can be read");
  return std::get<std::string>(read);
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  Expect(fd >= 0, "the input file can be created");
  Expect(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
         "the input file can be written");
  ::close(fd);
}

// One folder for the whole run, in shared memory when there is some: every save syncs the
// file to disk, which a disk makes a thousand times slower than the rules it checks.
class Folder {
 public:
  Folder() {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "tagsmith-fuzz-XXXXXX").string();
    Expect(::mkdtemp(pattern.data()) != nullptr, "a temporary folder can be made");
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File() const { return (path_ / "q3config.cfg").string(); }

 private:
  std::filesystem::path path_;
};

void CheckInMemory(std::string_view bytes, const config::ParsedLines& parsed) {
  Expect(parsed.cutAtNul == (bytes.find('\0') != std::string_view::npos),
         "the lines are cut exactly when the bytes hold a NUL");
  for (const std::string& line : parsed.lines) {
    Expect(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
           "no line holds a CR, an LF or a NUL");
  }
  const std::string written = config::SerializeLines(parsed.lines);
  Expect(OnlyCrLfBreaks(written), "serializing writes only CR LF breaks");
  const config::ParsedLines again = config::ParseLines(written);
  Expect(again.lines == parsed.lines, "the serialized lines read back the same");
  Expect(!again.cutAtNul, "serialized lines hold no NUL");
}

void CheckOnDisk(std::string_view bytes, const config::ParsedLines& parsed) {
  static const Folder folder;
  const std::string file = folder.File();
  WriteBytes(file, bytes);
  const config::LoadResult loaded = config::LoadFile(file);
  Expect(!loaded.error, "a plain file loads");
  Expect(loaded.parsed.lines == parsed.lines, "loading gives the lines of the bytes");

  Expect(!config::SaveFile(file, loaded.parsed.lines), "the lines can be saved");
  const std::string saved = ReadBytes(file);
  Expect(OnlyCrLfBreaks(saved), "the saved file has only CR LF breaks");
  Expect(saved == config::SerializeLines(parsed.lines), "the file holds the serialized lines");
  Expect(config::LoadFile(file).parsed.lines == parsed.lines, "the saved file loads the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const config::ParsedLines parsed = config::ParseLines(bytes);
  CheckInMemory(bytes, parsed);
  CheckOnDisk(bytes, parsed);
  return 0;
}
