// Allocations that fail when a test says so: every allocation of the program is asked, those of
// operator new (replaced in allocation_plan.cpp) and the file layer's buffers, which grow through
// the system's calls (os/calls.h).
#pragma once

#include <cstddef>

#include "os/calls.h"

namespace testing_support {

// While it lives, an allocation fails: the one with this number (counting from 1), or any of at
// least this size (0: none by its size).
class AllocationPlan {
 public:
  AllocationPlan(int failAt, std::size_t failFromSize);
  ~AllocationPlan();
  AllocationPlan(const AllocationPlan&) = delete;
  AllocationPlan& operator=(const AllocationPlan&) = delete;

  int calls() const { return calls_; }
  // Whether the next allocation, of `size` bytes, may be made.
  bool MayAllocate(std::size_t size);

 private:
  int failAt_;
  std::size_t failFromSize_;
  int calls_ = 0;
  const os::ReplacedCalls replaced_;
};

}  // namespace testing_support
