/*
 * Changes copies of the shipped level list and checks how UpdateLevelPictures carries the changes
 * back into the picture text. The main test closes a loop: the updated text is read, turned into
 * levels again with kLevelPackSeed, and must give the same list as the changed levels. Changes
 * that the pictures cannot hold must return an error and no text. Comments and pictures that a
 * change does not touch have to survive as they were.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "authoring_fixture.h"
#include "board/level_list_file.h"
#include "editors/authoring/level_pack_generator.h"
#include "editors/authoring/level_picture_reader.h"
#include "editors/authoring/level_picture_writer.h"
#include "engine/assets_path.h"
#include "support/case_name.h"

namespace lumevard {
namespace {

using authoring_test::ReadWhole;
using Levels = std::vector<std::shared_ptr<GameData>>;

std::string ShippedPictures() { return ReadWhole(engine::AssetsFolder() / kLevelPicturesFile); }

Levels ShippedLevels() {
  // EXPECT is used here and in Generated because the ASSERT macros return without a value and so
  // compile only in functions returning void. After a failure the test runs on with whatever
  // levels were returned.
  const LevelListReading reading = ReadLevelListFile(LevelListFilePath(engine::AssetsFolder()));
  EXPECT_EQ(reading.error, "");
  return reading.levels;
}

// Copies, so that a case can change them.
Levels Copy(const Levels& levels) {
  // The list holds shared pointers, so copying the vector alone would leave both lists changing
  // the same GameData objects.
  Levels copy;
  for (const auto& level : levels) copy.push_back(std::make_shared<GameData>(*level));
  return copy;
}

Levels Generated(const std::string& pictures) {
  const LevelPictureReading reading = ReadLevelPictures(pictures, "pictures");
  EXPECT_EQ(reading.error, "");
  const LevelPackGeneration generation = GenerateLevelPacks(reading.pictures, kLevelPackSeed);
  EXPECT_EQ(generation.error, "");
  return generation.levels;
}

TEST(LevelPictureWriterTest, AnUnchangedListKeepsThePicturesByteForByte) {
  EXPECT_EQ(UpdateLevelPictures(ShippedPictures(), ShippedLevels()).text, ShippedPictures());
}

TEST(LevelPictureWriterTest, AChangedLevelLosesItsMeasuredMovesAndTheOthersKeepTheirs) {
  Levels levels = Copy(ShippedLevels());
  // This changes the start only if the first two cells hold different codes, which the first
  // shipped level has to satisfy for the test to mean anything.
  std::swap(levels[0]->startLayout[0], levels[0]->startLayout[1]);
  const PicturesUpdate update = UpdateLevelPictures(ShippedPictures(), levels);
  ASSERT_EQ(update.error, "");
  const LevelPictureReading reading = ReadLevelPictures(update.text, "pictures");
  ASSERT_EQ(reading.error, "");
  ASSERT_GT(reading.pictures.size(), 1u);
  EXPECT_EQ(reading.pictures[0].moves, std::nullopt) << "its start changed: measured again by lumevard-levelgen";
  EXPECT_EQ(reading.pictures[1].moves, ReadLevelPictures(ShippedPictures(), "pictures").pictures[1].moves);
}

struct ChangeCase {
  std::string what;
  // Receives the whole list by reference, so a case may edit a level in place or replace the list
  // with a rebuilt one.
  std::function<void(Levels&)> change;
  std::string error;  // a part of it; "" when the pictures can hold the change
  std::string kept = "level L002 linear letter-T 1 1\n  111  abc\n";  // a picture left as it was
};

class LevelPictureChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(LevelPictureChangeTest, ThePicturesMakeTheChangedListOrSayWhyNot) {
  Levels levels = Copy(ShippedLevels());
  GetParam().change(levels);
  const PicturesUpdate update = UpdateLevelPictures(ShippedPictures(), levels);
  if (!GetParam().error.empty()) {
    EXPECT_NE(update.error.find(GetParam().error), std::string::npos) << update.error;
    // A refused change yields no partial text that a caller could write over the pictures.
    EXPECT_EQ(update.text, "");
    return;
  }
  ASSERT_EQ(update.error, "");
  // Both lists are compared in their written form, so a difference in any written field, start
  // layouts included, fails the case.
  EXPECT_EQ(WriteLevelList(Generated(update.text)), WriteLevelList(levels));
  // Untouched pictures keep their text and their comments.
  EXPECT_NE(update.text.find("# The linear pack"), std::string::npos);
  EXPECT_NE(update.text.find("# The diagonal pack"), std::string::npos);
  EXPECT_NE(update.text.find(GetParam().kept), std::string::npos);
}

// The list with `inserted` at `at` and the level at `dropped` (an old position) left out,
// numbered again.
Levels Rebuilt(const Levels& levels, std::size_t dropped, std::size_t at, std::shared_ptr<GameData> inserted) {
  Levels rebuilt;
  // The loop goes one past the last level so that `at` may be the end of the list. A `dropped`
  // equal to levels.size() matches no level, so nothing is left out, and a null `inserted` adds
  // nothing.
  for (std::size_t i = 0; i <= levels.size(); ++i) {
    if (i == at && inserted) rebuilt.push_back(inserted);
    if (i < levels.size() && i != dropped) rebuilt.push_back(levels[i]);
  }
  int counters[2] = {1, 1};
  // Linear levels (orientation 0) and diagonal ones (1) are numbered separately from 1. The
  // numbers are written into the shared objects, so the levels passed in must already be copies.
  for (auto& level : rebuilt) level->level = counters[level->orientation]++;
  return rebuilt;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LevelPictureChangeTest,
    ::testing::Values(
        ChangeCase{"a_start_placed_by_hand",
                   [](Levels& l) { std::swap(l[0]->startLayout[1], l[0]->startLayout[0]); }, ""},
        ChangeCase{"a_new_dot_and_line",
                   [](Levels& l) {
                     GameData& level = *l[60];  // the first diagonal level, 3x3
                     // Looks for the first cell empty in both shape and start. Putting the same
                     // colour in both keeps their dots matching.
                     std::size_t cell = 0;
                     while (level.shapeData[cell] + level.startLayout[cell] > 0) ++cell;
                     ASSERT_LT(cell, 7u) << "cell 7 is held aside";
                     level.shapeData[cell] = 2;
                     level.startLayout[cell] = 2;
                     // Dots are numbered row by row, so a new dot can shift the numbers of those
                     // after it. The lines are therefore written anew instead of extending the old
                     // ones.
                     level.lines = {{1, 2, 0}, {2, 3, 1}};
                   },
                   ""},
        ChangeCase{"a_hard_level_moved_to_the_front_of_its_pack",
                   [](Levels& l) {
                     // Index 59 is the last linear level, as the diagonal pack starts at 60. Every
                     // linear number moves, so this case looks for an untouched diagonal picture
                     // instead of L002.
                     l = Rebuilt(l, 59, 0, l[59]);
                   },
                   "", "level D001 diagonal rhombus 1 1\n  .-.  .-.\n"},
        ChangeCase{"a_level_deleted", [](Levels& l) { l = Rebuilt(l, 3, 0, nullptr); }, ""},
        ChangeCase{"a_copy_left_as_it_was",
                   [](Levels& l) {
                     // Only the id differs from L001. Passing l.size() as the dropped position
                     // keeps the whole list, and the copy goes in at index 1.
                     auto copy = std::make_shared<GameData>(*l[0]);
                     copy->id = "L001-D1";
                     l = Rebuilt(l, l.size(), 1, copy);
                   },
                   "its shape is the shape of level L001"},
        ChangeCase{"a_sixth_colour", [](Levels& l) { std::replace(l[0]->shapeData.begin(), l[0]->shapeData.end(), 1, 6); },
                   "a colour is 1 to 5"}),
    testing_support::CaseName<ChangeCase>);

}  // namespace
}  // namespace lumevard
