/*
 * Tests how pictures are turned into a level list, and whether the packs made from them grow
 * harder at a fair pace. The shipped pictures are read, generated with the shipped seed and
 * compared with the shipped list; their recorded move counts are checked as a curve and, for small
 * boards, measured afresh. Further tables cover the curve rules, the scrambling that makes a start
 * from a shape, and the packs the generator refuses. Scrambling depends only on its inputs and
 * seed, which is what makes byte comparison possible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "authoring_fixture.h"
#include "board/board_grid.h"
#include "board/level_list_file.h"
#include "board/shape_match.h"
#include "editors/authoring/level_difficulty.h"
#include "editors/authoring/level_pack_generator.h"
#include "editors/authoring/level_picture_reader.h"
#include "engine/assets_path.h"
#include "support/case_name.h"
#include "support/slide_search.h"

namespace lumevard {
namespace {

using authoring_test::Level;

// Binary mode keeps line ends as they are on disk, which a comparison byte for byte needs. A file
// that cannot be opened yields an empty string, so the comparison fails instead of the read.
std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<LevelPicture> Pictures(const std::string& text) {
  const LevelPictureReading reading = ReadLevelPictures(text, "pictures.txt");
  // The error is checked here, so an unreadable text is reported as such and not mistaken for a
  // result of the generator.
  EXPECT_EQ(reading.error, "");
  return reading.pictures;
}

std::vector<LevelPicture> ShippedPictures() {
  return Pictures(ReadWhole(engine::AssetsFolder() / kLevelPicturesFile));
}

TEST(LevelPackGeneratorTest, TheShippedPicturesMakeTheShippedLevelListByteForByte) {
  const LevelPackGeneration generation = GenerateLevelPacks(ShippedPictures(), kLevelPackSeed);
  ASSERT_EQ(generation.error, "");
  EXPECT_EQ(WriteLevelList(generation.levels), ReadWhole(LevelListFilePath(engine::AssetsFolder())))
      << "run lumevard-levelgen after changing a picture";
}

TEST(LevelPackGeneratorTest, EachShippedPackRisesAsItsRecordedMovesSay) {
  std::map<int, std::vector<CurvePoint>> packs;
  // Pictures keep their file order inside each orientation, and that order is the order of play
  // the curve is judged by.
  for (const LevelPicture& picture : ShippedPictures()) packs[picture.orientation].push_back({picture.id, picture.moves});
  ASSERT_EQ(packs.size(), 2u);
  for (const auto& [orientation, pack] : packs) {
    EXPECT_EQ(FindCurveProblem(pack), "") << "pack " << orientation;
    EXPECT_EQ(pack.front().moves, (SolutionBounds{1, 1})) << "a pack opens with a level of one move";
    // The largest boards take clearly more than the middle ones.
    EXPECT_GE(pack.back().moves->lower, pack[pack.size() / 2].moves->upper + 3) << "pack " << orientation;
  }
}

// The big boards take too long to solve here; the small ones show that the records are measures.
TEST(LevelPackGeneratorTest, TheSmallShippedLevelsTakeTheMovesTheirPicturesRecord) {
  const std::vector<LevelPicture> pictures = ShippedPictures();
  const LevelPackGeneration generation = GenerateLevelPacks(pictures, kLevelPackSeed);
  ASSERT_EQ(generation.error, "");
  int measured = 0;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // Generated levels stand in the order of the pictures, so one index serves for both.
    const GameData& level = *generation.levels[i];
    // A 4x4 board with 16 cells is still measured, a 4x5 board is not.
    if (level.row * level.column > 16 || !pictures[i].moves) continue;
    ++measured;
    ShortestSolutionMeter meter(level, SearchLimits{});
    EXPECT_EQ(meter.Measure(level.startLayout, -1), *pictures[i].moves) << level.id;
  }
  // Guards against a loop that skips nearly everything and passes without having checked much.
  EXPECT_GT(measured, 20);
}

// An entry is the measured bounds of one level, or nothing if it was never measured.
struct Curve {
  const char* what;
  std::vector<std::optional<SolutionBounds>> moves;
  std::string problem;  // "" for a curve that rises as it should
};

class CurveTest : public ::testing::TestWithParam<Curve> {};

TEST_P(CurveTest, RisesWithoutDipsOrJumpsToItsLastLevel) {
  std::vector<CurvePoint> pack;
  // Ids follow the position, so the third entry is L3 in the expected message.
  for (std::size_t i = 0; i < GetParam().moves.size(); ++i) pack.push_back({"L" + std::to_string(i + 1), GetParam().moves[i]});
  EXPECT_EQ(FindCurveProblem(pack), GetParam().problem);
}

SolutionBounds Moves(int lower, int upper) { return {lower, upper}; }
// An exact count is a range whose two ends are equal.
SolutionBounds Moves(int exact) { return {exact, exact}; }

// Bounds are judged by their worst case. After 3-4 moves a level of 3 may be a dip, since 3 is
// below 4; after 2 moves a level of 3-5 may be a jump, since 5 is more than 2 + 2. Equal
// neighbours are allowed, as the 4, 4 in the first case shows, but not at the very end. In the
// flat case L2 to L10 are nine levels of 2 moves, and the ninth is named.
INSTANTIATE_TEST_SUITE_P(
    Curves, CurveTest,
    ::testing::Values(
        Curve{"rising", {Moves(1), Moves(1), Moves(3), Moves(4), Moves(4), Moves(5)}, ""},
        Curve{"bounds that prove the rise", {Moves(1), Moves(2), Moves(3, 4), Moves(5)}, ""},
        Curve{"a dip", {Moves(1), Moves(3), Moves(2), Moves(4)}, "level L3 (2 moves after 3) may be easier than the level before it"},
        Curve{"bounds that may dip", {Moves(1), Moves(2), Moves(3, 4), Moves(3), Moves(5)},
              "level L4 (3 moves after 3-4) may be easier than the level before it"},
        Curve{"bounds that may jump", {Moves(1), Moves(2), Moves(3, 5), Moves(6)},
              "level L3 (3-5 moves after 2) may be more than two moves harder than the level before it"},
        Curve{"a jump", {Moves(1), Moves(2), Moves(5), Moves(6)},
              "level L3 (5 moves after 2) may be more than two moves harder than the level before it"},
        Curve{"flat too long",
              {Moves(1), Moves(2), Moves(2), Moves(2), Moves(2), Moves(2), Moves(2), Moves(2), Moves(2), Moves(2), Moves(3)},
              "level L10 (2 moves after 2): 9 levels running take as many moves"},
        Curve{"flat at its end", {Moves(1), Moves(2), Moves(3), Moves(3)}, "level L4 is not harder than the level before it"},
        Curve{"not measured", {Moves(1), std::nullopt, Moves(2)},
              "level L2 has no measured moves; run lumevard-levelgen --measure"}),
    testing_support::CaseName<Curve>);

// The number of slides also limits the search for the way back.
struct Scramble {
  const char* what;
  GameData level;
  int slides;
};

class ScrambleStartTest : public ::testing::TestWithParam<Scramble> {};

TEST_P(ScrambleStartTest, MovesTheDotsOfTheTargetSoThatSlidesBringThemBack) {
  const Scramble& c = GetParam();
  // Several seeds are tried because one lucky scramble would prove little.
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    const std::vector<int> start = ScrambleStart(c.level, c.slides, seed);
    // An empty result means that no start was found; the board functions below need one value per
    // cell.
    ASSERT_EQ(start.size(), c.level.shapeData.size());
    // Compares the values without their places: a slide may move dots but must not add, lose or
    // recolour one.
    EXPECT_EQ(std::multiset<int>(start.begin(), start.end()),
              std::multiset<int>(c.level.shapeData.begin(), c.level.shapeData.end()));
    const BoardGrid grid(c.level.row, c.level.column, c.level.orientation == 1);
    // Slides can cancel each other out, and a start that already shows the shape would be solved
    // before the first move.
    EXPECT_FALSE(BoardMatchesShape(grid, start, c.level.shapeData));
    // A start made with, say, 3 slides can be undone in at most 3 moves, so a search limited to
    // that number must find a solution.
    const auto moves = testing_support::FewestMoves(c.level, start, c.slides);
    ASSERT_TRUE(moves.has_value()) << "each slide is one move";
    EXPECT_GE(*moves, 1);
    EXPECT_EQ(ScrambleStart(c.level, c.slides, seed), start) << "the same seed gives the same start";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ScrambleStartTest,
    ::testing::Values(Scramble{"one slide linear", Level(0, 3, 3, {0, 1, 0, 1, 0, 1, 0, 1, 0}), 1},
                      Scramble{"three slides linear", Level(0, 3, 4, {1, 1, 2, 2, 0, 0, 0, 0, 3, 3, 0, 0}), 3},
                      Scramble{"one slide diagonal", Level(1, 3, 3, {0, 1, 0, 1, 1, 1, 0, 0, 0}), 1},
                      Scramble{"two slides diagonal", Level(1, 3, 3, {1, 2, 1, 0, 2, 0, 1, 0, 1}), 2},
                      // One colour on a full board but for the cell held aside: only that cell
                      // could differ, and it never moves; the empty cells here can.
                      Scramble{"diagonal with a gap", Level(1, 3, 3, {1, 1, 1, 1, 1, 1, 0, 0, 1}), 2}),
    testing_support::CaseName<Scramble>);

TEST(ScrambleStartTest, AShapeNoSlideCanChangeGivesNothing) {
  // Nine dots of one colour fill the board, so a slide only swaps equal values. The scramble has
  // to give up with an empty result instead of searching on for a different layout.
  EXPECT_TRUE(ScrambleStart(Level(0, 3, 3, std::vector<int>(9, 2)), 3, 1).empty());
  // Every cell in play holds 1; the held-aside cell is empty and stays so.
  EXPECT_TRUE(ScrambleStart(Level(1, 3, 3, {1, 1, 1, 1, 1, 1, 1, 0, 1}), 3, 1).empty());
}

// The left half of a picture row gives colours and the right half gives letters for the same
// cells, which the step lines below use as names. D1 lists step 1 before step 0 on purpose.
constexpr const char* kTwoPictures =
    "level L1 linear plus 2\n"
    ".1. .a.\n121 bcd\n.1. .e.\n"
    "0: a-c-e\n1: b-c-d\n"
    "level D1 diagonal vee 2\n"
    "1-1 a-b\n-.- -.-\n.-. .-.\n-2- -c-\n.-. .-.\n"
    "1: a-c\n0: c-b\n";

TEST(LevelPackGeneratorTest, NumbersEachPackAndWritesLinesByStep) {
  const LevelPackGeneration generation = GenerateLevelPacks(Pictures(kTwoPictures), 7);
  ASSERT_EQ(generation.error, "");
  ASSERT_EQ(generation.levels.size(), 2u);
  EXPECT_EQ(generation.levels[0]->id, "L1");
  EXPECT_EQ(generation.levels[0]->level, 1);
  EXPECT_EQ(generation.levels[1]->id, "D1");
  EXPECT_EQ(generation.levels[1]->level, 1) << "the diagonal pack counts from 1 again";
  const auto& lines = generation.levels[1]->lines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].stateIndex, 0);
  // Dots a, b and c are numbered 1, 2 and 3 in reading order. The first line is therefore c-b of
  // step 0, although a-c of step 1 was written earlier.
  EXPECT_EQ(lines[0].lineFrom, 3);
  EXPECT_EQ(lines[1].stateIndex, 1);
}

TEST(LevelPackGeneratorTest, ChangingOnePictureLeavesTheOtherStartsAlone) {
  std::string changed = kTwoPictures;
  // Exchanges one colour in L1 for another, at equal length, so the rest of the text stays in
  // place.
  changed.replace(changed.find("121 bcd"), 7, "131 bcd");
  const LevelPackGeneration before = GenerateLevelPacks(Pictures(kTwoPictures), 7);
  const LevelPackGeneration after = GenerateLevelPacks(Pictures(changed), 7);
  ASSERT_EQ(before.levels.size(), 2u);
  ASSERT_EQ(after.levels.size(), 2u);
  // Each level is scrambled with a seed derived from the pack seed and its id. With one random
  // sequence shared by the pack, an edit to L1 could change the start of D1 as well.
  EXPECT_EQ(after.levels[1]->startLayout, before.levels[1]->startLayout);
  EXPECT_NE(LevelSeed(7, "L1"), LevelSeed(7, "L2"));
}

struct RefusedPack {
  const char* what;
  std::string text;
  std::string error;
  // GoogleTest prints a parameter through this function when it finds one, so a failure shows the
  // case name and not the whole picture text.
  friend void PrintTo(const RefusedPack& c, std::ostream* os) { *os << c.what; }
};

class RefusedPackTest : public ::testing::TestWithParam<RefusedPack> {};

TEST_P(RefusedPackTest, NamesTheLevelAndTheReason) {
  const LevelPackGeneration generation = GenerateLevelPacks(Pictures(GetParam().text), 7);
  EXPECT_EQ(generation.error, GetParam().error);
  // A refusal gives no levels at all, not even those that came before the faulty one.
  EXPECT_TRUE(generation.levels.empty());
}

// These are strings and not character pointers so that the cases below can join them with +.
const std::string kPlus = "level L1 linear plus 2\n.1. .a.\n121 bcd\n.1. .e.\n0: a-c-e\n";
const std::string kCross = "level L2 linear cross 2\n1.1 a.b\n.2. .c.\n1.1 d.e\n0: a-c-e\n";
const std::string kVee = "level D1 diagonal vee 2\n1-1 a-b\n-.- -.-\n.-. .-.\n-2- -c-\n.-. .-.\n0: a-c-b\n";

// Two packs in one text must differ in id, name and shape. The alike case changes id, name and
// step lines but keeps the dots of L1, and that is enough to refuse it. In the last case a slide
// only exchanges equal dots, so the empty scramble becomes an error that names the level.
INSTANTIATE_TEST_SUITE_P(
    Refused, RefusedPackTest,
    ::testing::Values(
        RefusedPack{"same id", kPlus + "level L1 linear cross 2\n1.1 a.b\n.2. .c.\n1.1 d.e\n0: a-c-e\n",
                    "level L1 (cross): another level has this id"},
        RefusedPack{"same name", kPlus + "level L2 linear plus 2\n1.1 a.b\n.2. .c.\n1.1 d.e\n0: a-c-e\n",
                    "level L2 (plus): level L1 has this name too"},
        RefusedPack{"alike", kPlus + "level L2 linear also-plus 3\n.1. .a.\n121 bcd\n.1. .e.\n1: b-c-d\n",
                    "level L2 (also-plus): its shape is the shape of level L1"},
        RefusedPack{"linear after diagonal", kVee + kCross, "level L2 (cross): a linear level after the diagonal ones"},
        RefusedPack{"one colour everywhere", "level L1 linear block 2\n111 abc\n111 def\n111 ghi\n0: a-b\n",
                    "level L1 (block): no slide moves its dots, so its start cannot differ from it"}),
    testing_support::CaseName<RefusedPack>);

}  // namespace
}  // namespace lumevard
