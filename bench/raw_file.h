// The baseline the configuration file layer is measured against: the same bytes read and
// written with the same durability by plain system calls, with nothing else around them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace bench {

struct RawBytes {
  std::unique_ptr<char[]> data;
  std::size_t size;
};

// open, fstat, read into an uninitialised buffer, close. Aborts on failure: a baseline that
// fails measures nothing.
RawBytes RawRead(const std::string& path);

// A temporary file in `directory`, write, fsync, close, rename over `target`, fsync of the
// directory. Aborts on failure.
void RawDurableWrite(const std::string& directory, const std::string& target,
                     std::string_view bytes);

}  // namespace bench
