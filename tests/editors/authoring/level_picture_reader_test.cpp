/*
 * Feeds level pictures written as text to ReadLevelPictures and checks what comes back: the parsed
 * pictures when the text is well formed, or one error string when it is not. Three tests compare
 * small pictures with the exact cells, line ends and start layout they must give. The rest is one
 * parameterised test run over a table of broken texts, where the whole message is compared, so
 * rewording an error means changing the table too. The name "pictures.txt" is passed beside the
 * text and comes back at the front of the errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/authoring/level_picture_reader.h"
#include "support/case_name.h"

namespace lumevard {
namespace {

// Leaves out stateIndex, so a test can compare the order and direction of the joined dots in one
// go and check the steps separately.
std::vector<std::pair<int, int>> Ends(const LevelPicture& picture) {
  std::vector<std::pair<int, int>> ends;
  for (const GameData::Line& line : picture.lines) ends.push_back({line.lineFrom, line.lineTo});
  return ends;
}

TEST(LevelPictureReaderTest, ReadsALinearPictureWithItsDotsNumberedRowByRow) {
  const LevelPictureReading reading = ReadLevelPictures(
      "# a comment\n"
      "level L1 linear cup 3 2-3   # the header\n"
      "  1.1  b.a\n"
      "  .2.  .c.\n"
      "  ...  ...\n"
      "  0: b-c-a\n"
      "  2: a-b\n",
      "pictures.txt");
  ASSERT_EQ(reading.error, "");
  ASSERT_EQ(reading.pictures.size(), 1u);
  const LevelPicture& cup = reading.pictures[0];
  EXPECT_EQ(cup.id, "L1");
  EXPECT_EQ(cup.orientation, 0);
  EXPECT_EQ(cup.name, "cup");
  EXPECT_EQ(cup.slides, 3);
  // The header's "3 2-3" is two fields: 3 slides, then the bounds on the fewest moves. The
  // trailing "# the header" must not be taken for a further field.
  EXPECT_EQ(cup.moves, (SolutionBounds{2, 3}));
  EXPECT_EQ(cup.row, 3);
  EXPECT_EQ(cup.column, 3);
  EXPECT_EQ(cup.shapeData, (std::vector<int>{1, 0, 1, 0, 2, 0, 0, 0, 0}));
  // b is the first dot and a the second, whatever their letters.
  EXPECT_EQ(Ends(cup), (std::vector<std::pair<int, int>>{{1, 3}, {3, 2}, {2, 1}}));
  // The step comes from the prefix of the text line, not from a running count: "0:" gives the two
  // lines of its chain first, then "2:" gives the third line step 2 although no step 1 was
  // written.
  EXPECT_EQ(cup.lines[0].stateIndex, 0);
  EXPECT_EQ(cup.lines[2].stateIndex, 2);
  EXPECT_EQ(cup.lineNumber, 2);
}

TEST(LevelPictureReaderTest, ReadsADiagonalPictureAsItStandsOnTheScreen) {
  // Board rows of a diagonal board take two text rows each: even columns, then the lowered odd
  // ones; the last row's odd cell is held aside and not written.
  const LevelPictureReading reading = ReadLevelPictures(
      "level D1 diagonal vee 1\n"
      "  1-1  a-b\n"
      "  -.-  -.-\n"
      "  .-.  .-.\n"
      "  -2-  -c-\n"
      "  3-.  d-.\n"
      "  0: a-c-b\n"
      "  1: c-d\n",
      "pictures.txt");
  ASSERT_EQ(reading.error, "");
  const LevelPicture& vee = reading.pictures.at(0);
  EXPECT_EQ(vee.orientation, 1);
  EXPECT_EQ(vee.row, 3);
  EXPECT_EQ(vee.column, 3);
  // Five text rows give three board rows. "1-1" fills columns 0 and 2 of the first row and "-.-"
  // its column 1, giving 1, 0, 1. The last row has only "3-.", so its column 1 (index 2 * 3 + 1 =
  // 7) is stored as 0.
  EXPECT_EQ(vee.shapeData, (std::vector<int>{1, 0, 1, 0, 2, 0, 3, 0, 0}));
  // Dots are numbered by board row: a and b in the first, c in the second, d in the last, so 1 to
  // 4. The chain a-c-b becomes 1-3 and 3-2, and c-d becomes 3-4.
  EXPECT_EQ(Ends(vee), (std::vector<std::pair<int, int>>{{1, 3}, {3, 2}, {3, 4}}));
}

TEST(LevelPictureReaderTest, ReadsAStartPlacedByHandInTheLayoutOfTheBoard) {
  const LevelPictureReading reading = ReadLevelPictures(
      "level D1 diagonal vee 1\n"
      "  1-1  a-b  .-1\n"
      "  -.-  -.-  -1-\n"
      "  .-.  .-.  .-.\n"
      "  -2-  -c-  -.-\n"
      "  3-.  d-.  3-2\n"
      "  0: a-c-b\n",
      "pictures.txt");
  ASSERT_EQ(reading.error, "");
  // The third block is read with the same pairing of text rows: ".-1" and "-1-" together give 0,
  // 1, 1, and the lone last row "3-2" gives 3, 0, 2 with the held-aside cell as 0.
  EXPECT_EQ(reading.pictures[0].startLayout, (std::vector<int>{0, 1, 1, 0, 0, 0, 3, 0, 2}));
}

struct BrokenPictures {
  const char* what;
  std::string text;
  std::string error;
  // GoogleTest finds this overload by argument-dependent lookup and prints the short name of a
  // failing case instead of its whole text.
  friend void PrintTo(const BrokenPictures& c, std::ostream* os) { *os << c.what; }
};

class BrokenPicturesTest : public ::testing::TestWithParam<BrokenPictures> {};

TEST_P(BrokenPicturesTest, FailsNamingTheLineAndTheReason) {
  const LevelPictureReading reading = ReadLevelPictures(GetParam().text, "pictures.txt");
  EXPECT_EQ(reading.error, GetParam().error);
  // A failed reading must hand back no pictures at all, even when the fault comes after a valid
  // header and rows, as in the case "line twice".
  EXPECT_TRUE(reading.pictures.empty());
}

const std::string kHeader = "level L1 linear cup 1\n";
const std::string kRows = "1.1 a.b\n.1. .c.\n... ...\n";

INSTANTIATE_TEST_SUITE_P(
    Broken, BrokenPicturesTest,
    ::testing::Values(
        BrokenPictures{"nothing", "# only a comment\n", "pictures.txt: holds no pictures"},
        BrokenPictures{"row first", kRows, "pictures.txt line 1: a picture begins with its \"level\" line"},
        BrokenPictures{"short header", "level L1 linear 1\n",
                       "pictures.txt line 1: a level begins with: level ID linear|diagonal NAME SLIDES [MOVES]"},
        BrokenPictures{"kind", "level L1 square cup 1\n", "pictures.txt line 1: a board is linear or diagonal"},
        BrokenPictures{"bounds the wrong way", "level L1 linear cup 3 5-4\n",
                       "pictures.txt line 1: the fewest moves are a number of 1 or more, or bounds as 9-12"},
        BrokenPictures{"no moves", "level L1 linear cup 3 0\n",
                       "pictures.txt line 1: the fewest moves are a number of 1 or more, or bounds as 9-12"},
        BrokenPictures{"no slides", "level L1 linear cup 0\n",
                       "pictures.txt line 1: the slides that scramble the start are a number of 1 or more"},
        BrokenPictures{"no rows", kHeader + "0: a-b\n", "pictures.txt line 1: level L1 has no rows"},
        BrokenPictures{"one word", kHeader + "1.1\n", "pictures.txt line 2: a row holds its colours, its dot names and perhaps its start, as 1.1 a.b .11"},
        BrokenPictures{"ragged", kHeader + kRows + "11 ab\n0: a-b\n",
                       "pictures.txt line 5: every row of colours and of names must be 3 cells wide"},
        BrokenPictures{"too small", kHeader + "1.1 a.b\n0: a-b\n", "pictures.txt line 1: a linear board of 1x3 cannot be laid out"},
        BrokenPictures{"colour 6", kHeader + kRows + "6.. d..\n0: a-b\n",
                       "pictures.txt line 5: cell 1: a colour is 1 to 5, or \".\" for an empty cell"},
        BrokenPictures{"named empty", kHeader + kRows + "... d..\n0: a-b\n",
                       "pictures.txt line 5: cell 1: an empty cell takes \".\" for its name"},
        BrokenPictures{"unnamed dot", kHeader + kRows + "1.. ...\n0: a-b\n",
                       "pictures.txt line 5: cell 1: a dot is named by a letter"},
        BrokenPictures{"name twice", kHeader + kRows + "1.. a..\n0: a-b\n", "pictures.txt line 1: two dots are named a"},
        BrokenPictures{"diagonal even rows", "level D1 diagonal vee 1\n1-1 a-b\n-.- -.-\n1-1 c-d\n-.- -.-\n0: a-b\n",
                       "pictures.txt line 5: a diagonal board takes an odd number of text rows (two a row, one for the last)"},
        BrokenPictures{"diagonal off cell", "level D1 diagonal vee 1\n111 abc\n-.- -.-\n1-1 d-e\n-.- -.-\n1-1 f-g\n0: a-d\n",
                       "pictures.txt line 2: cell 2: this text row holds no cell there, write \"-\""},
        BrokenPictures{"step 5", kHeader + kRows + "5: a-b\n",
                       "pictures.txt line 5: a line of steps begins with the step, 0 to 4, and \":\""},
        BrokenPictures{"lone dot", kHeader + kRows + "0: a\n", "pictures.txt line 5: a chain joins two dots or more, as a-b"},
        BrokenPictures{"unknown dot", kHeader + kRows + "0: a-z\n", "pictures.txt line 5: no dot is named \"z\""},
        BrokenPictures{"to itself", kHeader + kRows + "0: a-a\n", "pictures.txt line 5: a line joins two different dots"},
        BrokenPictures{"line twice", kHeader + kRows + "0: a-b\n1: c-a b-a\n",
                       "pictures.txt line 6: the line b-a draws a line twice"},
        BrokenPictures{"no lines", kHeader + kRows, "pictures.txt line 1: level L1 has no lines"},
        BrokenPictures{"start on one row", kHeader + "1.1 a.b .11\n.2. .c.\n... ...\n0: a-b\n",
                       "pictures.txt line 3: a start placed by hand is written on every row or on none"},
        BrokenPictures{"start colour 7", kHeader + "1.1 a.b .17\n.2. .c. ...\n... ... ...\n0: a-b\n",
                       "pictures.txt line 2: cell 3: a start colour is 1 to 5, or \".\" for an empty cell"}),
    testing_support::CaseName<BrokenPictures>);

}  // namespace
}  // namespace lumevard
