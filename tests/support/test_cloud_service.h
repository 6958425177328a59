#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "cloud/service.h"

namespace testing_support {

// A cloud service of the test's on a free loopback port, keeping its store in `folder`, on
// `clock` when one is given, with password hashing cheap enough for tests: its URL.
inline std::string StartSharedService(cloud::Service& service, const std::filesystem::path& folder,
                                      std::function<std::int64_t()> clock = {}) {
  cloud::ServiceOptions options;
  options.dataDir = folder;
  options.threads = 8;
  options.passwordIterations = 1000;
  options.clock = std::move(clock);
  std::string error;
  const int port = service.Start(options, &error);
  EXPECT_NE(port, 0) << error;
  return "http://127.0.0.1:" + std::to_string(port);
}

}  // namespace testing_support
