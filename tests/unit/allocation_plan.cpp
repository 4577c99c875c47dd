#include "tests/unit/allocation_plan.h"

#include <cstdlib>
#include <new>

namespace testing_support {

namespace {

AllocationPlan* plan = nullptr;

bool MayAllocate(std::size_t size) { return plan == nullptr || plan->MayAllocate(size); }

void* Reallocate(void* memory, std::size_t size) {
  return MayAllocate(size) ? std::realloc(memory, size) : nullptr;
}

}  // namespace

AllocationPlan::AllocationPlan(int failAt, std::size_t failFromSize)
    : failAt_(failAt), failFromSize_(failFromSize) {
  plan = this;
  os::calls.reallocate = &Reallocate;
}

AllocationPlan::~AllocationPlan() { plan = nullptr; }

bool AllocationPlan::MayAllocate(std::size_t size) {
  return ++calls_ != failAt_ && (failFromSize_ == 0 || size < failFromSize_);
}

}  // namespace testing_support

// The allocation functions of the whole test program, the standard library's included. Memory
// comes from malloc and goes back to free, so that the sanitizers see matching pairs; not
// inlined, so that the compiler does not take the pair for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (!testing_support::MayAllocate(size)) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
