#pragma once
#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace testing_support {

// Names a parameterised case after its `what` field, so a failure reads as the case it is.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.what;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

}  // namespace testing_support
