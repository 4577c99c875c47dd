// What finding the game's file asks of the system beside the file layer: the environment, what
// kind of entry a path names, a folder's names, the current folder, the start of a small file,
// the registry, and whether a process or a window of the game is there. One source per system.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/registry.h"

namespace config::system {

// The variable's value; none when it is unset or empty, which the game takes as unset too.
std::optional<std::string> EnvironmentVariable(const char* name);

enum class EntryKind { None, Folder, Other };
// What the path names, links followed: a dangling link names nothing.
EntryKind KindOf(const std::string& path);

// The names in a folder, links followed for what each is (one listing of the folder, without
// "." and ".."); empty where it cannot be listed.
struct FolderEntry {
  std::string name;
  bool isFolder;
};
std::vector<FolderEntry> ListFolder(const std::string& path);

// Makes the folder the current one; 0, or the system's error code (errno, GetLastError()).
int EnterFolder(const std::string& path);

// The path as an absolute one, for the user to read; the path itself if that fails.
std::string FullPath(const std::string& path);

// At most `most` bytes from the start of the plain file at `path`, in one open and reads of
// no more than that; none where it is not a plain file (a link in its place included) or
// cannot be read. What the file holds beyond is never read, however large it is.
std::optional<std::string> ReadFileStart(const std::string& path, std::size_t most);

// True when a process of this user's with this id runs (on Windows one this user may open);
// on Linux also no zombie, and its executable has one of the names.
bool ProcessLives(unsigned long id, std::span<const std::string_view> executableNames);

// True when a process of this user's runs, no zombie, whose executable has one of the names.
// Only Linux tells (from /proc); elsewhere false.
bool OwnProcessRuns(std::span<const std::string_view> executableNames);

// True when an instance of the sandboxed package with this id runs for this user. Only Linux
// tells; elsewhere false.
bool SandboxInstanceRuns(std::string_view appId);

// True when a top-level window of this class is open, and where `title` is not null, with
// that title. Only Windows tells; elsewhere false.
bool WindowOpen(const char* windowClass, const char* title);

// A text in UTF-8 in the system's code page (on Windows the ANSI one); none where it holds a
// character the code page lacks, or is no UTF-8. Elsewhere the bytes as they are.
std::optional<std::string> FromUtf8(const std::string& text);

// The system's registry (advapi32's calls on Windows); elsewhere one that holds nothing.
const Registry& SystemRegistry();

}  // namespace config::system
