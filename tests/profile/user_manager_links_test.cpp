/*
 * Checks the two links a profile hands out, the store page and the maker's page, the second of
 * which is read from the settings in an assets folder. The last case writes game_settings.json
 * into a temporary folder, reads it through the static ReadSovanteelUri and looks at the captured
 * log.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/assets_path.h"
#include "profile/user_manager.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace lumevard {
namespace {

TEST(UserManagerLinksTest, TheStoreLinkIsTheGamesPage) {
  // The profile is built with an empty path and outside any scene, so the link must not depend on
  // loaded data.
  const UserManager profile{std::filesystem::path()};
  EXPECT_EQ(profile.GetStoreUri(), "market://details?id=com.sovanteel.lumevard");
}

TEST(UserManagerLinksTest, TheShippedSettingsNameAMakersPageTheGameCanOpen) {
  const std::string uri = UserManager::ReadSovanteelUri(engine::AssetsFolder());
  EXPECT_TRUE(engine::Application::IsOpenableUrl(uri)) << uri;
  EXPECT_EQ(UserManager{std::filesystem::path()}.GetSovanteelUri(), uri);
}

TEST(UserManagerLinksTest, SettingsWithoutAMakersPageGiveNoneAndSaySo) {
  struct Case {
    const char* what;
    const char* text;  // null: no settings file
    std::string expected;
  };
  const Case cases[] = {
      {"given", R"({"sovanteelUri": "https://maker.example/", "other": 1})", "https://maker.example/"},
      {"no file", nullptr, ""},
      {"not JSON", "sovanteelUri = https://maker.example/", ""},
      {"not an object", R"(["https://maker.example/"])", ""},
      {"absent", R"({"other": "https://maker.example/"})", ""},
      {"not a text", R"({"sovanteelUri": 17})", ""},
  };
  for (const Case& c : cases) {
    testing_support::TempDir assets;
    if (c.text) std::ofstream(assets / "game_settings.json") << c.text;
    // The capture is new for each case, so lines of an earlier one cannot count here.
    testing_support::LogCapture log;
    EXPECT_EQ(UserManager::ReadSovanteelUri(assets.path()), c.expected) << c.what;
    // A link that was found must leave the log silent, and an empty result must leave at least one
    // line.
    EXPECT_EQ(log.lines.empty(), !c.expected.empty()) << c.what;
  }
}

}  // namespace
}  // namespace lumevard
