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
  // A folder is held open and a name is opened relative to it, so that a link swapped in along
  // the path meanwhile changes nothing; links on a path are followed by the program's rule, and a
  // name may be opened as the link it is (POSIX). Elsewhere a folder is its path.
  bool foldersHeldOpen;
  // An opening that shares nothing keeps every other opening of the file out, and a file open
  // elsewhere is not replaced or removed, which a holder's hold answers as held or denied
  // (Windows); there it is the lock of a file, and no other lock is taken.
  bool exclusiveOpenings;
  // A file has an owner, a group, permission bits, extended attributes and maybe several
  // names, which a file made in its place must be given (POSIX); elsewhere its attributes,
  // which it is made with.
  bool filesHaveOwners;
  // Two names may swap in one step (Linux's RENAME_EXCHANGE), where the file system lets them.
  bool namesSwap;
};

#if defined(_WIN32)
inline constexpr Traits kSystem{.separator = '\\',
                                .slashSeparates = true,
                                .pathsAreUtf8 = false,
                                .namesIgnoreCase = true,
                                .userFolders = UserFolders::AppData,
                                .registryKnowsInstalls = true,
                                .sandboxedPackages = false,
                                .processFolder = false,
                                .foldersHeldOpen = false,
                                .exclusiveOpenings = true,
                                .filesHaveOwners = false,
                                .namesSwap = false};
#else
inline constexpr Traits kSystem{.separator = '/',
                                .slashSeparates = false,
                                .pathsAreUtf8 = true,
                                .namesIgnoreCase = false,
                                .userFolders = UserFolders::Xdg,
                                .registryKnowsInstalls = false,
                                .sandboxedPackages = true,
                                .processFolder = true,
                                .foldersHeldOpen = true,
                                .exclusiveOpenings = false,
                                .filesHaveOwners = true,
                                .namesSwap = true};
#endif

}  // namespace os
