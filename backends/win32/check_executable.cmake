# Checks what tagsmith.exe asks of the system that runs it: a 32-bit GUI executable that
# imports nothing but Windows' own DLLs, at the size we aim for.
#   cmake -DEXE=tagsmith.exe -DOBJDUMP=i686-w64-mingw32-objdump -P check_executable.cmake
cmake_minimum_required(VERSION 3.25)
set(allowed gdi32.dll kernel32.dll msvcrt.dll user32.dll)
# 200 KiB, and 8 KiB more since the window reads which name the file sets (the console's
# rules for its commands, about 4.5 KB of code) and shows it in the preview.
set(max_bytes 212992)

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

file(SIZE ${EXE} bytes)
if(bytes GREATER max_bytes)
  message(FATAL_ERROR "${EXE} has grown to ${bytes} bytes (aim: at most ${max_bytes})")
endif()
message(STATUS "${EXE}: ${bytes} bytes, imports ${found}")
