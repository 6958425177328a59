/*
 * Runs the whole game scene through BoardScene and checks the game screen as the player would see
 * it. One test compares sprite rectangles in world units over several screen shapes; the other
 * opens a normal, a weekly and a tutorial board in turn on one scene and checks which parts show.
 * The board's mode flags must be set before the level is generated, as the panels are arranged
 * then.
 */
#include <gtest/gtest.h>

#include "board_scene.h"
#include "engine/collider.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"

namespace lumevard::board_test {
namespace {

// Where a sprite lies on the screen, in world units.
engine::Rect WorldBox(const engine::Object& object) {
  // The object must have a sprite renderer. Its local bounds are scaled and moved but not rotated,
  // so the box holds only for upright sprites with positive scale.
  const auto* sr = object.GetComponent<engine::SpriteRenderer>();
  const engine::Rect local = sr->localBounds();
  const engine::Vector3 scale = object.transform().lossyScale();
  const engine::Vector3 at = object.transform().position();
  return {at.x + local.x * scale.x, at.y + local.y * scale.y, local.width * scale.x, local.height * scale.y};
}

// The comparisons are strict, so boxes that merely share an edge do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Edges may coincide here, so a part flush with the screen's border still counts as inside.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.x >= outer.x && inner.xMax() <= outer.xMax() && inner.y >= outer.y && inner.yMax() <= outer.yMax();
}

TEST(GameScreenBuilder, BarsAndBoardFitTheScreenAtEveryAspect) {
  // Both boards have the full seven rows, one linear with 42 cells and one diagonal with 35. Just
  // the first and last cells differ from an otherwise empty field, which is enough to span the
  // layout.
  const char* tallest[] = {"0|7x6|" "100000000000000000000000000000000000000001|1_2:0|"
                           "100000000000000000000000000000000000000001",
                           "1|7x5|" "10000000000000000000000000000000001|1_2:0|"
                           "10000000000000000000000000000000001"};
  // The width-to-height ratios run from about 0.39 (500x1280) to 0.84 (1080x1280), so both narrow
  // screens and nearly square ones are covered.
  for (auto [width, height] : {std::pair{720, 1280}, std::pair{600, 1300}, std::pair{500, 1280},
                               std::pair{960, 1280}, std::pair{1080, 1280}}) {
    for (const char* text : tallest) {
      BoardScene s({Level(text)}, width, height);
      s.Start();
      s.settings->playmode = 1;  // the clock and the moves show
      ASSERT_TRUE(s.Open(0));
      const std::string name = std::to_string(width) + "x" + std::to_string(height) + " " + text[0];
      const engine::CameraView view = s.driver.view();
      // World coordinates have their origin at the middle of the view, hence the negative half
      // sizes.
      const engine::Rect screen{-view.worldWidth() / 2, -view.worldHeight() / 2, view.worldWidth(), view.worldHeight()};

      const engine::Rect timePanel = WorldBox(s.board->gameTimePanel->object());
      const engine::Rect movePanel = WorldBox(s.board->gameMovePanel->object());
      const engine::Rect joker = WorldBox(s.board->swapButtonSR->object());
      const engine::Rect back = WorldBox(*s.board->backButton);
      const engine::Rect restart = WorldBox(*s.board->restartButton);
      for (const engine::Rect& part : {timePanel, movePanel, joker, back, restart})
        EXPECT_TRUE(Inside(part, screen)) << name;
      EXPECT_FALSE(Overlap(timePanel, movePanel)) << name;
      EXPECT_FALSE(Overlap(movePanel, joker)) << name;
      EXPECT_FALSE(Overlap(back, restart)) << name;

      // The board stands centred between the bars.
      const engine::Rect board = s.board->spriteMask->worldBounds();
      EXPECT_NEAR(board.x + board.width / 2, 0, 1e-4f) << name;
      EXPECT_NEAR(board.y + board.height / 2, 0, 1e-4f) << name;
      EXPECT_TRUE(Inside(board, screen)) << name;
      for (const engine::Rect& part : {timePanel, movePanel, joker, back, restart})
        EXPECT_FALSE(Overlap(part, board)) << name;
    }
  }
}

TEST(GameScreenBuilder, ShowsThePanelsAndButtonsOfEachKindOfLevel) {
  const char* text = "0|3x3|010000101|1_2:0,2_3:1|100110000";
  // The profile is needed because the weekly level is stored in it further down; without one the
  // scene has no UserManager.
  BoardScene s({Level(text), Level(text)}, 720, 1280, /*withProfile=*/true);
  s.Start();
  s.settings->playmode = 1;
  ASSERT_TRUE(s.Open(1));
  EXPECT_TRUE(s.board->timeAndMoveParent->activeSelf());
  EXPECT_TRUE(s.board->gameMovePanel->object().activeSelf());
  EXPECT_TRUE(s.board->backButton->activeSelf());
  EXPECT_FALSE(s.board->weeklybackButton->activeSelf());
  EXPECT_TRUE(s.board->gameLevelText->object().activeSelf());
  // Levels are opened by index but shown from one, so index 1 reads "2".
  EXPECT_EQ(s.board->gameLevelText->text, "2");
  EXPECT_FALSE(s.board->crownIconObj->activeSelf());
  EXPECT_TRUE(s.input->allowInput);

  // The weekly level shows its crown and its clock in the place of the moves.
  s.profile->weeklyGameData = std::make_shared<WeeklyGameData>("W1", text, "TH002", 0);
  // The weekly flag decides where GenerateLevel takes its board from and which panels it shows, so
  // it comes before the call.
  s.board->SetIsWeeklyLevel(true);
  s.board->SetPromoTheme(-1, true);
  ASSERT_TRUE(s.board->GenerateLevel(0, false, false));
  EXPECT_TRUE(s.board->crownIconObj->activeSelf());
  EXPECT_FALSE(s.board->gameMovePanel->object().activeSelf());
  EXPECT_EQ(s.board->gameTimePanel->localPosition, s.board->gameMovePanelPos);
  EXPECT_TRUE(s.board->weeklybackButton->activeSelf());
  EXPECT_FALSE(s.board->backButton->activeSelf());
  EXPECT_FALSE(s.board->gameLevelText->object().activeSelf());

  // A tutorial board: no buttons, no extensions of the joker button, input left to its pages.
  s.board->SetIsWeeklyLevel(false);
  // The last argument asks for a tutorial board, and the index then picks the tutorial: both
  // levels given to the scene are linear, yet the board that opens is diagonal.
  ASSERT_TRUE(s.board->GenerateLevel(1, false, true));
  EXPECT_FALSE(s.board->timeAndMoveParent->activeSelf());
  EXPECT_FALSE(s.board->restartButton->activeSelf());
  EXPECT_FALSE(s.board->jokerButtonExtentions->activeSelf());
  EXPECT_TRUE(s.board->jokerButtonExtentions->parent()->activeSelf());
  EXPECT_TRUE(s.board->tutorialParent->object().activeSelf());
  EXPECT_FALSE(s.input->allowInput);
  EXPECT_TRUE(s.board->isDiagonal);
  // Grid rows and columns 1 to 3 are the level's own cells inside the ring. Their colliders stay
  // off, so a touch cannot catch a cell before a tutorial page enables it.
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c)
      EXPECT_FALSE(s.Cell(r, c)->GetComponent<engine::Collider>()->enabled()) << r << "," << c;
}

}  // namespace
}  // namespace lumevard::board_test
