#include "config/game/installs.h"

#include <optional>
#include <string_view>
#include <utility>

#include "config/game/ascii_case.h"
#include "config/game/game_folder.h"
#include "config/game/library_folders.h"
#include "files/small_file.h"
#include "os/calls.h"
#include "os/paths.h"

namespace config {

namespace {

using Root = os::RegistryRoot;

// The shop's game folder below a library of its client's.
constexpr std::string_view kShopGameFolder = "steamapps\\common\\Quake 3 Arena";
constexpr std::string_view kShopLibraryList = "steamapps\\libraryfolders.vdf";
// The list names a handful of folders in a few hundred bytes each; one a thousand times that
// long is no list of the client's, and is read as one that breaks off, which names none.
constexpr std::size_t kShopLibraryListMost = 1 << 20;

// The client writes its own folder with '/' (and in lower case): the program's paths take '\'.
std::string WithBackslashes(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

void AddOnce(std::vector<std::string>& folders, std::string folder) {
  for (const std::string& known : folders) {
    // Windows' paths are the same in any case of their letters.
    if (EqualsIgnoringCase(known, folder)) return;
  }
  folders.push_back(std::move(folder));
}

// The shop client's own folder and the further libraries its list names (written in UTF-8).
// A list that is missing, cannot be read or is broken names none.
std::vector<std::string> ShopLibraries(const std::string& client) {
  std::vector<std::string> libraries{client};
  const std::optional<std::string> text =
      files::ReadFileStart(os::JoinPath(client, kShopLibraryList), kShopLibraryListMost);
  if (text) {
    for (const std::string& folder : LibraryFolders(*text)) {
      // A folder the system's code page cannot name is not one this program can open.
      if (std::optional<std::string> named = os::calls.fromUtf8(folder)) {
        AddOnce(libraries, WithBackslashes(std::move(*named)));
      }
    }
  }
  return libraries;
}

}  // namespace

std::vector<std::string> KnownInstalls() {
  std::vector<std::string> installs;
  // The uninstall entry names the shop's install wherever it lies; only without one does the
  // engine look below the client, as it does with the values' names below.
  if (std::optional<std::string> shop = os::calls.registryString(
          Root::LocalMachine,
          "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 2200",
          "InstallLocation")) {
    AddOnce(installs, WithBackslashes(std::move(*shop)));
  } else {
    std::optional<std::string> client =
        os::calls.registryString(Root::CurrentUser, "Software\\Valve\\Steam", "SteamPath");
    if (!client)
      client = os::calls.registryString(Root::CurrentUser, "Software\\Valve\\Steam", "InstallPath");
    if (client) {
      for (const std::string& library : ShopLibraries(WithBackslashes(std::move(*client)))) {
        AddOnce(installs, os::JoinPath(library, kShopGameFolder));
      }
    }
  }
  if (std::optional<std::string> gog = os::calls.registryString(
          Root::LocalMachine, "SOFTWARE\\GOG.com\\Games\\1441704920", "PATH")) {
    AddOnce(installs, WithBackslashes(std::move(*gog)));
  }
  // The Store installs into the 64-bit Program Files, which a 32-bit program finds named in
  // ProgramW6432 (ProgramFiles names the 32-bit one there); a 32-bit system has only the one.
  std::optional<std::string> programs = os::calls.variable("ProgramW6432").ValueOrNone();
  if (!programs) programs = os::calls.variable("ProgramFiles").ValueOrNone();
  if (programs) AddOnce(installs, os::JoinPath(*programs, "ModifiableWindowsApps\\Quake 3\\EN"));
  return installs;
}

}  // namespace config
