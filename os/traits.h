// What the shared code needs to know of the system it runs on, beside its calls (calls.h): one
// row of facts per system, as SQLite's VFS describes one. The code above decides by these facts,
// not by the system's name, and compiles for every system; a fact that is constant lets the
// compiler drop what another system alone needs.
#pragma once

namespace os {

// Where a user's programs keep their files: after the XDG base folders below $HOME, or in the
// user's application data (%APPDATA%).
enum class UserFolders { Xdg, AppData };

struct Traits {
  char separator;        // between the names of a path
  bool slashSeparates;   // '/' separates names too, beside `separator`
  bool pathsAreUtf8;     // names are UTF-8 bytes; else bytes of the system's code page
  bool namesIgnoreCase;  // two names that differ only in the case of their letters are one
  UserFolders userFolders;
  bool registryKnowsInstalls;  // programs' installers write where they installed to
  bool sandboxedPackages;      // a program may run as a sandboxed package, with a home of its own
  // Processes are listed in a folder, each in a folder of its id (Linux's /proc); elsewhere
  // they are asked for by id alone.
  bool processFolder;
};

#if defined(_WIN32)
inline constexpr Traits kSystem{'\\', true, false, true, UserFolders::AppData, true, false, false};
#else
inline constexpr Traits kSystem{'/', false, true, false, UserFolders::Xdg, false, true, true};
#endif

}  // namespace os
