/*
 * Runs a table of settings files through the reader and checks that a bad value falls back to its
 * default with a log line, while good values and a missing section pass in silence. Each case gets
 * its own folder and log capture, so nothing carries over from the case before.
 */
#include "platform/advertising_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/log.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using platform::AdNetworkFault;

TEST(AdvertisingSettings, WhatIsMalformedKeepsItsDefaultWithALogLine) {
  const platform::AdvertisingSettings defaults;
  // The defaults are checked first because the cases below expect them back; a malformed default
  // would make those comparisons meaningless.
  ASSERT_TRUE(platform::AdNetwork::IsApplicationId(defaults.applicationId));
  ASSERT_TRUE(platform::AdNetwork::IsAdUnitId(defaults.interstitialUnitId));
  struct Case {
    const char* name;
    const char* file;  // null: no file
    std::string interstitialUnitId;
    float loadSeconds;
    AdNetworkFault fault;
    // A missing file is reported, but a file without the section is not.
    bool complains;
  } cases[] = {
      {"no file", nullptr, defaults.interstitialUnitId, 2, AdNetworkFault::NONE, true},
      {"no section", R"({"sovanteelUri": "x"})", defaults.interstitialUnitId, 2, AdNetworkFault::NONE, false},
      {"all set",
       R"({"advertisements": {"interstitialUnitId": "lv-house-pub-1234567890123456/1234567890",
           "loadSeconds": 0.5, "fault": "never-close"}})",
       "lv-house-pub-1234567890123456/1234567890", 0.5f, AdNetworkFault::NEVER_CLOSE, false},
      {"an application id as a unit", R"({"advertisements": {"interstitialUnitId": "lv-house-pub-1234567890123456~1234567890"}})",
       defaults.interstitialUnitId, 2, AdNetworkFault::NONE, true},
      {"negative seconds", R"({"advertisements": {"loadSeconds": -1}})", defaults.interstitialUnitId, 2,
       AdNetworkFault::NONE, true},
      {"unknown fault", R"({"advertisements": {"fault": "sometimes"}})", defaults.interstitialUnitId, 2,
       AdNetworkFault::NONE, true},
      {"not an object", R"({"advertisements": 3})", defaults.interstitialUnitId, 2, AdNetworkFault::NONE, true},
  };
  for (const Case& c : cases) {
    testing_support::TempDir assets;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // reader opens it.
    if (c.file) std::ofstream(assets / "game_settings.json") << c.file;
    testing_support::LogCapture log;
    const platform::AdvertisingSettings read = platform::ReadAdvertisingSettings(assets.path());
    EXPECT_EQ(read.interstitialUnitId, c.interstitialUnitId) << c.name;
    EXPECT_EQ(read.network.loadSeconds, c.loadSeconds) << c.name;
    EXPECT_EQ(read.network.fault, c.fault) << c.name;
    // The capture must exist before the read, or the lines would be missed.
    EXPECT_EQ(!log.lines.empty(), c.complains) << c.name;
  }
}

}  // namespace
