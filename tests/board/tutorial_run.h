#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board/circle_element.h"
#include "board/main_game_manager.h"
#include "board/tutorial_pages.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "presentation/custom_input_manager.h"
#include "screens/game_scene_run.h"
#include "screens/game_screens_handler.h"
#include "support/temp_dir.h"

namespace lumevard::board_test {

// A new player on a fresh data folder who taps a pack on the home screen and lands in its
// tutorial, on the game scene as the program builds it.
class TutorialRun {
 public:
  explicit TutorialRun(int width = 450, int height = 800) : run(data.path(), width, height) {}

  // Home, then the pack's button; false when either is not there.
  bool OpenPack(int pack) {
    if (!run.StepUntilHome(300)) return false;
    sh = run.switcher();
    board = sh->GetComponent<MainGameManager>();
    engine::Object* button = Find(pack == 0 ? "Linear Button" : "Diagonal Button");
    if (!button) return false;
    run.driver.Tap(button->transform().position().xy());
    run.driver.Step(60);  // the fade to the game screen
    return board->isTutorial && sh->ScreenObject(ScreenType::GAME)->activeSelf();
  }

  engine::Object* Find(const std::string& name) { return sh->object().scene().Find(name); }
  bool InputOn() const { return CustomInputManager::Instance()->allowInput; }

  // Frames until the page is shown and takes touches; false after `maxFrames`.
  bool StepUntilPage(int page, int maxFrames = 400) {
    for (int i = 0; i < maxFrames; ++i) {
      if (board->tutorialPageIndex == page && InputOn()) return true;
      run.driver.Step();
    }
    return false;
  }

  CircleElement& Dot(TutorialCell cell) const {
    return *board->circleObjs[static_cast<std::size_t>((cell.row + 1) * board->column + cell.column + 1)];
  }
  engine::Vector2 At(TutorialCell cell) const { return Dot(cell).transform().position().xy(); }
  int CodeAt(TutorialCell cell) const { return Dot(cell).colorCode; }

  // A finger on `from`, a few frames to decide the direction with the first small movement along
  // `first`, then carried by `travel` (world units) and let go.
  void Drag(engine::Vector2 from, engine::Vector2 first, engine::Vector2 travel) {
    engine::HeadlessDriver& driver = run.driver;
    const float length = std::sqrt(first.x * first.x + first.y * first.y);
    const engine::Vector2 unit = first * (1 / length);
    driver.TouchDown(from);
    driver.Step();
    for (int i = 1; i <= 6; ++i) {
      driver.TouchMove(from + unit * (0.01f * static_cast<float>(i)));
      driver.Step();
    }
    const engine::Vector2 start = from + unit * 0.06f;
    for (int i = 1; i <= 12; ++i) {
      driver.TouchMove(start + travel * (static_cast<float>(i) / 12));
      driver.Step();
    }
    driver.TouchUp(start + travel);
    driver.Step(15);  // the release's snap
  }
  // Carries the dot in `from` to the place of the dot in `to`, straight along the line between.
  void DragCell(TutorialCell from, TutorialCell to) {
    const engine::Vector2 along = At(to) - At(from);
    Drag(At(from), along, along);
  }

  void Tap(engine::Vector2 world) {
    run.driver.Tap(world);
    run.driver.Step();
  }
  void TapSkip() { Tap(Find("Skip Button")->transform().position().xy()); }
  void TapSwapButton() { Tap(board->swapButtonSR->transform().position().xy()); }

  testing_support::TempDir data;
  screens_testing::GameSceneRun run;
  GameScreensHandler* sh = nullptr;
  MainGameManager* board = nullptr;
};

}  // namespace lumevard::board_test
