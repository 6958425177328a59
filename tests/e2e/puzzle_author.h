#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "board/swap_mini_popup_animator.h"
#include "device.h"
#include "editors/player/level_editor_manager.h"
#include "presentation/custom_input_manager.h"
#include "screens/custom_scroll.h"
#include "screens/level_manager.h"

namespace lumevard::e2e_testing {

// A signed-in player who draws a puzzle in the editor and publishes it, through the screens.

inline LevelEditorManager& Editor(Player& player) {
  return *player.run.driver.runtime().scenes().front()->FindAll<LevelEditorManager>().front();
}

// The picture the authors draw: red dots at the top corners and the middle, a blue one at the
// bottom, and three lines.
struct PictureCell {
  int row, column;
};
inline constexpr PictureCell kRedDots[] = {{0, 0}, {0, 2}, {1, 1}};
inline constexpr PictureCell kBlueDot{2, 1};
inline constexpr std::pair<PictureCell, PictureCell> kPictureLines[] = {{{0, 0}, {0, 2}}, {{0, 2}, {1, 1}}, {{1, 1}, {2, 1}}};

// The picture drawn in the editor just opened, tap after tap: each goes to `tap`, given the point
// as the editor shows it at that moment.
inline void DrawThePicture(Player& player, const std::function<void(engine::Vector2 at)>& tap) {
  LevelEditorManager& editor = Editor(player);
  engine::Object& screen = *player.sh->ScreenObject(ScreenType::LEVEL_EDITOR);
  const auto cell = [&](PictureCell at) {
    tap(editor.circleObjs[static_cast<std::size_t>(at.row * editor.gd->column + at.column)]->transform().position().xy());
  };
  const auto button = [&](const char* name) { tap(Player::FindBelow(screen, name)->transform().position().xy()); };
  for (const PictureCell& red : kRedDots) cell(red);
  button("Dot Button");  // the dot tool is on: the next colour
  cell(kBlueDot);
  button("Switch Button");
  for (const auto& [from, to] : kPictureLines) {
    cell(from);
    cell(to);
  }
}

// Frames until the board takes touches again with no change of screen running.
inline void SettleScreens(Device& device) {
  device.driver().Step();
  ASSERT_TRUE(device.StepUntil([&] { return CustomInputManager::Instance()->allowInput && !device.player.sh->IsTransitionRunning(); }));
  device.driver().Step(60);
}

// My Levels from home, once its cards are there.
inline void OpenMyLevels(Device& device) {
  device.player.TapButton(ScreenType::HOME, "My Levels Button", 1);
  LevelManager& levels = *device.player.sh->levelMan;
  ASSERT_TRUE(device.StepUntil([&] { return !levels.myLevelsLoading->activeSelf(); }));
  SettleScreens(device);
  ASSERT_TRUE(device.Screen(ScreenType::MY_LEVELS)->activeSelf());
}

// The picture drawn from My Levels' create card, shuffled on the start-layout board, solved on
// the test board and published, back on My Levels. The start layout shuffled.
inline std::vector<int> DrawAndPublish(Device& author) {
  using S = ScreenType;
  std::vector<int> shuffled;
  OpenMyLevels(author);
  if (::testing::Test::HasFatalFailure()) return shuffled;
  author.driver().Tap({0, author.player.sh->levelMan->myLevelsScroll->transform().position().y});  // the create card
  author.driver().Step(60);
  EXPECT_TRUE(author.Screen(S::LEVEL_EDITOR)->activeSelf());
  DrawThePicture(author.player, [&](engine::Vector2 at) {
    author.driver().Tap(at);
    author.driver().Step(20);
  });
  const LevelEditorManager& editor = Editor(author.player);
  EXPECT_EQ(editor.gd->shapeData[static_cast<std::size_t>(kBlueDot.row * editor.gd->column + kBlueDot.column)], 2)
      << "the second colour";
  EXPECT_EQ(editor.gd->lines.size(), 3u);

  author.player.TapButton(S::LEVEL_EDITOR, "Next Button", 1);
  SettleScreens(author);
  EXPECT_TRUE(author.player.board->isStartLayoutScreen);
  author.player.TapButton(S::GAME, "Shuffle Button", 30);
  shuffled = author.player.board->currentGameData->startLayout;
  EXPECT_NE(shuffled, author.player.board->currentGameData->shapeData);
  author.player.TapButton(S::GAME, "Start Layout Next Button", 1);
  SettleScreens(author);
  EXPECT_TRUE(author.player.board->isLevelEditorTestScreen);
  author.SolveBoard(false);
  EXPECT_TRUE(author.StepUntil([&] { return author.player.board->publishMiniPopup->object().activeSelf(); }, 10))
      << "the publish hint follows the solved test";

  author.player.TapButton(S::GAME, "Publish Button", 20);
  author.player.TapNamed(author.player.board->levelEditorWarningPopups[1], "OK Button", 1);
  EXPECT_TRUE(author.StepUntil([&] { return author.player.board->levelEditorWarningPopups[2]->activeSelf(); }))
      << "the publication succeeds";
  EXPECT_FALSE(author.profile().socialLoadingObj->activeSelf());
  author.player.TapNamed(author.player.board->levelEditorWarningPopups[2], "OK Button", 1);
  SettleScreens(author);
  EXPECT_TRUE(author.Screen(S::MY_LEVELS)->activeSelf());
  return shuffled;
}

}  // namespace lumevard::e2e_testing
