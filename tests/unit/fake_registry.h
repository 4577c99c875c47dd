// A registry of the test's own in the system's place (the table's entry, os/calls.h): empty
// unless a test puts values in, so that no test finds the installs of the machine it runs on.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "os/calls.h"

namespace testing_support {

class FakeRegistry {
 public:
  using Root = os::RegistryRoot;

  FakeRegistry() {
    current_ = this;
    os::calls.registryString = &String;
  }
  ~FakeRegistry() { current_ = nullptr; }
  FakeRegistry(const FakeRegistry&) = delete;
  FakeRegistry& operator=(const FakeRegistry&) = delete;

  // Keys and values are looked up as written (the tests write them as the program asks).
  void Set(Root root, std::string key, std::string value, std::string data) {
    values_[{root, std::move(key), std::move(value)}] = std::move(data);
  }

 private:
  static std::optional<std::string> String(Root root, const char* key, const char* value) {
    if (current_ == nullptr) return std::nullopt;
    const auto found = current_->values_.find({root, key, value});
    if (found == current_->values_.end()) return std::nullopt;
    return found->second;
  }

  inline static FakeRegistry* current_ = nullptr;
  const os::ReplacedCalls replaced_;  // before the entry is put in: it goes back after
  std::map<std::tuple<Root, std::string, std::string>, std::string> values_;
};

}  // namespace testing_support
