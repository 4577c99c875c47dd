#include "bench/peak_memory.h"

#include <malloc.h>

#include <fstream>
#include <string>

namespace bench {

namespace {

// A field of /proc/self/status in bytes ("VmRSS:   1234 kB"); 0 where it is missing.
std::size_t StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string name;
  std::size_t kilobytes = 0;
  std::string unit;
  while (status >> name) {
    if (name == field + ":") {
      status >> kilobytes >> unit;
      return kilobytes * 1024;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

}  // namespace

std::size_t PeakBytesDuring(const std::function<void()>& call) {
  // Memory freed before goes back to the system first, or the call would count only what it
  // takes beyond what the allocator kept.
  ::malloc_trim(0);
  // Writing 5 sets the peak back to what the process holds now.
  {
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5";
    if (!reset.flush()) return 0;
  }
  const std::size_t before = StatusBytes("VmRSS");
  call();
  const std::size_t peak = StatusBytes("VmHWM");
  return peak > before ? peak - before : 0;
}

}  // namespace bench
