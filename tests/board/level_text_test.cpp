/*
 * Tests the text form of a published level: orientation, rows x columns, shape, lines and start
 * layout, split by bars. CustomGameData gives no level when something fails; WeeklyGameData keeps
 * the level as far as it was read and tells by its playable flag whether it can still be shown.
 * Each bad text must log one message, and the two sound samples must write back unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/custom_game_data.h"
#include "board/level_text.h"
#include "board/weekly_game_data.h"
#include "support/case_name.h"
#include "support/log_capture.h"

namespace lumevard {
namespace {

using testing_support::LogCapture;

// Cells are one digit each, row by row: 010000101 puts dots at (0, 1), (2, 0) and (2, 2).
constexpr const char* kTutorial = "0|3x3|010000101|1_2:0,2_3:1,3_1:2|100110000";
constexpr const char* kDiagonal = "1|3x3|110000101|4_2:0,2_3:1,3_1:2,1_2:3|001111000";

// Nested vectors compare and print in gtest as they are, so the lines can be checked without an
// equality operator on their own type.
std::vector<std::vector<int>> LineTriples(const GameData& level) {
  std::vector<std::vector<int>> triples;
  for (const auto& line : level.lines) triples.push_back({line.lineFrom, line.lineTo, line.stateIndex});
  return triples;
}

TEST(LevelTextTest, TutorialTextReadsIntoItsRecordAndWritesBackTheSame) {
  const CustomGameData published("T1", kTutorial, "creator", "Ada", 1700000000000, 3, 1);
  ASSERT_NE(published.gameData, nullptr);
  const GameData& level = *published.gameData;
  EXPECT_EQ(level.id, "T1");
  EXPECT_EQ(level.orientation, 0);
  EXPECT_EQ(level.level, 0);
  EXPECT_EQ(level.row, 3);
  EXPECT_EQ(level.column, 3);
  EXPECT_EQ(level.shapeData, (std::vector<int>{0, 1, 0, 0, 0, 0, 1, 0, 1}));
  EXPECT_EQ(LineTriples(level), (std::vector<std::vector<int>>{{1, 2, 0}, {2, 3, 1}, {3, 1, 2}}));
  EXPECT_EQ(level.startLayout, (std::vector<int>{1, 0, 0, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(published.GameDataToString(), kTutorial);
  EXPECT_EQ(published.creatorName, "Ada");
  EXPECT_EQ(published.createDate, 1700000000000);
}

TEST(LevelTextTest, DiagonalExampleReadsAsADiagonalBoardWithFourDotsAndFourLines) {
  const auto level = CustomGameData::GenerateGameData(kDiagonal, "42");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->orientation, 1);
  EXPECT_EQ(level->id, "42");
  int dots = 0;
  // The comparison adds 1 for each filled cell and 0 for an empty one.
  for (int code : level->shapeData) dots += code > 0;
  EXPECT_EQ(dots, 4);
  EXPECT_EQ(level->lines.size(), 4u);
  EXPECT_EQ(WriteLevelText(*level), kDiagonal);
}

struct BadText {
  const char* what;
  const char* text;
  const char* message;
  friend void PrintTo(const BadText& c, std::ostream* os) { *os << c.what; }
};

class BadLevelTextTest : public ::testing::TestWithParam<BadText> {};

TEST_P(BadLevelTextTest, BothReadersLogOneFixedMessageTheCustomReaderGivesNothingTheWeeklyOneKeepsItsLevel) {
  const BadText& c = GetParam();
  {
    // The block ends this capture before the weekly reader runs, so each list holds the message of
    // one reader.
    LogCapture log;
    EXPECT_EQ(CustomGameData::GenerateGameData(c.text, "7"), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{c.message});
  }
  LogCapture log;
  const WeeklyGameData weekly("W1", c.text, "TH003", 1);
  ASSERT_NE(weekly.gameData, nullptr);
  EXPECT_EQ(weekly.gameData->id, "W1");
  EXPECT_EQ(log.Errors(), std::vector<std::string>{c.message});
}

// The first bad value ends the reading. The size splits at a small x: 3X3 has none, so all of it
// is taken for the rows and fails there, while a lone 3 gives good rows and fails at the columns.
// Missing fields count as empty: 0|3x3 has 0 shape cells for 9. A line entry without its colon
// passes both ends and fails at the step.
INSTANTIATE_TEST_SUITE_P(
    NineMessages, BadLevelTextTest,
    ::testing::Values(
        BadText{"orientation", "a|3x3|010000101|1_2:0|100110000", ">Orientation< data error occurred!"},
        BadText{"capital X", "0|3X3|010000101|1_2:0|100110000", ">Row< data error occurred!"},
        BadText{"no rows", "0|x3|010000101|1_2:0|100110000", ">Row< data error occurred!"},
        BadText{"no x", "0|3|010000101|1_2:0|100110000", ">Column< data error occurred!"},
        BadText{"bad columns", "0|3x+|010000101|1_2:0|100110000", ">Column< data error occurred!"},
        BadText{"shape short", "0|3x3|01000010|1_2:0|100110000", "Shape data length not matching!"},
        BadText{"shape long", "0|3x3|0100001010|1_2:0|100110000", "Shape data length not matching!"},
        BadText{"two fields", "0|3x3", "Shape data length not matching!"},
        BadText{"shape letter", "0|3x3|0100a0101|1_2:0|100110000", ">Shape Data< error occurred!"},
        BadText{"shape blank", "0|3x3|0100 0101|1_2:0|100110000", ">Shape Data< error occurred!"},
        BadText{"no lines", "0|3x3|010000101||100110000", ">Line< data error occurred!"},
        BadText{"line without underscore", "0|3x3|010000101|12:0|100110000", ">Line< data error occurred!"},
        BadText{"trailing comma", "0|3x3|010000101|1_2:0,|100110000", ">Line< data error occurred!"},
        BadText{"step not a number", "0|3x3|010000101|1_2:x|100110000", ">Line< state index error occurred!"},
        BadText{"line without colon", "0|3x3|010000101|1_2|100110000", ">Line< state index error occurred!"},
        BadText{"start short", "0|3x3|010000101|1_2:0|10011000", "Start Layout data length not matching!"},
        BadText{"start missing", "0|3x3|010000101|1_2:0", "Start Layout data length not matching!"},
        BadText{"start letter", "0|3x3|010000101|1_2:0|1001100x0", ">Start Layout< error occurred!"}),
    testing_support::CaseName<BadText>);

TEST(LevelTextTest, ACodeOfTwelveIsWrittenAsTwoCharactersAndFailsTheLengthCheckOnReading) {
  CustomGameData published;
  published.gameData = std::make_shared<GameData>();
  GameData& level = *published.gameData;
  level.row = 1;
  level.column = 3;
  // 12 takes two characters, so the shape is written 1201, 4 characters for 1 * 3 cells. With one
  // digit a cell, codes above 9 cannot make the round trip.
  level.shapeData = {12, 0, 1};
  level.lines = {{1, 2, 0}};
  level.startLayout = {0, 1, 12};
  const std::string text = published.GameDataToString();
  EXPECT_EQ(text, "0|1x3|1201|1_2:0|0112");

  LogCapture log;
  EXPECT_EQ(CustomGameData::GenerateGameData(text, "1"), nullptr);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Shape data length not matching!"});
}

TEST(LevelTextTest, ALevelWithoutLinesIsWrittenWithAnEmptyFieldThatTheReadersReject) {
  GameData level;
  level.row = 1;
  level.column = 2;
  level.shapeData = {1, 1};
  level.startLayout = {1, 1};
  EXPECT_EQ(WriteLevelText(level), "0|1x2|11||11");
  GameData back;
  // Writing does not refuse the level; the fault shows when the empty field is read.
  EXPECT_EQ(ReadLevelText(WriteLevelText(level), back), LevelTextError::LINE_DATA);
}

TEST(LevelTextTest, ARecordWithoutALevelWritesNothing) { EXPECT_EQ(CustomGameData().GameDataToString(), ""); }

TEST(WeeklyGameDataTest, AFailedReadKeepsWhatWasReadBeforeTheFailingValue) {
  LogCapture log;
  // The entry 2_3x fails at its second end. Its first end is already stored, so {2, 0, 0} stays,
  // and the start layout is not reached.
  const WeeklyGameData badLine("W2", "0|3x3|010000101|1_2:0,2_3x|100110000", "TH002", 5);
  const GameData& atLine = *badLine.gameData;
  EXPECT_EQ(atLine.shapeData, (std::vector<int>{0, 1, 0, 0, 0, 0, 1, 0, 1}));
  EXPECT_EQ(LineTriples(atLine), (std::vector<std::vector<int>>{{1, 2, 0}, {2, 0, 0}}))
      << "the failing entry keeps its first end, nothing follows it";
  EXPECT_TRUE(atLine.startLayout.empty());
  EXPECT_FALSE(badLine.playable);

  // The letter is at index 4. The shape still has its nine cells, but the 1s at 6 and 8 are not
  // taken over and show as 0.
  const WeeklyGameData badCell("W3", "1|3x3|0100a0101|1_2:0|100110000", "TH002", 5);
  const GameData& atCell = *badCell.gameData;
  EXPECT_EQ(atCell.orientation, 1);
  EXPECT_EQ(atCell.row, 3);
  EXPECT_EQ(atCell.shapeData, (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0, 0})) << "zeros from the bad cell on";
  EXPECT_TRUE(atCell.lines.empty());

  // The rows are stored before the columns fail, so 3 stays beside 0 columns and no cell is made.
  const WeeklyGameData badColumns("W4", "0|3xy|010000101|1_2:0|100110000", "TH002", 5);
  EXPECT_EQ(badColumns.gameData->row, 3);
  EXPECT_EQ(badColumns.gameData->column, 0);
  EXPECT_TRUE(badColumns.gameData->shapeData.empty());
}

TEST(WeeklyGameDataTest, PlaysWhenOnlyItsStartLayoutIsBadAndNotWhenItsShapeCannotBeShown) {
  LogCapture log;
  EXPECT_TRUE(WeeklyGameData("W5", kTutorial, "TH002", 5).playable);
  // Four characters for nine cells: the message is logged, but a sound target is enough for a
  // weekly level to be playable.
  EXPECT_TRUE(WeeklyGameData("W6", "0|3x3|010000101|1_2:0|1001", "TH002", 5).playable);
  EXPECT_EQ(log.Errors().size(), 1u) << "only the start layout message";

  // The text itself reads without error; it is the playability check that refuses dot 9 on a shape
  // of three dots.
  WeeklyGameData crafted("W7", "0|3x3|010000101|1_9:0|100110000", "TH002", 5);
  EXPECT_FALSE(crafted.playable);
  ASSERT_NE(crafted.gameData, nullptr);
  EXPECT_EQ(log.Errors().back(), "Level >W7< refused: line 1 joins dots 1 and 9 but the shape has dots 1 to 3!");

  // Called on the record just refused: neither its old lines nor its flag may carry over.
  EXPECT_TRUE(crafted.GenerateGameData(kDiagonal)) << "reading again starts from a fresh level";
  EXPECT_TRUE(crafted.playable);
}

}  // namespace
}  // namespace lumevard
