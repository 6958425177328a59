/*
 * Tests reading a level list, one record a line with seven fields split by bars, from text and
 * from disk, and writing it back. Reading is all or nothing: the result carries either the levels
 * in order or an error text and no levels. Broken lists are checked against the exact message,
 * built from the name passed in and, where a record is at fault, its number counted from 1.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "board/level_list_file.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace lumevard {
namespace {

// Fields in order: id, orientation, level number, rows x columns, shape, lines, start layout. The
// line entry 1_2:0 joins dots 1 and 2 in step 0.
constexpr const char* kMakersExample =
    "L07|0|7|3x3|102030000|1_2:0,2_3:1|300200001\n"
    "D02 D2|1|2|4x3|101020000000|1_3:0,2_3:0|010100000002";

TEST(LevelListFileTest, ReadsTheMakersExampleInOrder) {
  const LevelListReading reading = ReadLevelList(kMakersExample, "game.txt");
  // A failed read leaves the list empty, so these asserts must end the test before levels[0] is
  // followed.
  ASSERT_EQ(reading.error, "");
  ASSERT_EQ(reading.levels.size(), 2u);
  const GameData& linear = *reading.levels[0];
  EXPECT_EQ(linear.id, "L07");
  EXPECT_EQ(linear.orientation, 0);
  EXPECT_EQ(linear.level, 7);
  EXPECT_EQ(linear.shapeData, (std::vector<int>{1, 0, 2, 0, 3, 0, 0, 0, 0}));
  EXPECT_EQ(linear.lines.size(), 2u);
  EXPECT_EQ(linear.startLayout, (std::vector<int>{3, 0, 0, 2, 0, 0, 0, 0, 1}));
  const GameData& diagonal = *reading.levels[1];
  EXPECT_EQ(diagonal.id, "D02 D2") << "ids are taken verbatim";
  EXPECT_EQ(diagonal.orientation, 1);
  EXPECT_EQ(diagonal.level, 2);
  EXPECT_EQ(diagonal.row, 4);
  EXPECT_EQ(diagonal.column, 3);
}

TEST(LevelListFileTest, AFinalLineFeedIsNoRecord) {
  EXPECT_EQ(ReadLevelList(std::string(kMakersExample) + "\n", "game.txt").levels.size(), 2u);
}

struct BrokenList {
  const char* what;
  std::string text;
  std::string error;
  // gtest finds this by argument lookup and prints the short name for a failing case instead of
  // the bytes of the struct.
  friend void PrintTo(const BrokenList& c, std::ostream* os) { *os << c.what; }
};

class BrokenLevelListTest : public ::testing::TestWithParam<BrokenList> {};

TEST_P(BrokenLevelListTest, FailsWholeNamingTheFileTheRecordAndTheReason) {
  const LevelListReading reading = ReadLevelList(GetParam().text, "game.txt");
  EXPECT_EQ(reading.error, GetParam().error);
  EXPECT_TRUE(reading.levels.empty());
}

const std::string kGood = "A1|0|1|3x3|102030000|1_2:0,2_3:1|300200001";

// Records split at line feeds alone: a carriage return stays on the last field, whose 10
// characters no longer match 3 * 3 cells. A blank record in the middle still counts and splits
// into one empty field. In the last two cases each record is fine by itself and fails against the
// one before it.
INSTANTIATE_TEST_SUITE_P(
    Broken, BrokenLevelListTest,
    ::testing::Values(
        BrokenList{"empty", "", "game.txt: holds no levels"},
        BrokenList{"six fields", kGood + "\nB1|0|1|3x3|102030000|300200001",
                   "game.txt, record 2: 7 fields expected, found 6"},
        BrokenList{"blank record", kGood + "\n\n" + kGood, "game.txt, record 2: 7 fields expected, found 1"},
        BrokenList{"carriage return", kGood + "\r\nB1|0|2|3x3|102030000|1_2:0,2_3:1|300200001",
                   "game.txt, record 1: Start Layout data length not matching!"},
        BrokenList{"no id", "|0|1|3x3|102030000|1_2:0,2_3:1|300200001", "game.txt, record 1: its id is empty"},
        BrokenList{"level number", "A1|0|one|3x3|102030000|1_2:0,2_3:1|300200001",
                   "game.txt, record 1: its level number >one< is no number"},
        BrokenList{"text error", kGood + "\nB1|0|2|3x3|10203000|1_2:0,2_3:1|300200001",
                   "game.txt, record 2: Shape data length not matching!"},
        BrokenList{"not playable", kGood + "\nB1|0|2|3x3|102030000|1_4:0|300200001",
                   "game.txt, record 2: line 1 joins dots 1 and 4 but the shape has dots 1 to 3"},
        BrokenList{"same id", kGood + "\n" + kGood, "game.txt, record 2: its id A1 is also the id of record 1"},
        BrokenList{"linear after diagonal",
                   "D1|1|1|3x3|102030000|1_2:0|300200001\n" + kGood,
                   "game.txt, record 2: a linear level after the diagonal ones"}),
    testing_support::CaseName<BrokenList>);

TEST(LevelListFileTest, AMissingFileIsNamedInTheError) {
  testing_support::TempDir dir;
  const auto path = LevelListFilePath(dir.path());
  EXPECT_EQ(path, dir.path() / "Lumevard Assets" / "Data" / "game.txt");
  EXPECT_EQ(ReadLevelListFile(path).error, path.string() + ": the level list file is missing");
}

TEST(LevelListFileTest, ReadsAFileFromDisk) {
  testing_support::TempDir dir;
  const auto path = LevelListFilePath(dir.path());
  // ofstream creates no folders, so without this the write below would fail.
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // read; binary mode keeps the line feeds as they are.
  std::ofstream(path, std::ios::binary) << kMakersExample;
  const LevelListReading reading = ReadLevelListFile(path);
  EXPECT_EQ(reading.error, "");
  EXPECT_EQ(reading.levels.size(), 2u);
}

TEST(LevelListFileTest, WritesRecordsBackAsTheyWereRead) {
  EXPECT_EQ(WriteLevelList(ReadLevelList(kMakersExample, "game.txt").levels), kMakersExample)
      << "records joined by one line feed, none after the last";
  EXPECT_EQ(WriteLevelList({}), "");
}

}  // namespace
}  // namespace lumevard
