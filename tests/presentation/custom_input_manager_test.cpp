/*
 * Plays short sequences of touches against two buttons and compares the events they raise with the
 * expected ones. The buttons' handlers append to one shared log, Run turns a step into driver
 * input or a change of state, and the input manager in the scene dispatches the touches. A last
 * test checks that a second dispatcher gives way to the first.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/headless_driver.h"
#include "engine/input.h"
#include "presentation/custom_button_event.h"
#include "presentation/custom_input_manager.h"
#include "support/case_name.h"

namespace lumevard {
namespace {

using engine::Vector2;

constexpr Vector2 kA{-1, 0};
constexpr Vector2 kB{1, 0};
constexpr Vector2 kNothing{0, 3};

struct Step {
  // Run reads `at` for DOWN, MOVE and UP and ignores it for the others.
  enum Kind { DOWN, MOVE, UP, CANCEL, INPUT_OFF, INPUT_ON, HIDE_A, DESTROY_A } kind;
  Vector2 at{};
};

Step Down(Vector2 at) { return {Step::DOWN, at}; }
Step Move(Vector2 at) { return {Step::MOVE, at}; }
Step Up(Vector2 at) { return {Step::UP, at}; }
const Step kCancel{Step::CANCEL};
const Step kInputOff{Step::INPUT_OFF};
const Step kInputOn{Step::INPUT_ON};
const Step kHideA{Step::HIDE_A};
const Step kDestroyA{Step::DESTROY_A};

struct TouchCase {
  const char* what;
  std::vector<Step> steps;
  std::vector<std::string> events;
};

void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.what; }

// Two buttons, A and B, side by side on an otherwise empty screen; B answers while input is off,
// as a way out of a transition does.
class TouchDispatch : public ::testing::TestWithParam<TouchCase> {
 protected:
  TouchDispatch() {
    // The input state is global, so touches left by an earlier test are cleared here, and those of
    // this test in the destructor.
    engine::Input::Reset();
    scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    input = scene.CreateObject("Manager")->AddComponent<CustomInputManager>();
    a = Button("A", kA);
    Button("B", kB)->GetComponent<CustomButtonEvent>()->answersWhileInputOff = true;
  }
  ~TouchDispatch() override { engine::Input::Reset(); }

  engine::Object* Button(const std::string& name, Vector2 at) {
    engine::Object* button = scene.CreateObject(name);
    button->transform().localPosition = {at.x, at.y, 0};
    button->AddComponent<engine::BoxCollider>();
    auto* events = button->AddComponent<CustomButtonEvent>();
    // The handlers keep their own copy of the name, because the parameter is gone by the time they
    // run.
    events->onPointerDown.Bind([this, name] { log.push_back(name + " down"); });
    events->onPointerUp.Bind([this, name] { log.push_back(name + " up"); });
    events->onPointerClick.Bind([this, name] { log.push_back(name + " click"); });
    return button;
  }

  void Run(const Step& step) {
    switch (step.kind) {
      case Step::DOWN: driver.TouchDown(step.at); break;
      case Step::MOVE: driver.TouchMove(step.at); break;
      case Step::UP: driver.TouchUp(step.at); break;
      case Step::CANCEL: driver.CancelTouches(); break;
      // The changes of state return without a frame, so they take effect between two touches: in
      // DOWN, INPUT_OFF, UP, INPUT_ON the frame that handles the release runs with input off.
      case Step::INPUT_OFF: input->allowInput = false; return;
      case Step::INPUT_ON: input->allowInput = true; return;
      case Step::HIDE_A: a->SetActive(false); return;
      case Step::DESTROY_A: a->Destroy(); return;
    }
    driver.Step();
  }

  engine::HeadlessDriver driver{360, 640};
  engine::Scene& scene = driver.CreateScene();
  CustomInputManager* input = nullptr;
  engine::Object* a = nullptr;
  std::vector<std::string> log;
};

TEST_P(TouchDispatch, RaisesTheEventsOfTheButtonTheTouchBeganOn) {
  for (const Step& step : GetParam().steps) Run(step);
  // Two idle frames let a late event show up. The whole log is compared, so an extra or misplaced
  // event fails as well.
  driver.Step(2);
  EXPECT_EQ(log, GetParam().events);
}

// A touch belongs to the button it began on: B hears nothing of a touch that began on A, and A's
// click needs the touch to end on A too. A release while input is off is dropped for A and not
// made up later, so the next touch must not complete it into a click. A hidden A still gets its up
// but no click; a destroyed one gets neither. B answers while input is off, but a touch that began
// elsewhere raises nothing on it.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TouchDispatch,
    ::testing::Values(
        TouchCase{"tap", {Down(kA), Up(kA)}, {"A down", "A up", "A click"}},
        TouchCase{"began on nothing, ended on a button", {Down(kNothing), Move(kA), Up(kA)}, {}},
        TouchCase{"began on A, ended on B", {Down(kA), Move(kB), Up(kB)}, {"A down", "A up"}},
        TouchCase{"dragged off and back", {Down(kA), Move(kNothing), Move(kA), Up(kA)}, {"A down", "A up", "A click"}},
        TouchCase{"dragged off", {Down(kA), Move(kNothing), Up(kNothing)}, {"A down", "A up"}},
        TouchCase{"released while input is off", {Down(kA), kInputOff, Up(kA), kInputOn}, {"A down"}},
        TouchCase{"no click from a touch that began while input was off",
                  {Down(kA), kInputOff, Up(kA), Down(kNothing), kInputOn, Up(kA)},
                  {"A down"}},
        TouchCase{"began while input was off", {kInputOff, Down(kA), kInputOn, Up(kA)}, {}},
        TouchCase{"input back before the end", {Down(kA), kInputOff, Move(kNothing), kInputOn, Move(kA), Up(kA)},
                  {"A down", "A up", "A click"}},
        TouchCase{"cancelled over the button", {Down(kA), kCancel}, {"A down", "A up"}},
        TouchCase{"hidden before the end", {Down(kA), kHideA, Up(kA)}, {"A down", "A up"}},
        TouchCase{"destroyed before the end", {Down(kA), kDestroyA, Up(kA)}, {"A down"}},
        TouchCase{"two taps", {Down(kA), Up(kA), Down(kB), Up(kB)},
                  {"A down", "A up", "A click", "B down", "B up", "B click"}},
        TouchCase{"the way out tapped while input is off", {kInputOff, Down(kB), Up(kB), kInputOn},
                  {"B down", "B up", "B click"}},
        TouchCase{"the way out, input going off during its tap", {Down(kB), kInputOff, Up(kB), kInputOn},
                  {"B down", "B up", "B click"}},
        TouchCase{"began on A while input was off, ended on the way out",
                  {kInputOff, Down(kA), Move(kB), Up(kB), kInputOn}, {}},
        TouchCase{"began on nothing while input was off, ended on the way out",
                  {kInputOff, Down(kNothing), Move(kB), Up(kB), kInputOn}, {}}),
    testing_support::CaseName<TouchCase>);

// No frame is stepped here, so the second one must give way as soon as it is added, and the
// instance must become null as soon as the first is destroyed.
TEST(CustomInputManagerInstance, ASecondDispatcherDestroysItsObjectAndTheFirstStays) {
  engine::HeadlessDriver driver;
  engine::Scene& scene = driver.CreateScene();
  auto* first = scene.CreateObject("Manager")->AddComponent<CustomInputManager>();
  engine::Object* second = scene.CreateObject("Second");
  second->AddComponent<CustomInputManager>();
  EXPECT_TRUE(second->destroyed());
  EXPECT_EQ(CustomInputManager::Instance(), first);
  first->object().Destroy();
  EXPECT_EQ(CustomInputManager::Instance(), nullptr);
}

}  // namespace
}  // namespace lumevard
