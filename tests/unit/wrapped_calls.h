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

}  // namespace testing_support
