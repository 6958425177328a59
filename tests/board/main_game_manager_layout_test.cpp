/*
 * Opens levels of chosen kinds and sizes and checks what the board builds from them: the padded
 * grid, its scale and mask, the frame, the pooled objects, the theme's pictures and the refusal of
 * levels that cannot be shown. One helper makes a nearly full level and another tallies cells, and
 * the tests compare the scene with numbers worked out by hand. Scene cells use grid coordinates
 * that begin at the ghost ring, so level cell (r, c) stands at (r + 1, c + 1). Several tests open
 * one level after another in the same scene, because pools and the last good board carry over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board_scene.h"
#include "engine/collider.h"
#include "engine/line_renderer.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "support/log_capture.h"

namespace lumevard::board_test {
namespace {

// A level of the given kind and size whose every cell holds a dot of code 1 but one empty cell,
// with one line: enough for every board the layout knows.
std::shared_ptr<GameData> Filled(int orientation, int rows, int columns) {
  auto level = std::make_shared<GameData>();
  level->id = "F";
  level->orientation = orientation;
  level->row = rows;
  level->column = columns;
  level->shapeData.assign(static_cast<std::size_t>(rows * columns), 1);
  // Columns count from 0 here, so an odd b is an even column of the padded grid, one of those a
  // diagonal board lowers. For 3x3 this empties index 2 * 3 + 1 = 7; for 5x5 it empties 21 and 23.
  for (int b = 1; orientation == 1 && b < columns; b += 2)
    level->shapeData[static_cast<std::size_t>((rows - 1) * columns + b)] = 0;  // held aside
  level->shapeData[0] = 0;
  level->lines = {{1, 2, 0}};
  // Copied last, so the start layout has the same empty cells as the target.
  level->startLayout = level->shapeData;
  return level;
}

// Ghosts and colliders are counted among the active cells, so active + hidden gives the whole
// grid. In the cases below ghosts + colliders equals active: a collider is on for the active cells
// that are not ghosts.
struct CellCounts {
  int active = 0, ghosts = 0, hidden = 0, colliders = 0;
};

CellCounts Count(const BoardScene& s) {
  CellCounts counts;
  // Bounded by the board's current grid and not by the pool, which can hold spare cells from a
  // larger level.
  for (int k = 0; k < s.board->row * s.board->column; ++k) {
    const CircleElement* cell = s.board->circleObjs[static_cast<std::size_t>(k)];
    if (!cell->object().activeSelf()) {
      ++counts.hidden;
      continue;
    }
    ++counts.active;
    if (cell->isOffScreen) ++counts.ghosts;
    if (cell->GetComponent<engine::Collider>()->enabled()) ++counts.colliders;
  }
  return counts;
}

TEST(BoardLayoutScene, LaysOutTheGridWithItsGhostRingAndHiddenCells) {
  // Linear 3x3 pads to 5x5 = 25 cells: 9 of the level and 16 in the ring. Diagonal 3x3 hides the
  // bottom cell of grid columns 0, 2 and 4, which leaves 22. The ring loses those three and gains
  // the lowest level cell of column 2, so there are 16 - 3 + 1 = 14 ghosts, and 9 - 1 = 8 cells
  // keep a collider.
  struct Case {
    int orientation, rows, columns;
    int active, ghosts, hidden, colliders;
  } cases[] = {
      {0, 3, 3, 25, 16, 0, 9},  {0, 7, 6, 72, 30, 0, 42},  {0, 4, 5, 42, 22, 0, 20},
      {1, 3, 3, 22, 14, 3, 8},  {1, 5, 5, 45, 22, 4, 23},  {1, 7, 5, 59, 26, 4, 33},
  };
  for (const Case& c : cases) {
    BoardScene s({Filled(c.orientation, c.rows, c.columns)});
    s.Start();
    ASSERT_TRUE(s.Open(0));
    const CellCounts counts = Count(s);
    const std::string name = (c.orientation ? "diagonal " : "linear ") + std::to_string(c.rows) + "x" +
                             std::to_string(c.columns);
    EXPECT_EQ(s.board->row, c.rows + 2) << name;
    EXPECT_EQ(s.board->column, c.columns + 2) << name;
    EXPECT_EQ(counts.active, c.active) << name;
    EXPECT_EQ(s.board->activeCircleCount, c.active) << name;
    EXPECT_EQ(counts.ghosts, c.ghosts) << name;
    EXPECT_EQ(counts.hidden, c.hidden) << name;
    EXPECT_EQ(counts.colliders, c.colliders) << name;
  }
}

TEST(BoardLayoutScene, DiagonalBoardLowersItsEvenColumnsAndHoldsTheirLastCellAside) {
  BoardScene s({Filled(1, 3, 3)});
  s.Start();
  ASSERT_TRUE(s.Open(0));
  // With row 4 hidden in the lowered columns, row 3 becomes their bottom ghost. In column 2 that
  // is a level cell, which is why the level data keeps it empty; in columns 0 and 4 it belongs to
  // the side ring anyway.
  for (int c : {0, 2, 4}) {
    EXPECT_FALSE(s.Cell(4, c)->object().activeSelf()) << c;
    EXPECT_TRUE(s.Cell(3, c)->isOffScreen) << c;
  }
  const float pitch = s.board->moveLimitY;
  EXPECT_NEAR(s.CellWorld(1, 1).y - s.CellWorld(1, 2).y, pitch / 2, 1e-4f) << "even columns stand half a cell lower";
  // The slope of one diagonal step: one column across and half a pitch up or down. Equal pitches
  // both ways would give atan(0.5), about 26.57 degrees.
  EXPECT_NEAR(s.board->directionAngle, std::atan2(pitch / 2, s.board->moveLimitX) * 180 / 3.14159265f, 0.01f);
  EXPECT_NEAR(s.board->moveLimitDiagonalX, s.board->moveLimitX, 1e-4f);
  EXPECT_NEAR(s.board->moveLimitDiagonalY, pitch / 2, 1e-4f);
}

TEST(BoardLayoutScene, ScalesTheBoardToTheScreenAndCentresIt) {
  // A cell's pitch is 176 before scaling, and the factor 0.01 leads to world units. In the first
  // case the scale is 576 / 992 = 0.5806, so one step is about 1.02 world units and the five
  // columns together are about 5.11 wide.
  struct Case {
    int width, height;
    int rows, columns;
    float scale;
  } cases[] = {
      {720, 1280, 5, 5, 576.f / 992},    // 9:16: the width decides
      {720, 1280, 7, 3, 800.f / 1344},   // a tall board: the height decides
      {960, 1280, 3, 3, 1},              // room to spare: never above 1
      {600, 1300, 5, 6, 473.f / 1168},   // a narrow phone
  };
  for (const Case& c : cases) {
    BoardScene s({Filled(0, c.rows, c.columns)}, c.width, c.height);
    s.Start();
    ASSERT_TRUE(s.Open(0));
    const float scale = s.board->circleContainer->transform().localScale.x;
    EXPECT_NEAR(scale, c.scale, 1e-4f) << c.width << "x" << c.height;
    EXPECT_NEAR(s.board->moveLimitX, 176 * c.scale * 0.01f, 1e-5f);
    // The level's area is centred on the screen and inside it; the mask covers exactly it.
    const engine::Rect mask = s.board->spriteMask->worldBounds();
    EXPECT_NEAR(mask.x + mask.width / 2, 0, 1e-4f);
    EXPECT_NEAR(mask.y + mask.height / 2, 0, 1e-4f);
    // Counts the level's own rows and columns, so the ghost ring lies outside the mask.
    EXPECT_NEAR(mask.width, 176 * c.columns * c.scale * 0.01f, 1e-3f);
    EXPECT_NEAR(mask.height, 176 * c.rows * c.scale * 0.01f, 1e-3f);
    const engine::Vector2 topLeft = s.CellWorld(1, 1), bottomRight = s.CellWorld(c.rows, c.columns);
    EXPECT_GT(topLeft.x, mask.x);
    EXPECT_LT(bottomRight.x, mask.xMax());
    EXPECT_LE(mask.width, s.driver.view().worldWidth());
  }
}

TEST(BoardLayoutScene, PoolsKeepEveryElementAndNameTheSpareOnesUnused) {
  // The largest level is opened first: 5x5 pads to 7x7 = 49 cells and fills the pools, so the
  // smaller levels after it have spares left over.
  auto large = Filled(1, 5, 5);
  large->lines.assign(12, {1, 2, 0});
  BoardScene s({large, Filled(1, 3, 3), Filled(0, 3, 3)});
  s.Start();
  ASSERT_TRUE(s.Open(0));
  EXPECT_EQ(s.board->circleObjs.size(), 49u);
  EXPECT_EQ(s.board->diagonalFramePieces.size(), 4u);
  EXPECT_EQ(s.board->silhouetteLines.size(), 12u);
  const std::size_t dots = s.board->silhouetteShapes.size();

  ASSERT_TRUE(s.Open(1));
  EXPECT_EQ(s.board->circleObjs.size(), 49u) << "the pool never shrinks";
  // A 3x3 level uses 5x5 = 25 pool entries, 0 to 24, in row order. Entry 24 is row 4, column 4. A
  // diagonal board hides it, yet it keeps its cell name, because it belongs to the grid and is not
  // a spare.
  for (std::size_t k = 25; k < 49; ++k) {
    EXPECT_EQ(s.board->circleObjs[k]->object().name, "Unused") << k;
    EXPECT_FALSE(s.board->circleObjs[k]->object().activeSelf()) << k;
  }
  EXPECT_EQ(s.board->circleObjs[24]->object().name, "Circle 4_4");
  for (std::size_t k = 2; k < 4; ++k) EXPECT_EQ(s.board->diagonalFramePieces[k]->object().name, "Unused");
  EXPECT_EQ(s.board->diagonalFramePieces[1]->object().name, "Frame 1");
  EXPECT_EQ(s.board->silhouetteLines.size(), 12u);
  for (std::size_t k = 1; k < 12; ++k) EXPECT_EQ(s.board->silhouetteLines[k]->object().name, "Unused") << k;
  EXPECT_EQ(s.board->silhouetteShapes.size(), dots);
  // Seven dots are in use: nine cells less the empty corner and the one held aside. Entry 6 is
  // therefore the last named one.
  EXPECT_EQ(s.board->silhouetteShapes[6]->name, "Silhouette Circle 7");
  EXPECT_EQ(s.board->silhouetteShapes[7]->name, "Unused");

  ASSERT_TRUE(s.Open(2));
  // A linear level that follows a diagonal one has to switch the other kind's frame off as well as
  // its own on, or both would show.
  EXPECT_FALSE(s.board->diagonalFrameContainer->object().activeSelf());
  EXPECT_TRUE(s.board->linearFrame->object().activeSelf());
  EXPECT_NEAR(s.board->linearFrame->size.x, s.board->spriteMask->worldBounds().width, 1e-4f);
}

TEST(BoardLayoutScene, DrawsTheBoardInTheLevelsTheme) {
  // Start and target are the same here, so shapeData gives the codes on screen. The middle row of
  // zeros brings in the picture and shadow of an empty cell.
  auto level = Level("0|3x3|123000456|1_2:0|123000456");
  BoardScene s({level});
  s.Start();
  const int theme = 4;
  ASSERT_TRUE(s.Open(0, theme));
  const ThemeContainer::ThemePreset& preset = s.themes->themeContainer->themePresets[theme];
  for (int k = 0; k < 9; ++k) {
    const int code = level->shapeData[static_cast<std::size_t>(k)];
    // Adds one each way for the ghost ring: k = 4, the middle of the level, is grid cell (2, 2).
    const CircleElement* cell = s.Cell(k / 3 + 1, k % 3 + 1);
    EXPECT_EQ(cell->colorCode, code);
    EXPECT_EQ(cell->sr->color, preset.circleColors[static_cast<std::size_t>(code)]) << k;
    EXPECT_EQ(cell->sr->sprite, preset.circleSprites[static_cast<std::size_t>(code)]) << k;
    EXPECT_TRUE(cell->shadowRen->object().activeSelf()) << "empty cells cast a shadow too: " << k;
    EXPECT_FLOAT_EQ(cell->shadowRen->transform().localScale.x, code > 0 ? 1 : preset.emptyCellShadowScale) << k;
  }
  // This cell shows code 1 with a full-size shadow. Changing it to code 0 has to shrink the shadow
  // in the same call, without the level being built again.
  CircleElement* emptied = s.Cell(1, 1);
  emptied->SetColorAndColorCode(0, preset.circleColors[0], preset.circleSprites[0]);
  EXPECT_LT(emptied->shadowRen->transform().localScale.x, 1) << "the shadow follows the cell's picture";
  for (const engine::SpriteRenderer* panel : s.board->frameSides) EXPECT_EQ(panel->color, preset.outsidePanelsColor);
  EXPECT_EQ(s.board->gameplayBackground->sprite, preset.backgroundSprite);
  EXPECT_EQ(s.board->linearFrame->sprite, preset.linearFrameSprite);

  // -1: the player's current theme.
  s.themes->SetTheme("TH006");
  ASSERT_TRUE(s.Open(0));
  EXPECT_EQ(s.board->currentThemeIndex, 5);
  EXPECT_EQ(s.Cell(1, 1)->sr->color, s.themes->themeContainer->themePresets[5].circleColors[1]);
}

TEST(BoardLayoutScene, TheFrameMeetsThePanelsRoundItSoOnlyItsRoundedWindowShows) {
  BoardScene s({Filled(0, 3, 3), Filled(1, 3, 3)});
  s.Start();
  const int themes = static_cast<int>(s.themes->themeContainer->themePresets.size());
  for (int level = 0; level < 2; ++level) {
    for (int theme = 0; theme < themes; ++theme) {
      ASSERT_TRUE(s.Open(level, theme));
      s.driver.Step();
      const engine::Rect board = s.board->spriteMask->worldBounds();
      // The world size of one screen pixel. As y grows upward, the first sample lies 2 pixels
      // inside the mask's top-left corner and the second 3 pixels outside it. Equal colours there
      // mean that the frame's rounded corner runs into the panels without a visible seam.
      const float pixel = s.driver.view().worldHeight() / static_cast<float>(s.driver.view().screenHeight);
      const engine::Color corner = s.driver.PixelAtWorld({board.x + 2 * pixel, board.yMax() - 2 * pixel});
      const engine::Color outside = s.driver.PixelAtWorld({board.x - 3 * pixel, board.yMax() + 3 * pixel});
      SCOPED_TRACE("level " + std::to_string(level) + ", theme " + std::to_string(theme));
      EXPECT_NEAR(corner.r, outside.r, 0.02f);
      EXPECT_NEAR(corner.g, outside.g, 0.02f);
      EXPECT_NEAR(corner.b, outside.b, 0.02f);
    }
  }
}

TEST(BoardLayoutScene, RefusesALevelItCannotShowAndKeepsTheBoard) {
  auto good = Level("0|3x3|010000101|1_2:0,2_3:1|100110000", "good");
  auto noLines = Level("0|3x3|010000101||100110000", "no lines");
  auto halfRead = std::make_shared<GameData>();  // what a bad weekly text leaves
  halfRead->id = "half";
  halfRead->orientation = 1;
  halfRead->row = 3;
  halfRead->column = 3;
  BoardScene s({good, noLines, halfRead});
  s.Start();
  ASSERT_TRUE(s.Open(0));
  const std::vector<int> before = s.LevelCodes();
  // Level 1 has no lines, level 2 has a size but no cell data, and 3 is past the end of the three
  // levels.
  for (int level : {1, 2, 3}) {
    // A new capture for each level starts empty, so exactly one error can be asked for each time.
    testing_support::LogCapture log;
    EXPECT_FALSE(s.Open(level)) << level;
    ASSERT_EQ(log.Errors().size(), 1u) << level;
    EXPECT_NE(log.Errors()[0].find("refused"), std::string::npos) << log.Errors()[0];
    // Both the level pointer and the shown codes are compared, as a refusal must leave neither
    // half changed.
    EXPECT_EQ(s.board->currentGameData, good);
    EXPECT_EQ(s.LevelCodes(), before);
  }
  // Kinds that bring no level of their own are refused the same way.
  s.board->SetIsExploreLevel(true);
  testing_support::LogCapture log;
  EXPECT_FALSE(s.board->GenerateLevel(0, false, false));
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace lumevard::board_test
