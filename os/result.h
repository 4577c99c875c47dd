// What a call to the system gives: its value once it succeeded, or the call that failed. Its
// truth is success, so that a step reads `if (!opened) return opened.failure();`.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace os {

// A system call that failed: its code, read right after it failed, before another call could
// change it (errno, GetLastError()), and its name, a literal ("rename", "MoveFileExW"). Code 0
// where the call succeeded but what it told refuses what it was asked for (fstat finding a FIFO).
struct Failure {
  int code;
  std::string_view call;
};

template <class T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Failure failure) : failure_(failure) {}

  explicit operator bool() const { return value_.has_value(); }
  // Only where it succeeded: unchecked, as a pointer is.
  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  T&& operator*() && { return *std::move(value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  const Failure& failure() const { return failure_; }
  // The value, or none where the call failed and why does not matter.
  std::optional<T> ValueOrNone() && { return std::move(value_); }

 private:
  std::optional<T> value_;
  Failure failure_{0, {}};
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failure_(failure), failed_(true) {}

  explicit operator bool() const { return !failed_; }
  const Failure& failure() const { return failure_; }

 private:
  Failure failure_{0, {}};
  bool failed_ = false;
};

}  // namespace os
