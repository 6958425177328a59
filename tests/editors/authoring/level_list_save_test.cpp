/*
 * Follows a level list from opening to saving on disk. First come the checks that decide whether a
 * single level, and then a list, may be saved; the later tests drive an editor over a folder of
 * its own and look at the list, the backup and the pictures file. A save has to pass the checks on
 * all levels and also has to write pictures from which the same list can be generated again. When
 * it is refused or fails, the earlier files must still be there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "authoring_fixture.h"
#include "board/level_list_file.h"
#include "board/level_text.h"
#include "editors/authoring/authoring_level_check.h"
#include "editors/authoring/level_pack_generator.h"
#include "editors/authoring/level_picture_reader.h"
#include "engine/assets_path.h"
#include "support/case_name.h"
#include "support/log_capture.h"

namespace lumevard {
namespace {

using authoring_test::AuthoringFolder;
using authoring_test::kFourLevels;
using authoring_test::ReadWhole;
using authoring_test::WriteWhole;

// A lines field of "-" gives a level without lines, which the level text form cannot hold.
GameData LevelOf(const std::string& id, std::string text) {
  GameData level;
  const std::size_t noLines = text.find("|-|");
  if (noLines != std::string::npos) text.replace(noLines, 3, "|1_1:0|");
  EXPECT_EQ(ReadLevelText(text, level), LevelTextError::NONE) << text;
  if (noLines != std::string::npos) level.lines.clear();
  level.id = id;
  level.level = 1;
  return level;
}

// Apart from the first case, a row describes a level that must be refused, and names a fragment of
// the message so that the full wording may change.
struct CheckCase {
  std::string what;
  std::string id;
  std::string text;     // orientation|size|shape|lines|start
  std::string problem;  // a part of the reason; "" when the level may be saved
};

class AuthoringCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(AuthoringCheckTest, NamesWhyALevelCannotBeSaved) {
  const CheckCase& c = GetParam();
  const std::string problem = FindAuthoringProblem(LevelOf(c.id, c.text));
  // The empty case needs an exact comparison: searching for "" succeeds in any string, so a
  // playable level that was wrongly refused would pass unnoticed.
  if (c.problem.empty()) EXPECT_EQ(problem, "");
  else EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
}

// The level has two dots in most cases, so a line to dot 3 is out of range. Steps count from 0,
// which makes step 5 the sixth. In the diagonal case with a missing cell, index 7 of a 3x3 board
// is row 2, column 1, an odd column of the last row. The case without dots has no lines either,
// and it is the dots that get named.
INSTANTIATE_TEST_SUITE_P(
    Cases, AuthoringCheckTest,
    ::testing::Values(
        CheckCase{"a_playable_level", "L1", "0|3x3|110000000|1_2:0|011000000", ""},
        CheckCase{"no_id", "", "0|3x3|110000000|1_2:0|011000000", "no id"},
        CheckCase{"an_id_with_a_bar", "a|b", "0|3x3|110000000|1_2:0|011000000", "\"|\""},
        CheckCase{"no_line", "L1", "0|3x3|110000000|-|011000000", "no line"},
        CheckCase{"no_dot", "L1", "0|3x3|000000000|-|000000000", "no dot"},
        CheckCase{"fewer_start_dots", "L1", "0|3x3|110000000|1_2:0|010000000", "numbers of dots"},
        CheckCase{"other_start_colours", "L1", "0|3x3|120000000|1_2:0|011000000", "colours"},
        CheckCase{"the_start_is_the_shape", "L1", "0|3x3|110000000|1_2:0|110000000", "solved"},
        CheckCase{"a_line_to_a_missing_dot", "L1", "0|3x3|110000000|1_3:0|011000000", "dots 1 to 2"},
        CheckCase{"a_sixth_step", "L1", "0|3x3|110000000|1_2:5|011000000", "step 5"},
        CheckCase{"a_board_too_small_for_the_game", "L1", "0|2x3|110000|1_2:0|011000", "cannot be laid out"},
        CheckCase{"a_dot_on_a_missing_diagonal_cell", "D1", "1|3x3|100000010|1_2:0|010000010", "outside a diagonal"},
        CheckCase{"a_diagonal_board_of_four_columns", "D1", "1|3x4|110000000000|1_2:0|011000000000",
                  "cannot be laid out"}),
    testing_support::CaseName<CheckCase>);

TEST(LevelListCheckTest, RefusesARepeatedIdAndAnEmptyList) {
  auto a = std::make_shared<GameData>(LevelOf("L1", "0|3x3|110000000|1_2:0|011000000"));
  // Copies the level itself and not the pointer, so that giving b another id later leaves a as it
  // was.
  auto b = std::make_shared<GameData>(*a);
  EXPECT_NE(FindLevelListProblem({a, b}).find("another level has this id"), std::string::npos);
  EXPECT_NE(FindLevelListProblem({}).find("no levels"), std::string::npos);
  b->id = "L2";
  EXPECT_EQ(FindLevelListProblem({a, b}), "");
}

TEST(LevelListSaveTest, BacksUpAtStartAndSavesAWholeListTheGameReads) {
  AuthoringFolder folder(kFourLevels);
  testing_support::LogCapture log;
  EditorManager editor = folder.Started();
  // Opening alone writes the backup, before any edit or save.
  EXPECT_EQ(ReadWhole(folder.paths.backup), kFourLevels);

  editor.ShapeSelected(0);
  editor.SetShapeID("L7");
  ASSERT_TRUE(editor.SaveButtonClicked()) << editor.statusText;
  EXPECT_FALSE(std::filesystem::exists(folder.paths.backup));
  // Reads the file back with the list reader and serialises it again, so the file and the editor's
  // own state are compared in one form.
  const LevelListReading reading = ReadLevelListFile(folder.paths.list);
  ASSERT_EQ(reading.error, "");
  ASSERT_EQ(reading.levels.size(), 4u);
  EXPECT_EQ(reading.levels[0]->id, "L7");
  EXPECT_EQ(WriteLevelList(reading.levels), editor.SerializeData());

  // Counts log messages with this exact text. The count must stay at 1 after the second save,
  // because the first one already removed the file.
  const auto deletions = [&] {
    return std::count_if(log.lines.begin(), log.lines.end(), [](const auto& l) { return l.second == "Backup is deleted!"; });
  };
  EXPECT_EQ(deletions(), 1);
  ASSERT_TRUE(editor.SaveButtonClicked());
  EXPECT_EQ(deletions(), 1) << "the second save finds no backup";
}

// What lumevard-levelgen makes of the pictures beside the list.
std::string ListOfPictures(const LevelListPaths& paths) {
  // Uses the same seed as the generator tests for the shipped files. Starts depend on the seed, so
  // another value would give a different list from the same pictures.
  const LevelPictureReading reading = ReadLevelPictures(ReadWhole(paths.pictures), "pictures");
  EXPECT_EQ(reading.error, "");
  const LevelPackGeneration generation = GenerateLevelPacks(reading.pictures, kLevelPackSeed);
  EXPECT_EQ(generation.error, "");
  return WriteLevelList(generation.levels);
}

TEST(LevelListSaveTest, TheShippedFilesSavedUnchangedStayByteForByte) {
  AuthoringFolder folder(ReadWhole(LevelListFilePath(engine::AssetsFolder())));
  // The pictures are put beside the list before the editor starts, so that the save meets an
  // existing pictures file and has to leave its bytes unchanged.
  WriteWhole(folder.paths.pictures, ReadWhole(engine::AssetsFolder() / kLevelPicturesFile));
  EditorManager editor = folder.Started();
  EXPECT_EQ(editor.statusText, "100 levels opened");
  ASSERT_TRUE(editor.SaveButtonClicked()) << editor.statusText;
  EXPECT_EQ(ReadWhole(folder.paths.list), ReadWhole(LevelListFilePath(engine::AssetsFolder())));
  EXPECT_EQ(ReadWhole(folder.paths.pictures), ReadWhole(engine::AssetsFolder() / kLevelPicturesFile));
}

TEST(LevelListSaveTest, ASaveWritesPicturesThatMakeTheSavedList) {
  AuthoringFolder folder(kFourLevels);
  EditorManager editor = folder.Started();
  editor.ShapeSelected(2);
  editor.currentEditButtonType = EditButtonType::CIRCLE;
  // Moves one start dot of D1 from row 1, column 0 to row 0, column 2, giving 011000000. That
  // layout was chosen by hand, and it has to survive the way through the pictures and back.
  editor.EraseElement({0, EditButtonType::CIRCLE, 1, 0, 0, 0});
  editor.AddCircle(0, 2);  // a start placed by hand
  ASSERT_TRUE(editor.SaveButtonClicked()) << editor.statusText;
  EXPECT_EQ(ListOfPictures(folder.paths), ReadWhole(folder.paths.list));
  EXPECT_NE(ReadWhole(folder.paths.list).find("D1|1|1|3x3|100010000|1_2:0|011000000"), std::string::npos);
}

TEST(LevelListSaveTest, PicturesThatCannotHoldTheListOrCannotBeReadBlockTheSave) {
  AuthoringFolder folder(kFourLevels);
  EditorManager editor = folder.Started();
  // The copy passes as a level, but two equal shapes cannot both be held in the pictures. The
  // refusal must come before either file is written.
  editor.DuplicateShape(0);  // a second level of the same shape
  EXPECT_FALSE(editor.SaveButtonClicked());
  EXPECT_NE(editor.statusText.find("its shape is the shape of level L1"), std::string::npos) << editor.statusText;
  EXPECT_FALSE(std::filesystem::exists(folder.paths.pictures));
  EXPECT_EQ(ReadWhole(folder.paths.list), kFourLevels);

  // Removes the copy again, so that the unreadable pictures file is the only obstacle left. It
  // holds text somebody may want to repair, hence it must not be overwritten.
  editor.DeleteShapeAtIndex(1);
  WriteWhole(folder.paths.pictures, "level L1 linear\n");
  EXPECT_FALSE(editor.SaveButtonClicked());
  EXPECT_NE(editor.statusText.find("mend the pictures first"), std::string::npos) << editor.statusText;
  EXPECT_EQ(ReadWhole(folder.paths.pictures), "level L1 linear\n");
  EXPECT_EQ(ReadWhole(folder.paths.list), kFourLevels);
}

TEST(LevelListSaveTest, AFailingLevelBlocksTheSaveEvenIfItWasNeverSelected) {
  AuthoringFolder folder(kFourLevels);
  EditorManager editor = folder.Started();
  // Changes the level behind the editor's back, so its button is not marked as failing until the
  // save checks the list again.
  editor.gameDataClone[3]->lines.clear();  // as a bad level from elsewhere would be
  testing_support::LogCapture log;
  EXPECT_FALSE(editor.SaveButtonClicked());
  EXPECT_FALSE(editor.shapeButtons[3].passed);
  // The message counts through the whole list from 1: index 3 is level 4, although D2 is number 2
  // among the diagonal levels.
  EXPECT_NE(editor.statusText.find("level 4 (D2)"), std::string::npos) << editor.statusText;
  EXPECT_EQ(log.Errors().front(), "Cannot save because of error(s)!");
  EXPECT_EQ(ReadWhole(folder.paths.list), kFourLevels);
  EXPECT_TRUE(std::filesystem::exists(folder.paths.backup));
}

TEST(LevelListSaveTest, ADamagedListNeverReplacesAGoodBackupAndIsKeptAsideBeforeASave) {
  AuthoringFolder folder("L1|0|1|3x3|oops");
  // The good backup exists before the start. Copying the damaged list over it would destroy the
  // only readable levels.
  WriteWhole(folder.paths.backup, kFourLevels);
  testing_support::LogCapture log;
  EditorManager editor = folder.Started();
  EXPECT_EQ(ReadWhole(folder.paths.backup), kFourLevels);
  ASSERT_EQ(editor.gameDataClone.size(), 4u) << "the backup's levels are opened";
  EXPECT_NE(editor.statusText.find("game.backup"), std::string::npos) << editor.statusText;
  ASSERT_FALSE(log.Errors().empty());
  EXPECT_TRUE(log.Errors().front().starts_with("ERROR!!! Message: "));

  ASSERT_TRUE(editor.SaveButtonClicked()) << editor.statusText;
  EXPECT_EQ(ReadWhole(folder.paths.list), kFourLevels);
  // The save replaces the damaged list, so its old text is set aside first under an added ending.
  EXPECT_EQ(ReadWhole(folder.paths.list.string() + ".damaged"), "L1|0|1|3x3|oops");
}

TEST(LevelListSaveTest, AMissingListOpensEmptyWithoutBackupAndASaveCreatesIt) {
  AuthoringFolder folder("");
  // Removes the file the folder was made with, as a missing list and an empty one are different
  // situations.
  std::filesystem::remove(folder.paths.list);
  testing_support::LogCapture log;
  EditorManager editor = folder.Started();
  EXPECT_TRUE(editor.gameDataClone.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.paths.backup));
  EXPECT_TRUE(log.Errors().at(0).starts_with("ERROR!!! Message: "));
  EXPECT_FALSE(editor.SaveButtonClicked()) << "the game cannot start on an empty list";

  editor.AddNewShapeButtonClicked();
  editor.ShapeSelected(0);
  editor.AddSilhouetteCircle(0, 0);
  editor.AddSilhouetteCircle(0, 1);
  // A line takes two calls, the first for its from dot and the second for its to dot. Clearing the
  // flag makes the next call count as the first.
  editor.secondClickForLine = false;
  editor.currentEditButtonType = EditButtonType::SILHOUETTE_LINE;
  editor.AddSilhouetteLine(0, 0);
  editor.AddSilhouetteLine(0, 1);
  editor.AddCircle(1, 0);
  editor.AddCircle(1, 1);
  // A new level has no id, and without one the level would be refused.
  editor.SetShapeID("N1");
  ASSERT_TRUE(editor.SaveButtonClicked()) << editor.statusText;
  const LevelListReading reading = ReadLevelListFile(folder.paths.list);
  ASSERT_EQ(reading.error, "");
  EXPECT_EQ(WriteLevelList(reading.levels), "N1|0|1|5x5|1100000000000000000000000|1_2:0|0000011000000000000000000");
}

TEST(LevelListSaveTest, AFailedWriteIsReportedAndKeepsTheBackup) {
  AuthoringFolder folder(kFourLevels);
  EditorManager editor = folder.Started();
  // A folder where the list should be: the rename over it fails.
  std::filesystem::remove(folder.paths.list);
  // The inner folder keeps the outer one from being empty, so a plain remove could not clear it
  // out of the way either.
  std::filesystem::create_directories(folder.paths.list / "x");
  testing_support::LogCapture log;
  EXPECT_FALSE(editor.SaveButtonClicked());
  ASSERT_FALSE(log.Errors().empty());
  EXPECT_TRUE(log.Errors().back().starts_with("ERROR!!! Message: ")) << log.Errors().back();
  // The backup is deleted only after a save that worked. Here it is the last whole copy of the
  // list, and the temporary file must not stay behind.
  EXPECT_EQ(ReadWhole(folder.paths.backup), kFourLevels);
  EXPECT_FALSE(std::filesystem::exists(folder.paths.list.string() + ".tmp"));
}

}  // namespace
}  // namespace lumevard
