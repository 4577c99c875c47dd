// How much memory a call takes at its peak, as the kernel counts it: the resident pages the
// process holds at most while the call runs, beyond those it held before.
#pragma once

#include <cstddef>
#include <functional>

namespace bench {

// Bytes; 0 where the system cannot tell (no /proc, or a kernel before 4.0, which cannot
// reset the peak).
std::size_t PeakBytesDuring(const std::function<void()>& call);

}  // namespace bench
