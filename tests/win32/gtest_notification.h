// Forced into every GoogleTest translation unit of the Windows cross build. MinGW's win32
// thread model has no std::mutex or std::condition_variable, which GoogleTest's Notification
// is made of; GoogleTest lets a port provide its own. It only starts GoogleTest's own test
// threads, which these tests never use, so waiting by polling is enough.
#pragma once

#include <atomic>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
 public:
  Notification() = default;
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { notified_.store(true); }
  void WaitForNotification() const {
    while (!notified_.load()) {
    }
  }

 private:
  std::atomic<bool> notified_{false};
};

}  // namespace testing::internal
