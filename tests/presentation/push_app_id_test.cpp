/*
 * Checks where the push app id comes from: the `pushAppId` text in the assets folder's
 * game_settings.json if it is well formed, and otherwise the built-in id with one log line. Each
 * case works in its own temporary folder, and the last test reads the game's real assets.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets_path.h"
#include "presentation/push_notification_controller.h"
#include "support/case_name.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace lumevard {
namespace {

struct IdCase {
  const char* what;
  const char* settings;  // the game's settings file; null: none
  const char* expected;
  bool logged;
};

class PushAppId : public ::testing::TestWithParam<IdCase> {};

TEST_P(PushAppId, IsTheReleasesSettingOrTheShippedId) {
  const IdCase& c = GetParam();
  testing_support::TempDir assets;
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // read.
  if (c.settings) std::ofstream(assets / "game_settings.json") << c.settings;
  testing_support::LogCapture log;
  EXPECT_EQ(PushNotificationController::ReadPushAppId(assets.path()), c.expected);
  EXPECT_EQ(log.lines.size(), c.logged ? 1u : 0u);
}

constexpr const char* kShipped = "a4d2c690-5e1b-4f3a-9d08-e62b05fa18d4";

INSTANTIATE_TEST_SUITE_P(
    Cases, PushAppId,
    ::testing::Values(IdCase{"another_release", R"({"pushAppId": "0123abcd-0000-4000-8000-00000000beef"})",
                             "0123abcd-0000-4000-8000-00000000beef", false},
                      IdCase{"no_settings", nullptr, kShipped, true},
                      IdCase{"no_id", R"({"sovanteelUri": "https://example.org"})", kShipped, true},
                      IdCase{"too_short", R"({"pushAppId": "a4d2c690-5e1b-4f3a-9d08"})", kShipped, true},
                      IdCase{"not_hexadecimal", R"({"pushAppId": "a4d2c690-5e1b-4f3a-9d08-e62b05fa18dz"})", kShipped,
                             true},
                      IdCase{"not_text", R"({"pushAppId": 12})", kShipped, true}),
    testing_support::CaseName<IdCase>);

TEST(PushAppIdShipped, TheGamesSettingsHoldTheReleasesId) {
  testing_support::LogCapture log;
  EXPECT_EQ(PushNotificationController::ReadPushAppId(engine::AssetsFolder()), kShipped);
  // The fallback gives the same id, so only the empty log shows that it was read from the
  // settings.
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace lumevard
