#include "tests/unit/game_folder.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

#if defined(_WIN32)
// Windows has no mkdtemp; creating the directory is the test of its name being free.
fs::path MakeUniqueDirectory() {
  const fs::path temp = fs::temp_directory_path();
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    const fs::path candidate = temp / ("tagsmith-test-" + std::to_string(::GetCurrentProcessId()) +
                                       "-" + std::to_string(::GetTickCount() + attempt));
    if (fs::create_directory(candidate)) return candidate;
  }
  throw std::runtime_error("cannot create a temporary folder");
}
#else
fs::path MakeUniqueDirectory() {
  std::string pattern = (fs::temp_directory_path() / "tagsmith-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}
#endif

}  // namespace

GameFolder::GameFolder() : root_(MakeUniqueDirectory()), previous_(fs::current_path()) {
  fs::current_path(root_);
}

GameFolder::~GameFolder() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::remove_all(root_, ignored);
}

void GameFolder::Write(std::string_view path, std::string_view bytes) const {
  const fs::path file = root_ / path;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string GameFolder::Read(std::string_view path) const {
  std::ifstream in(root_ / path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + std::string(path));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool GameFolder::Exists(std::string_view path) const {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(root_ / path, ignored));
}

void GameFolder::MakeDirectory(std::string_view path) const {
  fs::create_directories(root_ / path);
}

void GameFolder::Remove(std::string_view path) const { fs::remove_all(root_ / path); }

#if !defined(_WIN32)
void GameFolder::MakeUnreadable(std::string_view path) const {
  const fs::path file = root_ / path;
  const bool made = ::geteuid() == 0 ? fs::remove(file) && ::mkfifo(file.c_str(), 0644) == 0
                                     : ::chmod(file.c_str(), 0) == 0;
  if (!made) throw std::runtime_error("cannot make " + std::string(path) + " unreadable");
}
#endif

std::vector<std::string> GameFolder::Names(std::string_view directory) const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(root_ / directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testing_support
