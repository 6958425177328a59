#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/object.h"
#include "engine/text_mesh.h"
#include "profile/user_manager.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"
#include "screens/simple_scroller.h"
#include "support/temp_dir.h"
#include "game_scene_run.h"

namespace lumevard::screens_testing {

// A leaderboard time as the boards show it, hair spaces around its marks.
inline std::string Clock(const std::string& m, const std::string& s, const std::string& ms) {
  const std::string hair = "\xE2\x80\x8A";
  return m + hair + ":" + hair + s + hair + "." + hair + ms;
}

// A board of `count` other players, one second apart from `firstTime`.
inline std::vector<UserManager::TimeLeaderboardElement> Others(int count, float firstTime) {
  std::vector<UserManager::TimeLeaderboardElement> list;
  for (int i = 0; i < count; ++i) list.push_back({"uid-" + std::to_string(i), "P" + std::to_string(i), firstTime + i});
  return list;
}

// A list's shown rows as "name | score", the player's own marked with " *".
inline std::vector<std::string> ShownRows(const SimpleScroller& list) {
  std::vector<std::string> rows;
  if (!list.object().activeSelf()) return rows;
  for (int i = 0; i < list.content->childCount(); ++i) {
    const engine::Transform& row = list.content->child(i)->transform();
    const auto* name = row.GetChild(0)->object().GetComponent<engine::TextMesh>();
    const auto* score = row.GetChild(1)->object().GetComponent<engine::TextMesh>();
    rows.push_back(name->text + " | " + score->text + (name->fontStyle == engine::FontStyle::BOLD ? " *" : ""));
  }
  return rows;
}

// Frames run until the condition holds, while the cloud answers on its own threads; false if it
// never does (a bound against a hang).
inline bool StepUntil(engine::HeadlessDriver& driver, const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    driver.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline engine::Object* Below(engine::Object& in, const std::string& name) {
  for (int i = 0; i < in.childCount(); ++i) {
    engine::Object* child = in.child(i);
    if (child->name == name) return child;
    if (engine::Object* found = Below(*child, name)) return found;
  }
  return nullptr;
}

// A tap on the shown object `name` under `within`, then `frames` frames.
inline void TapNamed(engine::HeadlessDriver& driver, engine::Object* within, const std::string& name, int frames) {
  engine::Object* button = within ? Below(*within, name) : nullptr;
  ASSERT_TRUE(button && button->activeInHierarchy()) << "no " << name << " on the screen";
  driver.Tap(button->transform().position().xy());
  driver.Step(frames);
}

// The real game scene at home with a signed-in player and no cloud: every board answers empty
// at once.
class SignedInScene : public ::testing::Test {
 protected:
  static constexpr const char* kMe = "uid-me";
  void SetUp() override {
    ASSERT_TRUE(run.StepUntilHome());
    sh = run.switcher();
    levels = sh->levelMan;
    profile = UserManager::Instance();
    profile->user = platform::User{kMe, "me@example.org", "Me", {{"google.com"}}};
    profile->userData.userType = UserType::GOOGLE_PLUS;
  }

  testing_support::TempDir data;
  GameSceneRun run{data.path(), 450, 800};
  GameScreensHandler* sh = nullptr;
  LevelManager* levels = nullptr;
  UserManager* profile = nullptr;
};

}  // namespace lumevard::screens_testing
