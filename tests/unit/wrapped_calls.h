// The system calls a save makes, and the allocations of the whole program, each replaced by
// one that first asks the test what to do (the calls are wrapped at link time, so the tests
// that use this build into their own binary).
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace testing_support {

enum class CallAction {
  Run,   // make the call
  Fail,  // fail it with EIO
  Kill,  // end the process with SIGKILL instead; a pwrite first writes half of its bytes
  // renameat2 alone: make the call, then report EIO, as a system may that lost the answer
  RunThenFail,
};

// While set, asked before each wrapped call with the call's name.
inline std::function<CallAction(std::string_view call)> beforeCall;

// While set, asked before each allocation with its size; false makes it fail.
inline std::function<bool(std::size_t size)> mayAllocate;

// A power cut, as SQLite's crash test makes one: from RecordUnsynced on, the wrapped calls note
// what they change on disk (a file's bytes, a folder's entries) until an fsync of that file or
// folder makes it durable, and Crash puts back all that a cut could lose, as if it had never
// been written. Meant for a child process that ends right after the crash.
enum class CrashLoss {
  Everything,  // every write and every change of a folder not yet synced
  // The same, but the bytes written into files that were there before stay: a disk that wrote
  // them back on its own, while the new files and the folders' changes were lost.
  AllButOlderFilesBytes,
};
void RecordUnsynced(CrashLoss loss);
void Crash();

}  // namespace testing_support
