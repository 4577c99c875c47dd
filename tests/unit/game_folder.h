// A temporary game folder that a test runs in: the current directory for its lifetime.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class GameFolder {
 public:
  GameFolder();
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }

  // Paths are relative to the folder and use '/'.
  void Write(std::string_view path, std::string_view bytes) const;
  std::string Read(std::string_view path) const;
  bool Exists(std::string_view path) const;
  void MakeDirectory(std::string_view path) const;
  void Remove(std::string_view path) const;
#if !defined(_WIN32)
  // Leaves the file existing but unreadable: a FIFO in its place (which even root cannot read
  // as a file), or for other users the file without read permission.
  void MakeUnreadable(std::string_view path) const;
#endif
  // The names in a sub folder, to see that no temporary file was left behind.
  std::vector<std::string> Names(std::string_view directory) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_;
};

}  // namespace testing_support
