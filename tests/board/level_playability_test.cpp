/*
 * Tests the check that a level already read into a GameData can be shown on the board. Two
 * builders make sound levels, which must give an empty problem text; each refusal case spoils a
 * fresh diagonal level and expects the exact sentence for it. The last tests take the target and
 * start layout halves apart and go through CustomGameData, where a problem becomes a logged
 * message and a null level.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/custom_game_data.h"
#include "board/level_playability.h"
#include "support/case_name.h"
#include "support/log_capture.h"

namespace lumevard {
namespace {

// A diagonal 4x5 board: its last row keeps cells (3, 1) and (3, 3) aside.
GameData DiagonalLevel() {
  GameData level;
  level.id = "D9";
  level.orientation = 1;
  level.row = 4;
  level.column = 5;
  // Six cells are filled, so the dots number 1 to 6 although the codes go no higher than 3. In the
  // flat array a cell's index is row * 5 + column: (3, 1) is 16 and (3, 3) is 18, both 0 here.
  level.shapeData = {1, 0, 2, 0, 1,  //
                     0, 0, 0, 0, 0,  //
                     0, 0, 3, 0, 0,  //
                     1, 0, 0, 0, 1};
  // Each entry names two dots, not codes, and then the step. Steps 2 and 3 do not occur: a gap in
  // the steps is no problem.
  level.lines = {{1, 2, 0}, {2, 3, 1}, {4, 5, 4}, {5, 6, 4}};
  level.startLayout = {0, 1, 0, 2, 1,  //
                       0, 0, 0, 0, 0,  //
                       0, 3, 0, 0, 0,  //
                       1, 0, 0, 0, 1};
  return level;
}

// Leaves the orientation at its default, which must be linear for the 7x6 board to pass, as a
// diagonal one may not have 6 columns.
GameData LinearLevel(int rows, int columns) {
  GameData level;
  level.id = "L9";
  level.row = rows;
  level.column = columns;
  level.shapeData.assign(static_cast<std::size_t>(rows * columns), 0);
  level.shapeData.front() = 1;
  level.shapeData.back() = 2;
  level.lines = {{1, 2, 0}};
  level.startLayout = level.shapeData;
  std::swap(level.startLayout.front(), level.startLayout.back());
  return level;
}

TEST(LevelPlayabilityTest, AcceptsSoundLevelsUpToTheLargestBoards) {
  for (const GameData& level : {DiagonalLevel(), LinearLevel(3, 3), LinearLevel(7, 6)})
    EXPECT_EQ(FindPlayabilityProblem(level), "") << level.row << "x" << level.column;
  GameData largestDiagonal = LinearLevel(7, 5);
  // The last dot sits at index 34, cell (6, 4), which a diagonal board does not hold aside, so the
  // same data stays sound.
  largestDiagonal.orientation = 1;
  EXPECT_EQ(FindPlayabilityProblem(largestDiagonal), "");
}

struct Refusal {
  const char* what;
  std::function<void(GameData&)> spoil;
  const char* problem;
  friend void PrintTo(const Refusal& c, std::ostream* os) { *os << c.what; }
};

class LevelRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(LevelRefusalTest, NamesWhyTheBoardCouldNotShowTheLevel) {
  GameData level = DiagonalLevel();
  GetParam().spoil(level);
  EXPECT_EQ(FindPlayabilityProblem(level), GetParam().problem);
}

// Keeps both arrays as long as the new size asks, so the size is at fault and not a length. The
// ones also fill cells that a diagonal board holds aside; the size must therefore be reported
// first.
void Resize(GameData& level, int rows, int columns) {
  level.row = rows;
  level.column = columns;
  level.shapeData.assign(static_cast<std::size_t>(rows * columns), 1);
  level.startLayout = level.shapeData;
}

// The index in a case leads to the cell in its message: 5 is (1, 0), 18 is (3, 3). Where a case
// breaks a later rule too, the earlier one must speak: with no dot left, the lines still name dots
// up to 6, yet the missing dots are reported.
INSTANTIATE_TEST_SUITE_P(
    Refusals, LevelRefusalTest,
    ::testing::Values(
        Refusal{"orientation", [](GameData& l) { l.orientation = 2; },
                "orientation 2 is neither linear (0) nor diagonal (1)"},
        Refusal{"two rows", [](GameData& l) { Resize(l, 2, 5); },
                "a diagonal board of 2x5 cannot be laid out (rows 3 to 7; columns 3 to 6, or 3 or 5 on a diagonal board)"},
        Refusal{"eight rows", [](GameData& l) { Resize(l, 8, 5); },
                "a diagonal board of 8x5 cannot be laid out (rows 3 to 7; columns 3 to 6, or 3 or 5 on a diagonal board)"},
        Refusal{"even diagonal columns", [](GameData& l) { Resize(l, 4, 4); },
                "a diagonal board of 4x4 cannot be laid out (rows 3 to 7; columns 3 to 6, or 3 or 5 on a diagonal board)"},
        Refusal{"seven linear columns", [](GameData& l) { l.orientation = 0; Resize(l, 4, 7); },
                "a linear board of 4x7 cannot be laid out (rows 3 to 7; columns 3 to 6, or 3 or 5 on a diagonal board)"},
        Refusal{"shape too short", [](GameData& l) { l.shapeData.pop_back(); }, "the shape holds 19 cells, not 20"},
        Refusal{"code ten", [](GameData& l) { l.shapeData[2] = 10; },
                "the shape cell (0, 2) holds code 10, outside 0 to 9"},
        Refusal{"negative code", [](GameData& l) { l.shapeData[5] = -1; },
                "the shape cell (1, 0) holds code -1, outside 0 to 9"},
        Refusal{"dot held aside", [](GameData& l) { l.shapeData[18] = 2; },
                "the shape cell (3, 3) lies outside a diagonal board but holds code 2"},
        Refusal{"no dot", [](GameData& l) { l.shapeData.assign(20, 0); }, "the shape has no dot"},
        Refusal{"no line", [](GameData& l) { l.lines.clear(); }, "the shape has no line"},
        Refusal{"line from dot 0", [](GameData& l) { l.lines[1].lineFrom = 0; },
                "line 2 joins dots 0 and 3 but the shape has dots 1 to 6"},
        Refusal{"line past the last dot", [](GameData& l) { l.lines[3].lineTo = 7; },
                "line 4 joins dots 5 and 7 but the shape has dots 1 to 6"},
        Refusal{"step five", [](GameData& l) { l.lines[0].stateIndex = 5; },
                "line 1 is drawn in step 5, outside 0 to 4"},
        Refusal{"negative step", [](GameData& l) { l.lines[0].stateIndex = -1; },
                "line 1 is drawn in step -1, outside 0 to 4"},
        Refusal{"start missing", [](GameData& l) { l.startLayout.clear(); }, "the start layout holds 0 cells, not 20"},
        Refusal{"start code", [](GameData& l) { l.startLayout[0] = 11; },
                "the start layout cell (0, 0) holds code 11, outside 0 to 9"},
        Refusal{"start dot held aside", [](GameData& l) { l.startLayout[16] = 1; },
                "the start layout cell (3, 1) lies outside a diagonal board but holds code 1"}),
    testing_support::CaseName<Refusal>);

TEST(LevelPlayabilityTest, TheTargetCheckLeavesTheStartLayoutAlone) {
  GameData level = DiagonalLevel();
  // 0 cells where 20 are due: a fault for the start layout half alone.
  level.startLayout.clear();
  EXPECT_EQ(FindTargetProblem(level), "");
  EXPECT_NE(FindStartLayoutProblem(level), "");
}

TEST(LevelPlayabilityTest, APublishedShapeThatReadsButCannotBeShownIsRefusedWithOneMoreMessage) {
  testing_support::LogCapture log;
  // Both texts read without error, 81 digits for 9 * 9 cells, so the refusal comes from the
  // playability check. The second shape has a 1 at index 7, cell (2, 1); its start layout has 0
  // there, so the shape alone is at fault.
  EXPECT_EQ(CustomGameData::GenerateGameData("0|9x9|" + std::string(81, '1') + "|1_2:0|" + std::string(81, '1'), "77"),
            nullptr);
  EXPECT_EQ(CustomGameData::GenerateGameData("1|3x3|111111111|1_2:0|111111101", "78"), nullptr);
  // Comparing the whole list also proves that neither level logged a second message.
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                              "Level >77< refused: a linear board of 9x9 cannot be laid out (rows 3 to 7; columns 3 "
                              "to 6, or 3 or 5 on a diagonal board)!",
                              "Level >78< refused: the shape cell (2, 1) lies outside a diagonal board but holds code 1!",
                          }));
}

}  // namespace
}  // namespace lumevard
