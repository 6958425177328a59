#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/game_cloud.h"
#include "board/board_grid.h"
#include "board/circle_element.h"
#include "board/main_game_manager.h"
#include "board/tutorial_hand_animators.h"
#include "engine/object.h"
#include "presentation/custom_input_manager.h"
#include "profile/user_manager.h"
#include "screens/custom_scroll.h"
#include "screens/game_scene_run.h"
#include "screens/level_manager.h"
#include "support/slide_search.h"

namespace lumevard::e2e_testing {

using screens_testing::GameSceneRun;

// The game at phone size on one data folder, played through its screens by touches and keys.
class Player {
 public:
  // As the program does, the game runs its own cloud service on a free loopback port, or talks to
  // the service at `cloudUrl`.
  explicit Player(const std::filesystem::path& data, const std::string& cloudUrl = "", int width = 720,
                  int height = 1280)
      : cloud(cloudUrl, data), run(data, width, height), ownCloud_(cloudUrl.empty()) {}

  bool ReachHome() {
    if (ownCloud_) {
      EXPECT_GT(cloud.embeddedPort(), 0) << "the game's own cloud service did not start";
    }
    if (!run.StepUntilHome(300)) return false;
    sh = run.switcher();
    board = run.driver.runtime().scenes().front()->FindAll<MainGameManager>().front();
    return true;
  }
  // Pack 0 is the linear one, 1 the diagonal one: its level screen, or its tutorial the first time.
  void OpenPack(int pack) { TapNamed(sh->ScreenObject(ScreenType::HOME), pack == 0 ? "Linear Button" : "Diagonal Button", 90); }
  // Challenge play keeps the time and the moves: chosen on the settings screen, then back home.
  void ChooseChallengePlay() {
    TapNamed(sh->ScreenObject(ScreenType::HOME), "Settings Button", 60);
    TapNamed(sh->ScreenObject(ScreenType::SETTINGS), "challenge radio", 10);
    TapNamed(sh->ScreenObject(ScreenType::SETTINGS), "Back Button", 60);
  }

  // Does what each page's hand shows, page after page, until the tutorial has ended; false when a
  // page shows no hand or the tutorial does not end. `beforeEach` hears of each gesture (a tap
  // when `from` and `to` are one point) just before it is made.
  using Gesture = std::function<void(engine::Vector2 from, engine::Vector2 to)>;
  bool FollowTheTutorialsHands(const Gesture& beforeEach = {}) {
    for (int frames = 0; frames < 60 * 60 && board->isTutorial; ++frames) {
      if (!CustomInputManager::Instance()->allowInput || board->tutorialPageIndex == 0) {
        run.driver.Step();
        continue;
      }
      run.driver.Step(30);  // the page fades in and its hand shows the way
      engine::Object* hand = ShownHand();
      if (!hand) return false;
      const engine::Transform& place = hand->transform();
      if (const auto* drag = hand->GetComponent<TutorialHandFadeAndPositionAnimator>()) {
        const engine::Vector2 from = place.TransformPoint(drag->fromPos).xy(), to = place.TransformPoint(drag->toPos).xy();
        if (beforeEach) beforeEach(from, to);
        DragAlong(from, to);
      } else {
        if (beforeEach) beforeEach(place.position().xy(), place.position().xy());
        run.driver.Tap(place.position().xy());
      }
      const int page = board->tutorialPageIndex;
      for (int i = 0; i < 120 && board->tutorialPageIndex == page; ++i) run.driver.Step();
    }
    run.driver.Step(60);  // the fade to the level screen
    return !board->isTutorial;
  }
  void TapSkip() { TapNamed(sh->ScreenObject(ScreenType::GAME), "Skip Button", 60); }
  // Taps the button of that name on the screen, then lets `frames` pass.
  void TapButton(ScreenType screen, const char* name, int frames) { TapNamed(sh->ScreenObject(screen), name, frames); }
  CustomScroll& carousel() {
    return sh->levelMan->orientation == 0 ? *sh->levelMan->linearScroll : *sh->levelMan->diagonalScroll;
  }
  void TapCentredCard() {
    run.driver.Tap({0, carousel().transform().position().y});
    run.driver.Step(150);  // the fade to the game screen and the board's entry
  }

  // Solves the shown level with the fewest slides from what the board shows, dragging each line;
  // -1 when it takes more than `maxMoves`.
  int SolveShownLevel(int maxMoves = 4) {
    const GameData& level = *board->currentGameData;
    const BoardGrid grid(level.row, level.column, level.orientation == 1);
    std::vector<int> shown;
    for (int r = 1; r <= level.row; ++r)
      for (int c = 1; c <= level.column; ++c) shown.push_back(Dot({r, c})->colorCode);
    const std::optional<std::vector<testing_support::Slide>> slides = testing_support::SolvingSlides(level, shown, maxMoves);
    if (!slides) return -1;
    for (const testing_support::Slide& slide : *slides) {
      const int places = static_cast<int>(PickLine(grid, slide.cell, slide.direction).size()) - 2;
      const int step = slide.step > places / 2 ? slide.step - places : slide.step;
      Drag(grid, slide, step);
    }
    return static_cast<int>(slides->size());
  }

  // Frames until the board takes touches again, at most ten seconds.
  void StepUntilInput() {
    for (int i = 0; i < 600 && !CustomInputManager::Instance()->allowInput; ++i) run.driver.Step();
  }

  GameCloud cloud;
  GameSceneRun run;
  GameScreensHandler* sh = nullptr;
  MainGameManager* board = nullptr;

  CircleElement* Dot(GridCell cell) const {
    return board->circleObjs[static_cast<std::size_t>(cell.row * board->column + cell.column)];
  }

  void TapNamed(engine::Object* screen, const char* name, int frames) {
    engine::Object* button = screen ? FindBelow(*screen, name) : nullptr;
    if (!button) {
      ADD_FAILURE() << "no " << name << " on the screen";
      return;
    }
    run.driver.Tap(button->transform().position().xy());
    run.driver.Step(frames);
  }
  static engine::Object* FindBelow(engine::Object& in, const char* name) {
    for (int i = 0; i < in.childCount(); ++i) {
      engine::Object* child = in.child(i);
      if (child->name == name) return child;
      if (engine::Object* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
  }

 private:
  bool ownCloud_ = true;
  engine::Object* ShownHand() const {
    for (engine::Object* hand : board->handContainers)
      if (hand && hand->activeInHierarchy()) return hand;
    return nullptr;
  }
  // A finger on the dot, a few frames to read the direction, then the line carried `step` places
  // towards its tail (its far end) and let go: one place is the distance between its dots.
  void Drag(const BoardGrid& grid, const testing_support::Slide& slide, int step) {
    const std::vector<GridCell> line = PickLine(grid, slide.cell, slide.direction);
    const engine::Vector2 along =
        Dot(line[2])->transform().position().xy() - Dot(line[1])->transform().position().xy();
    const engine::Vector2 from = Dot(slide.cell)->transform().position().xy();
    DragAlong(from, from + along * static_cast<float>(step));
  }
  // The finger down at `from`, a few frames to read the direction, carried to `to` and let go.
  void DragAlong(engine::Vector2 from, engine::Vector2 to) {
    engine::HeadlessDriver& driver = run.driver;
    const engine::Vector2 way = to - from;
    const float length = std::sqrt(way.x * way.x + way.y * way.y);
    const engine::Vector2 unit = way * (1 / length);
    driver.TouchDown(from);
    driver.Step();
    for (int i = 1; i <= 6; ++i) {
      driver.TouchMove(from + unit * (0.01f * static_cast<float>(i)));
      driver.Step();
    }
    for (int i = 1; i <= 12; ++i) {
      driver.TouchMove(from + unit * (0.06f + length * static_cast<float>(i) / 12));
      driver.Step();
    }
    driver.TouchUp(from + unit * (0.06f + length));
    driver.Step(12);
  }
};

}  // namespace lumevard::e2e_testing
