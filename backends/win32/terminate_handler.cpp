// libstdc++'s default terminate handler prints the type of an uncaught exception, which pulls
// the demangler (about 40 KB) into the static executable. A GUI program has nowhere to print
// it, so this definition takes the library's place and simply aborts.
#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
