/*
 * Checks the operations on the level list as a whole: adding, duplicating, deleting, moving,
 * renaming and refreshing buttons. Linear levels come before diagonal ones in one shared list, and
 * level numbers count from 1 within each orientation. The selection is held as an index, so an
 * operation that shifts levels has to shift it too, and the table-driven test therefore compares
 * the selected level by id. The same test confirms that the buttons stay in step with the list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "authoring_fixture.h"
#include "support/case_name.h"

namespace lumevard {
namespace {

using authoring_test::AuthoringFolder;
using authoring_test::kFourLevels;

// Positions are list indices from 0 across both orientations, whereas the expected numbers restart
// at 1 with the first diagonal level.
struct ListCase {
  std::string what;
  int selectedBefore;  // -1 for none
  std::function<void(EditorManager&)> act;
  std::vector<std::string> ids;  // the list after, in order
  std::vector<int> numbers;      // their level numbers
  std::string selectedId;        // "" for no selection
};

class ListOperationTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListOperationTest, KeepsOrderNumbersButtonsAndTheSelectedLevel) {
  const ListCase& c = GetParam();
  AuthoringFolder folder(kFourLevels);
  EditorManager editor = folder.Started();
  // With -1 nothing is selected, which is the state the editor starts in.
  if (c.selectedBefore >= 0) editor.ShapeSelected(c.selectedBefore);
  c.act(editor);

  std::vector<std::string> ids;
  std::vector<int> numbers;
  for (const auto& level : editor.gameDataClone) {
    ids.push_back(level->id);
    numbers.push_back(level->level);
  }
  EXPECT_EQ(ids, c.ids);
  EXPECT_EQ(numbers, c.numbers);
  // The loop below reads both lists by the same index, so unequal lengths must end the test first.
  ASSERT_EQ(editor.shapeButtons.size(), editor.gameDataClone.size());
  for (std::size_t i = 0; i < editor.shapeButtons.size(); ++i) {
    EXPECT_EQ(editor.shapeButtons[i].index, static_cast<int>(i));
    EXPECT_EQ(editor.shapeButtons[i].orientation, editor.gameDataClone[i]->orientation);
    EXPECT_EQ(editor.shapeButtons[i].levelText, std::to_string(numbers[i]));
  }
  // No selection gives a null level. A selected level without an id would also read as "", but no
  // case ends with one selected.
  const GameData* selected = editor.SelectedLevel();
  EXPECT_EQ(selected ? selected->id : "", c.selectedId);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListOperationTest,
    ::testing::Values(
        ListCase{"a_new_linear_level_ends_the_linear_grid", 2,
                 [](EditorManager& e) {
                   // The new level goes to index 2, in front of D1. The selection was index 2 and
                   // has to become 3 to stay on D1.
                   e.SetDiagonalValue(false);
                   e.AddNewShapeButtonClicked();
                 },
                 {"L1", "L2", "", "D1", "D2"}, {1, 2, 3, 1, 2}, "D1"},
        ListCase{"a_new_diagonal_level_is_appended", 0,
                 [](EditorManager& e) {
                   // Diagonal levels end the list, so nothing before the new one moves and its
                   // number is 3.
                   e.SetDiagonalValue(true);
                   e.AddNewShapeButtonClicked();
                 },
                 {"L1", "L2", "D1", "D2", ""}, {1, 2, 1, 2, 3}, "L1"},
        ListCase{"a_duplicate_follows_its_level_and_pushes_the_rest_on", 1,
                 [](EditorManager& e) { e.DuplicateShape(0); }, {"L1", "L1-D1", "L2", "D1", "D2"}, {1, 2, 3, 1, 2}, "L2"},
        ListCase{"a_second_duplicate_gets_an_id_of_its_own", -1,
                 [](EditorManager& e) {
                   // Both copies are put directly behind L1, so the later one stands first. L1-D1
                   // is taken by then, and a further -2 keeps the ids distinct.
                   e.DuplicateShape(0);
                   e.DuplicateShape(0);
                 },
                 {"L1", "L1-D1-2", "L1-D1", "L2", "D1", "D2"}, {1, 2, 3, 4, 1, 2}, ""},
        ListCase{"deleting_the_selected_level_leaves_none_selected", 2,
                 [](EditorManager& e) { e.DeleteShapeAtIndex(2); }, {"L1", "L2", "D2"}, {1, 2, 1}, ""},
        ListCase{"deleting_before_the_selection_keeps_the_selected_level", 3,
                 [](EditorManager& e) { e.DeleteShapeAtIndex(0); }, {"L2", "D1", "D2"}, {1, 1, 2}, "D2"},
        ListCase{"a_moved_selected_level_stays_selected", 0,
                 [](EditorManager& e) { e.OnShapeElementAdded(0, 0, 1); }, {"L2", "L1", "D1", "D2"}, {1, 2, 1, 2}, "L1"},
        ListCase{"a_move_in_the_diagonal_grid_counts_from_its_first_level", 1,
                 [](EditorManager& e) { e.OnShapeElementAdded(1, 1, 0); }, {"L1", "L2", "D2", "D1"}, {1, 2, 1, 2}, "L2"},
        ListCase{"a_move_past_its_grid_is_refused", 0,
                 [](EditorManager& e) { e.OnShapeElementAdded(0, 1, 2); }, {"L1", "L2", "D1", "D2"}, {1, 2, 1, 2}, "L1"},
        ListCase{"the_last_level_of_a_pack_deleted_leaves_the_other_pack_alone", -1,
                 [](EditorManager& e) {
                   // After the first deletion L2 has moved to index 0, so the same index removes
                   // both linear levels. The diagonal numbers stay 1 and 2.
                   e.DeleteShapeAtIndex(0);
                   e.DeleteShapeAtIndex(0);
                 },
                 {"D1", "D2"}, {1, 2}, ""}),
    testing_support::CaseName<ListCase>);

TEST(ShapeButtonTest, NewLevelsFailUntilMadeValidAndDuplicatesKeepTheFlagOfTheirLevel) {
  AuthoringFolder folder(kFourLevels);
  EditorManager editor = folder.Started();
  // No orientation is chosen, and the new level lands at index 2 behind L2, so linear is the
  // default.
  editor.AddNewShapeButtonClicked();
  EXPECT_FALSE(editor.shapeButtons[2].passed);
  EXPECT_EQ(editor.shapeButtons[2].idText, "?");
  EXPECT_EQ(editor.shapeButtons[2].sizeText, "5x5");
  // Adding a level does not select it.
  EXPECT_EQ(editor.currentGameDataIndex, -1);
  editor.DuplicateShape(2);
  EXPECT_FALSE(editor.shapeButtons[3].passed);
  // The suffix is built from the number of the copied level, here 3, and the copied id is empty,
  // which leaves just "-D3".
  EXPECT_EQ(editor.gameDataClone[3]->id, "-D3");
  EXPECT_EQ(editor.shapeButtons[3].shapeImage, editor.shapeButtons[2].shapeImage) << "a copy shares the picture";
}

TEST(ShapeIdTest, AnIdIsReplacedOnlyByAUsableText) {
  AuthoringFolder folder(kFourLevels);
  EditorManager editor = folder.Started();
  editor.SetShapeID("X");  // nothing selected
  EXPECT_EQ(editor.gameDataClone[0]->id, "L1");
  editor.ShapeSelected(0);
  // An id is one field of a one-line record: a bar would split the field and a line break would
  // split the record. A refusal puts the old id back into the input field.
  for (const std::string refused : {"", "a|b", "a\nb"}) {
    editor.SetShapeID(refused);
    EXPECT_EQ(editor.gameDataClone[0]->id, "L1") << refused;
    EXPECT_EQ(editor.idInputField, "L1");
  }
  editor.SetShapeID("L9");
  EXPECT_EQ(editor.gameDataClone[0]->id, "L9");
  EXPECT_TRUE(editor.indicatorPassed);
}

TEST(ShapeButtonTest, UpdateRefreshesOnlyTheSelectedButton) {
  AuthoringFolder folder(kFourLevels);
  EditorManager editor = folder.Started();
  const auto before = editor.shapeButtons[0].shapeImage;
  // Without a selection there is no button to refresh, so the picture must be the same one as
  // before.
  editor.UpdateEditedShape();
  EXPECT_EQ(editor.shapeButtons[0].shapeImage, before);
  editor.ShapeSelected(0);
  // Only the row text is replaced. The column field already holds 3 from selecting the level,
  // which makes the result 4x3.
  editor.rowInputField = "4";
  editor.ChangeShapeDimentions();
  EXPECT_EQ(editor.shapeButtons[0].sizeText, "3x3") << "an edit alone leaves the button as it was";
  editor.UpdateEditedShape();
  EXPECT_EQ(editor.shapeButtons[0].sizeText, "4x3");
  EXPECT_NE(editor.shapeButtons[0].shapeImage, before);
}

}  // namespace
}  // namespace lumevard
