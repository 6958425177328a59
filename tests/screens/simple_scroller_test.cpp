#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/headless_driver.h"
#include "engine/input.h"
#include "engine/object.h"
#include "presentation/custom_button_event.h"
#include "presentation/custom_input_manager.h"
#include "screens/simple_scroller.h"
#include "support/case_name.h"

namespace lumevard {
namespace {

using engine::Vector2;

constexpr float kArea = 4;  // the touch area runs from y 2 down to y -2

// A list of rows one unit apart in an area four units high, rows standing by their centres;
// rows above 2.5 or below -1.5 are switched off. Each row is a button that counts its clicks
// when the list says the touch was a tap. Rows of round sizes show the list's arithmetic; the
// theme screen's list is played on the game scene in its own test.
class ListScene {
 public:
  explicit ListScene(int rows) {
    engine::Input::Reset();
    scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    scene.CreateObject("Manager")->AddComponent<CustomInputManager>();
    engine::Object* list = scene.CreateObject("List");
    auto* area = list->AddComponent<engine::BoxCollider>();
    area->size = {4, kArea};
    scroller = list->AddComponent<SimpleScroller>();
    scroller->touchArea = area;
    scroller->easingSlowDown = engine::Curve::Linear(0, 0, 1, 1);
    scroller->topDisableLimit = 2.5f;
    scroller->bottomDisableLimit = -1.5f;
    scroller->content = list->CreateChild("Content");
    for (int k = 0; k < rows; ++k) {
      engine::Object* row = scroller->content->CreateChild("Row" + std::to_string(k));
      row->AddComponent<engine::BoxCollider>()->size = {3, 0.8f};
      row->AddComponent<CustomButtonEvent>()->onPointerClick.Bind([this] {
        if (scroller->CheckClickable()) ++taps;
      });
    }
    scene.SetActive(true);
    driver.Step();
  }
  ~ListScene() { engine::Input::Reset(); }

  float Y() const { return scroller->content->transform().localPosition.y; }
  void SetY(float y) { scroller->content->transform().localPosition.y = y; }
  std::vector<int> ShownRows() const {
    std::vector<int> shown;
    for (int k = 0; k < scroller->content->childCount(); ++k)
      if (scroller->content->child(k)->activeSelf()) shown.push_back(k);
    return shown;
  }
  // Down at `from`, then a frame for each step the finger moves by, still down.
  void Hold(Vector2 from, const std::vector<float>& steps) {
    driver.TouchDown(from);
    driver.Step();
    finger = from;
    for (float step : steps) {
      finger.y += step;
      driver.TouchMove(finger);
      driver.Step();
    }
  }
  void Lift() {
    driver.TouchUp(finger);
    driver.Step();
  }

  engine::HeadlessDriver driver{360, 640};
  engine::Scene& scene = driver.CreateScene("Game", false);
  SimpleScroller* scroller = nullptr;
  Vector2 finger;
  int taps = 0;
};

TEST(SimpleScroller, LaysTheRowsOutFromTheTopOfItsArea) {
  ListScene s(10);
  EXPECT_FLOAT_EQ(s.Y(), 2);
  EXPECT_FLOAT_EQ(s.scroller->topLimit, 2);
  EXPECT_FLOAT_EQ(s.scroller->bottomLimit, 8);
  EXPECT_FLOAT_EQ(s.scroller->content->child(3)->transform().localPosition.y, -3);
  EXPECT_EQ(s.ShownRows(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(SimpleScroller, ADragMovesTheListWithTheFingerAfterEvenOutItsFirstFrames) {
  ListScene s(10);
  s.Hold({0, 0}, {0.1f, 0.1f, 0.1f, 0.1f, 0.3f, 0.3f});
  // The fifth drag frame (the touch's own counts as the first) moves by the mean of the five.
  EXPECT_NEAR(s.Y(), 2 + 0.1f * 3 + 0.08f + 0.6f, 1e-4);
  EXPECT_EQ(s.ShownRows(), (std::vector<int>{1, 2, 3, 4})) << "row 0 went above the limit";
}

struct BandCase {
  const char* what;
  bool atBottom;  // start with the last row at the bottom instead of the first at the top
  float step;     // the finger's move in each frame, pulling beyond that end
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.what; }

class RubberBand : public ::testing::TestWithParam<BandCase> {};

TEST_P(RubberBand, PullsLessTheFurtherItGoesAndSpringsBackInHalfASecond) {
  const BandCase& c = GetParam();
  ListScene s(10);
  const float end = c.atBottom ? s.scroller->bottomLimit : s.scroller->topLimit;
  s.SetY(end);
  s.Hold({0, 0}, {c.step, c.step});
  // The first move reaches beyond the end at full length; the second is divided by 2 × 0.3 + 1.
  EXPECT_NEAR(s.Y(), end + c.step + c.step / 1.6f, 1e-4);
  const float released = s.Y();
  s.Lift();
  EXPECT_NEAR(s.Y(), released + (end - released) / 30, 1e-4) << "a thirtieth of the way in the release frame";
  s.driver.Step(14);
  EXPECT_NEAR(s.Y(), released + (end - released) / 2, 1e-4);
  s.driver.Step(15);
  EXPECT_FLOAT_EQ(s.Y(), end);
  s.driver.Step(5);
  EXPECT_FLOAT_EQ(s.Y(), end);
}

INSTANTIATE_TEST_SUITE_P(BothEnds, RubberBand,
                         ::testing::Values(BandCase{"first_row_pulled_down", false, -0.3f},
                                           BandCase{"last_row_pulled_up", true, 0.3f}),
                         testing_support::CaseName<BandCase>);

TEST(SimpleScroller, AReleaseCoastsForHalfASecondWithFallingSpeed) {
  ListScene s(10);
  s.Hold({0, -1}, {0.1f, 0.1f, 0.1f, 0.1f, 0.2f});
  const float released = s.Y();
  s.Lift();
  s.driver.Step(29);
  // Each of the thirty frames moves by 0.2 × (1 − k/30): 0.2 × 14.5 in all.
  EXPECT_NEAR(s.Y(), released + 0.2f * 14.5f, 1e-3);
  const float stopped = s.Y();
  s.driver.Step(10);
  EXPECT_FLOAT_EQ(s.Y(), stopped);
}

TEST(SimpleScroller, ASlowReleaseStopsAtOnceAndAFlingStopsAtTheEnd) {
  ListScene slow(10);
  slow.Hold({0, -1}, {0.1f, 0.1f, 0.1f, 0.1f, 0.005f});
  const float released = slow.Y();
  slow.Lift();
  slow.driver.Step(5);
  EXPECT_FLOAT_EQ(slow.Y(), released);

  ListScene fling(10);
  fling.Hold({0, -1.5f}, {0.3f, 0.3f, 0.3f, 0.3f, 0.6f, 0.9f});
  fling.Lift();
  fling.driver.Step(40);
  EXPECT_FLOAT_EQ(fling.Y(), fling.scroller->bottomLimit);
  EXPECT_EQ(fling.ShownRows(), (std::vector<int>{6, 7, 8, 9}));
}

struct TapCase {
  const char* what;
  std::vector<float> steps;  // the finger's moves while down, a frame each
  int waitFrames;            // frames held still before lifting
  int taps;                  // on a list that scrolls
  int tapsWhenFitting;       // on a list whose rows fit, which never moves
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.what; }

class TapOrDrag : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapOrDrag, OnlyAQuickTouchThatBarelyMovesTheListClicksARow) {
  const TapCase& c = GetParam();
  for (int rows : {10, 3}) {
    ListScene s(rows);
    s.driver.Step(30);  // the list has stood a while
    s.Hold({0, 1}, c.steps);
    s.driver.Step(c.waitFrames);
    s.Lift();
    EXPECT_EQ(s.taps, rows == 3 ? c.tapsWhenFitting : c.taps) << rows << " rows";
  }
}

INSTANTIATE_TEST_SUITE_P(Touches, TapOrDrag,
                         ::testing::Values(TapCase{"tap", {}, 0, 1, 1}, TapCase{"tap_with_a_tremble", {0.02f}, 0, 1, 1},
                                           TapCase{"long_press", {}, 15, 0, 0},
                                           TapCase{"drag_along_the_row", {0.1f, 0.1f, 0.1f}, 0, 0, 1}),
                         testing_support::CaseName<TapCase>);

TEST(SimpleScroller, AListThatFitsNeverMoves) {
  ListScene s(3);
  s.Hold({0, 0}, {0.5f, 0.5f});
  s.Lift();
  s.driver.Step(30);
  EXPECT_FLOAT_EQ(s.Y(), 2);
  EXPECT_EQ(s.ShownRows(), (std::vector<int>{0, 1, 2}));
}

TEST(SimpleScroller, ScrollingSwitchedBackOnReadsTouchesFromTheNextFrame) {
  ListScene s(10);
  s.scroller->EnableScrollValue(false);
  s.Hold({0, 0}, {0.3f});
  s.Lift();
  EXPECT_FLOAT_EQ(s.Y(), 2) << "switched off";
  s.scroller->EnableScrollValue(true);
  s.driver.TouchDown({0, 0});
  s.driver.Step();
  EXPECT_TRUE(s.scroller->scrollEnabled);
  EXPECT_FALSE(s.scroller->isDragging) << "the touch began in the frame it was switched on";
  s.driver.TouchUp({0, 0});
  s.driver.Step();
  s.Hold({0, 0}, {0.3f});
  EXPECT_TRUE(s.scroller->isDragging);
}

}  // namespace
}  // namespace lumevard
