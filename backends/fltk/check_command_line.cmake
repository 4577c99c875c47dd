# Runs the program as a terminal would, without a display: --help and --version print to
# standard output and end with 0; a folder that is none is refused on standard error, with
# another status, and nothing printed to standard output.
#   cmake -DEXE=tagsmith -DVERSION=1.1.0 -P check_command_line.cmake
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY ${EXE} ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(status "${status}" PARENT_SCOPE)
endfunction()

run(--version)
if(NOT status EQUAL 0 OR NOT out STREQUAL "Tagsmith ${VERSION}\n" OR NOT err STREQUAL "")
  message(FATAL_ERROR "--version: status ${status}, printed '${out}', error '${err}'")
endif()

run(--help)
if(NOT status EQUAL 0 OR NOT out MATCHES "^Aufruf: tagsmith \\[SPIELORDNER\\]\n" OR
   NOT err STREQUAL "")
  message(FATAL_ERROR "--help: status ${status}, printed '${out}', error '${err}'")
endif()

run(${EXE})  # a file, not a folder
if(status EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL "${EXE} ist kein Ordner.\n")
  message(FATAL_ERROR "a file for the folder: status ${status}, printed '${out}', error '${err}'")
endif()
message(STATUS "${EXE}: --help, --version and a folder that is none, without a display")
