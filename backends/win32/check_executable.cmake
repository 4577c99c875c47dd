# Checks what tagsmith.exe asks of the system that runs it: a 32-bit GUI executable that
# imports nothing but Windows' own DLLs (of advapi32 only the registry's three calls that the
# installs are found by), at the size we aim for.
#   cmake -DEXE=tagsmith.exe -DOBJDUMP=i686-w64-mingw32-objdump -P check_executable.cmake
cmake_minimum_required(VERSION 3.25)
set(allowed advapi32.dll gdi32.dll kernel32.dll msvcrt.dll user32.dll)
set(allowed_advapi32 RegCloseKey RegOpenKeyExA RegQueryValueExA)
# 200 KiB, and 8 KiB more since the window reads which name the file sets (the console's
# rules for its commands, about 4.5 KB of code) and shows it in the preview; 32 KiB more since
# the name reaches every file the game reads (the places and the installs Windows knows of,
# the shop client's list of libraries, the mods, the save into several files: about 30 KB);
# 12 KiB more since a save also reads the autoexec.cfg as the console runs it, asks about the
# size the game runs and looks for the windows of the engines that keep no pid file; 4 KiB more
# since a file in a folder that takes no new file is written in place, with its kept copy in
# the player's state folder; 4 KiB more since a colour code is one thing for the name field's
# keys and pointer, and Return and F2 in the field are the window's; 4 KiB more since the boxes
# say what happened and what the player can do (longer German texts, about 3.5 KB); 4 KiB more
# since a mod's packs are looked for in every base of its engine, the autoexec.cfg is read
# through its links and asked about before the save and its name shows in the strip, and long
# lists of names are cut (about 6 KB, the rest in what the step before left); 8 KiB more since
# the file layer is written once for both systems on one table of the system's calls, each
# entry replaceable, so that the tests fail, kill and cut the power at every call of the
# Windows save too (about 8 KB; the decisions only POSIX takes are left out by the system's
# facts, os/traits.h).
set(max_bytes 282624)

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "objdump cannot read ${EXE}")
endif()
if(NOT headers MATCHES "file format pei-i386")
  message(FATAL_ERROR "${EXE} is not a 32-bit (i386) PE executable")
endif()
if(NOT headers MATCHES "Subsystem[ \t]+00000002")
  message(FATAL_ERROR "${EXE} is not a GUI executable")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
foreach(line IN LISTS imports)
  string(REGEX REPLACE "DLL Name: ([^\n]+)" "\\1" dll "${line}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST allowed)
    message(FATAL_ERROR "${EXE} imports ${dll}; only ${allowed} are expected")
  endif()
  list(APPEND found ${dll})
endforeach()

# The calls imported from advapi32: the lines below its name, up to the empty line.
string(REGEX MATCH "DLL Name: [Aa][Dd][Vv][Aa][Pp][Ii]32\\.dll\n[^\n]*\n([^\n]+\n)*" advapi32
       "${headers}")
string(REGEX MATCHALL "[0-9]+  [A-Za-z0-9_]+\n" calls "${advapi32}")
foreach(call IN LISTS calls)
  string(REGEX REPLACE "[0-9]+  ([A-Za-z0-9_]+)\n" "\\1" call "${call}")
  if(NOT call IN_LIST allowed_advapi32)
    message(FATAL_ERROR "${EXE} imports ${call} from advapi32.dll; only ${allowed_advapi32}")
  endif()
endforeach()

file(SIZE ${EXE} bytes)
if(bytes GREATER max_bytes)
  message(FATAL_ERROR "${EXE} has grown to ${bytes} bytes (aim: at most ${max_bytes})")
endif()
message(STATUS "${EXE}: ${bytes} bytes, imports ${found}")
