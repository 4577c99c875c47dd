// A buffer of bytes that grows in place where the system can: a whole file read, and the lines
// made of it in the same memory. realloc moves a large block by remapping its pages, where a
// std::string would allocate the larger block beside the old one and copy: for a file of
// 100 MB that is the difference between 200 MB and 300 MB at the peak. It is the system's
// (os/calls.h), so that a test can fail it.
#pragma once

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "os/calls.h"

namespace files {

class Bytes {
 public:
  Bytes() = default;
  explicit Bytes(std::string_view bytes) { Append(bytes); }
  Bytes(const Bytes& other) : Bytes(other.view()) {}
  Bytes(Bytes&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  Bytes& operator=(Bytes other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
  }
  ~Bytes() { os::calls.release(data_); }

  char* data() { return data_; }
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {data_, size_}; }

  // Room for `capacity` bytes in all, the content kept; std::bad_alloc when there is none.
  void Reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    void* grown = os::calls.reallocate(data_, capacity);
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
  }
  // Bytes beyond the old size are left as they are, to be filled by the caller.
  void Resize(std::size_t size) {
    Reserve(size);
    size_ = size;
  }
  // Room for `more` bytes after the content, where there is none growing by half at least, so
  // that appending piece after piece copies each byte a few times.
  void ReserveMore(std::size_t more) {
    if (size_ + more > capacity_) Reserve(std::max(size_ + more, size_ + size_ / 2));
  }
  void Append(std::string_view bytes) {
    ReserveMore(bytes.size());
    if (!bytes.empty()) std::memcpy(data_ + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }

  bool operator==(const Bytes& other) const { return view() == other.view(); }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace files
