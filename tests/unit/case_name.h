#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each case of a TEST_P table after its `name` field.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
    return param.param.name;
  }
};
