// A registry of the test's own behind the seam the places are found through: empty unless a
// test puts values in, so that no test finds the installs of the machine it runs on.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "config/registry.h"

namespace testing_support {

class FakeRegistry final : public config::Registry {
 public:
  // Keys and values are looked up as written (the tests write them as the program asks).
  void Set(Root root, std::string_view key, std::string_view value, std::string_view data) {
    values_[{root, std::string(key), std::string(value)}] = std::string(data);
  }
  std::optional<std::string> String(Root root, std::string_view key,
                                    std::string_view value) const override {
    const auto found = values_.find({root, std::string(key), std::string(value)});
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::tuple<Root, std::string, std::string>, std::string> values_;
};

}  // namespace testing_support
