/*
 * Checks the authoring board's geometry and the line preview's timing without a window. Levels
 * written as text are drawn on a board, whose positions, names and hits are then read back, while
 * the preview is advanced by hand. Several tests redraw the same board, because what an earlier
 * level leaves behind is part of what they check.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/level_text.h"
#include "editors/authoring/board_drawing.h"
#include "editors/authoring/line_preview.h"

namespace lumevard {
namespace {

GameData Level(const std::string& text) {
  GameData level;
  EXPECT_EQ(ReadLevelText(text, level), LevelTextError::NONE) << text;
  return level;
}

constexpr float kTall = 450.f / 800.f;

TEST(BoardDrawingTest, ADiagonalBoardLowersItsOddColumnsAndHidesTheirLastCell) {
  BoardDrawing board;
  board.Redraw(Level("1|5x5|1000000000000000000000001|1_2:0|0100000000000000000000001"), kTall);
  const auto cell = [&](int i, int j) { return board.circleObjs[static_cast<std::size_t>(i * 5 + j)]; };
  for (int j = 0; j < 5; ++j) EXPECT_EQ(cell(4, j).shown, j % 2 == 0) << j;
  // Half the pitch in pixels, times 0.01 to turn it into board units.
  EXPECT_FLOAT_EQ(cell(0, 0).position.y - cell(0, 1).position.y, BoardDrawing::kPitchPixels / 2 * 0.01f);
  EXPECT_FLOAT_EQ(cell(0, 1).position.y, cell(0, 3).position.y);
  EXPECT_FLOAT_EQ(cell(2, 2).position.x, 0);
}

TEST(BoardDrawingTest, ASmallerLevelLeavesSparesAndASmallBoardIsNotBlownUp) {
  BoardDrawing board;
  board.Redraw(Level("0|5x5|1100000000000000000000000|1_2:0|0110000000000000000000000"), kTall);
  board.Redraw(Level("0|4x4|1100000000000000|1_2:0|0110000000000000"), 4.f);
  // The board keeps the 25 circles of the 5x5 level; the 4x4 one uses 0 to 15 and the rest are
  // spares. Index 5 takes a new name with the new width: 5 = 1 * 4 + 1, where five columns would
  // make it 1_0.
  ASSERT_EQ(board.circleObjs.size(), 25u);
  for (std::size_t i = 16; i < 25; ++i) {
    EXPECT_FALSE(board.circleObjs[i].shown);
    EXPECT_EQ(board.circleObjs[i].name, "Unused");
  }
  EXPECT_EQ(board.circleObjs[5].name, "Circle 1_1");
  board.Redraw(Level("0|3x3|110000000|1_2:0|011000000"), 4.f);
  EXPECT_FLOAT_EQ(board.containerScale, 1.2f);
}

TEST(BoardDrawingTest, ALineDrawnRightToLeftTurnsHalfwayAndStartsAtItsRightDot) {
  BoardDrawing board;
  board.Redraw(Level("0|3x3|101000000|2_1:3|011000000"), kTall);
  ASSERT_EQ(board.silhouetteLineCount, 1);
  const BoardLine& line = board.silhouetteLines[0];
  EXPECT_FLOAT_EQ(line.angle, 180);
  EXPECT_GT(line.aLabelPosition.x, line.bLabelPosition.x);
  // The line runs from dot 2, on the right, to dot 1, so 0.35 along it from the start means a
  // smaller x.
  EXPECT_FLOAT_EQ(line.aLabelPosition.x, line.start.x - 0.35f);
  EXPECT_EQ(line.stepLabel, "3");
  board.OnVisibilityChanged(false);
  EXPECT_FALSE(board.silhouetteLines[0].labelsShown);
  board.Redraw(Level("0|3x3|101000000|2_1:3|011000000"), kTall);
  EXPECT_TRUE(board.silhouetteLines[0].labelsShown) << "a redraw shows the labels again";
}

TEST(BoardDrawingTest, APointFindsTheCellOverItsSilhouetteDotOverTheLine) {
  BoardDrawing board;
  board.Redraw(Level("0|3x3|110000000|1_2:0|011000000"), kTall);
  const float s = board.containerScale;
  const engine::Vector2 dot = board.silhouetteShapes[0].position * s;
  const auto kinds = [&](engine::Vector2 p) {
    std::string text;
    for (const ShapeElement& e : board.HitTest(p)) text += std::to_string(static_cast<int>(e.shapeType));
    return text;
  };
  // Hits come topmost first: 2 is the cell, 0 the silhouette dot, 1 the line that starts there.
  // Points are in scaled coordinates, hence the factor `s`.
  EXPECT_EQ(kinds(dot), "201");
  EXPECT_EQ(kinds(dot + engine::Vector2{0, 0.55f * s}), "0") << "the silhouette dot reaches further";
  EXPECT_EQ(kinds(board.silhouetteLines[0].object.position * s), "1");
  EXPECT_EQ(kinds({0, 5}), "");
}

TEST(LinePreviewTest, PlaysEveryStepUpToTheLargestOneAndEnds) {
  LinePreview preview(engine::Curve::Linear(0, 0, 1, 1));
  preview.Play({0, 2});
  preview.Advance(0.2f);
  EXPECT_NEAR(preview.masks()[0], 0.5f, 1e-4);
  EXPECT_EQ(preview.masks()[1], 0);
  preview.Advance(0.2f);  // step 0 done
  // Steps run from 0 to the largest, 2, at 0.4 seconds apiece even when no line uses them: 1.2
  // seconds in total, the sum of the advances here.
  preview.Advance(0.4f);  // step 1 has no lines and only waits
  EXPECT_TRUE(preview.running());
  EXPECT_EQ(preview.masks()[1], 0);
  preview.Advance(0.2f);
  EXPECT_NEAR(preview.masks()[1], 0.5f, 1e-4);
  preview.Advance(0.2f);
  EXPECT_FALSE(preview.running());
  EXPECT_EQ(preview.masks(), (std::vector<float>{1, 1}));

  preview.Play({});
  EXPECT_FALSE(preview.running()) << "nothing to play";
}

}  // namespace
}  // namespace lumevard
