// Files built into the program (see embed_files.cmake), named by their path below resources/.
#pragma once

#include <cstddef>

struct EmbeddedFile {
  const char* name;
  const unsigned char* bytes;
  std::size_t size;
};

extern const EmbeddedFile kEmbeddedFiles[];
extern const std::size_t kEmbeddedFileCount;
