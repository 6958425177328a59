/*
 * Feeds touches, keys and text to a headless driver and checks what the game reads from the input
 * state in each frame. Input is handed over before a step, and the step makes it visible to a
 * behaviour that writes down the touch phases and the first touch's position in its update. The
 * scripted cases pair one action with one step and compare the whole list of phases. The remaining
 * tests look at positions, the drag helper, keys and typed text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/headless_driver.h"
#include "engine/input.h"
#include "support/case_name.h"

namespace {

using engine::HeadlessDriver;
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

// Gives one string for a frame: the phases joined by a plus sign in touch order, as in
// "STATIONARY+BEGAN", or a dash without touches.
std::string Describe() {
  if (Input::touchCount() == 0) return "-";
  // Indexed by the phase's numeric value, so the order must match the enumerators of TouchPhase.
  static const char* names[] = {"BEGAN", "MOVED", "STATIONARY", "ENDED", "CANCELLED"};
  std::string out;
  for (int i = 0; i < Input::touchCount(); ++i) {
    if (i) out += "+";
    out += names[static_cast<int>(Input::GetTouch(i).phase)];
  }
  return out;
}

// Notes what touch the game sees in each frame.
class TouchJournal : public engine::Behaviour {
 public:
  std::vector<std::string> frames;
  std::vector<Vector2> positions;

 protected:
  void Update() override {
    frames.push_back(Describe());
    positions.push_back(Input::touchCount() ? Input::GetTouch(0).position : Vector2{});
  }
};

struct Script {
  const char* what;
  std::vector<std::function<void(HeadlessDriver&)>> beforeFrames;  // one per frame
  std::vector<std::string> seen;
  bool multiTouch = true;
};

void PrintTo(const Script& s, std::ostream* os) { *os << s.what; }

class TouchPhaseTest : public ::testing::TestWithParam<Script> {};

TEST_P(TouchPhaseTest, FramesSeeEveryPhase) {
  const Script& script = GetParam();
  HeadlessDriver driver(100, 200);
  auto* journal = driver.CreateScene().CreateObject("journal")->AddComponent<TouchJournal>();
  // This setting is static and outlives the driver. It is put back before the comparison below, so
  // that later tests start with multi-touch on even when this one fails.
  Input::multiTouchEnabled = script.multiTouch;
  driver.Step();  // Start
  // Drops whatever the first frame noted, so that entry n belongs to action n.
  journal->frames.clear();
  for (const auto& action : script.beforeFrames) {
    // An empty std::function throws when called, so frames without input are skipped here and only
    // stepped.
    if (action) action(driver);
    driver.Step();
  }
  Input::multiTouchEnabled = true;
  EXPECT_EQ(journal->frames, script.seen);
}

// Captures its arguments by value, because the action runs long after this call has returned.
auto Down(float x, float y, int pointer = 0) {
  return [=](HeadlessDriver& d) { d.TouchDownScreen({x, y}, pointer); };
}
auto Move(float x, float y, int pointer = 0) {
  return [=](HeadlessDriver& d) { d.TouchMoveScreen({x, y}, pointer); };
}
auto Up(float x, float y, int pointer = 0) {
  return [=](HeadlessDriver& d) { d.TouchUpScreen({x, y}, pointer); };
}
const std::function<void(HeadlessDriver&)> kNothing;

// Without multi-touch a second finger leaves no trace: its press and its move both read as
// STATIONARY for the first finger, and its release after the first has lifted reads as a dash.
INSTANTIATE_TEST_SUITE_P(
    Scripts, TouchPhaseTest,
    ::testing::Values(
        Script{"drag", {Down(10, 10), Move(20, 10), kNothing, Move(30, 12), Up(30, 12), kNothing},
               {"BEGAN", "MOVED", "STATIONARY", "MOVED", "ENDED", "-"}},
        Script{"release_outside", {Down(10, 10), Move(-40, 300), Up(-50, 320), kNothing},
               {"BEGAN", "MOVED", "ENDED", "-"}},
        Script{"cancel", {Down(10, 10), Move(12, 10), [](HeadlessDriver& d) { d.CancelTouches(); }, kNothing},
               {"BEGAN", "MOVED", "CANCELLED", "-"}},
        Script{"down_and_up_between_frames",
               {[](HeadlessDriver& d) {
                  // Both calls fall before one step, yet the game must see the press and the
                  // release in separate frames, or a quick tap would be lost.
                  d.TouchDownScreen({5, 5});
                  d.TouchUpScreen({5, 5});
                },
                kNothing, kNothing},
               {"BEGAN", "ENDED", "-"}},
        Script{"second_finger_ignored_without_multi_touch",
               {Down(10, 10), Down(50, 50, 1), Move(60, 60, 1), Up(10, 10), Up(60, 60, 1), kNothing},
               {"BEGAN", "STATIONARY", "STATIONARY", "ENDED", "-", "-"},
               false},
        Script{"second_finger_with_multi_touch", {Down(10, 10), Down(50, 50, 1), Up(10, 10), Up(50, 50, 1), kNothing},
               {"BEGAN", "STATIONARY+BEGAN", "ENDED+STATIONARY", "ENDED", "-"}}),
    testing_support::CaseName<Script>);

TEST(Input, ReleaseOutsideKeepsWhereTheFingerLifted) {
  HeadlessDriver driver(100, 200);
  auto* journal = driver.CreateScene().CreateObject("journal")->AddComponent<TouchJournal>();
  driver.TouchDownScreen({10, 10});
  driver.TouchUpScreen({-5, 250});
  driver.Step(2);
  ASSERT_EQ(journal->frames, (std::vector<std::string>{"BEGAN", "ENDED"}));
  // The point lies outside the 100 × 200 screen and must arrive as it is, not clamped to the edge.
  EXPECT_EQ(journal->positions[1], Vector2(-5, 250));
}

TEST(Input, DragHelperMovesThroughWorldPointsAndKeysGoDownForOneFrame) {
  HeadlessDriver driver(100, 200);
  driver.CreateScene().CreateObject("Main Camera")->AddComponent<engine::Camera>();
  auto* journal = driver.runtime().scenes().front()->CreateObject("journal")->AddComponent<TouchJournal>();
  // Four steps give six frames, the press in the first and the release in the last. The points are
  // in world units, so the scene needs its camera before this call.
  driver.Drag({-1, 0}, {1, 2}, 4);
  ASSERT_EQ(journal->frames.size(), 6u);
  EXPECT_EQ(journal->frames.front(), "BEGAN");
  EXPECT_EQ(journal->frames.back(), "ENDED");
  const Vector2 end = driver.ScreenToWorld(journal->positions.back());
  EXPECT_NEAR(end.x, 1, 1e-4);
  EXPECT_NEAR(end.y, 2, 1e-4);

  driver.PressKey(engine::KeyCode::ESCAPE);
  driver.Step();
  EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::ESCAPE));
  driver.Step();
  EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::ESCAPE));
}

TEST(Input, ACompositionStaysUntilItsTextIsTypedAndTypedTextLastsOneFrame) {
  HeadlessDriver driver(100, 200);
  driver.CreateScene();
  driver.Compose("li");
  driver.Step();
  EXPECT_EQ(Input::compositionString(), "li");
  driver.Compose("li ming");
  // Two frames without new input show that a composition persists, whereas typed text is gone
  // after one. Typing also ends the composition.
  driver.Step(2);
  EXPECT_EQ(Input::compositionString(), "li ming");
  EXPECT_EQ(Input::inputString(), "");
  driver.Type("李明");
  driver.Step();
  EXPECT_EQ(Input::inputString(), "李明");
  EXPECT_EQ(Input::compositionString(), "");
  driver.Step();
  EXPECT_EQ(Input::inputString(), "");
}

}  // namespace
