/*
 * Runs scripted edits on an editor that has opened a one-level list, and compares the whole
 * serialised record with the expected text. A case supplies the starting record, a function that
 * drives the editor and the record wanted afterwards, so an edit that disturbs the shape, the
 * lines or the start by accident shows up too. The level has to be selected before the edit acts.
 * The closing test covers the opposite situation, where a selection or a tool is lacking and the
 * record must stay as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "authoring_fixture.h"
#include "board/level_list_file.h"
#include "support/case_name.h"

namespace lumevard {
namespace {

using authoring_test::AuthoringFolder;

// Dots 1, 2, 3 across the top row of a 5x5 board, the line 1 to 3.
constexpr const char* kThreeDots = "E|0|1|5x5|1020300000000000000000000|1_3:0|0000010203000000000000000";
// Dots 1 to 4 in the top row, lines 1-2, 2-3, 3-4 in steps 0, 1, 2.
constexpr const char* kFourDots = "E|0|1|5x5|1111000000000000000000000|1_2:0,2_3:1,3_4:2|0000011110000000000000000";
// A diagonal 5x5 board with a dot in every cell of rows 3 and 4 that it has.
constexpr const char* kDiagonal = "E|1|1|5x5|0000000000000001111110101|1_6:0|1111110101000000000000000";

// Rows and columns count from 0, while dot numbers in lines count from 1 in reading order.
ShapeElement Dot(int row, int column) { return {1, EditButtonType::SILHOUETTE_CIRCLE, row, column, 0, 0}; }
ShapeElement Cell(int row, int column) { return {0, EditButtonType::CIRCLE, row, column, 0, 0}; }
// A line is identified by its two dot numbers alone, so row and column stay 0.
ShapeElement Line(int from, int to) { return {0, EditButtonType::SILHOUETTE_LINE, 0, 0, from, to}; }

struct EditCase {
  std::string what;
  std::string record;
  std::function<void(EditorManager&)> act;
  std::string after;  // the level's record after the edit
};

class EditingTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditingTest, ChangesTheSelectedLevelAsTheMakerMeant) {
  const EditCase& c = GetParam();
  AuthoringFolder folder(c.record);
  EditorManager editor = folder.Started();
  // A record that failed to load would leave no level 0 to select, so the case stops here and
  // shows the editor's status.
  ASSERT_EQ(editor.gameDataClone.size(), 1u) << editor.statusText;
  editor.ShapeSelected(0);
  c.act(editor);
  // The list holds one level, so the serialised list is exactly one record.
  EXPECT_EQ(editor.SerializeData(), c.after);
}

void Tool(EditorManager& e, EditButtonType tool) { e.OnToggleValueChanged(tool, true); }

INSTANTIATE_TEST_SUITE_P(
    Cases, EditingTest,
    ::testing::Values(
        EditCase{"a_dot_between_dots_1_and_2_becomes_dot_2", kThreeDots,
                 [](EditorManager& e) {
                   Tool(e, EditButtonType::SILHOUETTE_CIRCLE);
                   e.ClickBoardObject(Cell(0, 1));
                 },
                 "E|0|1|5x5|1120300000000000000000000|1_4:0|0000010203000000000000000"},
        EditCase{"recolouring_a_dot_keeps_its_lines", kThreeDots,
                 [](EditorManager& e) {
                   Tool(e, EditButtonType::SILHOUETTE_CIRCLE);
                   // The colour is chosen before the click. Only the shape changes from 2 to 4;
                   // the start keeps its 2, as the two layers are edited apart.
                   e.OnColorToggleChanged(4);
                   e.ClickBoardObject(Dot(0, 2));
                 },
                 "E|0|1|5x5|1040300000000000000000000|1_3:0|0000010203000000000000000"},
        EditCase{"erasing_dot_2_removes_its_lines_and_renumbers", kFourDots,
                 [](EditorManager& e) {
                   Tool(e, EditButtonType::ERASER);
                   e.ClickBoardObject(Dot(0, 1));
                 },
                 "E|0|1|5x5|1011000000000000000000000|2_3:2|0000011110000000000000000"},
        EditCase{"a_line_is_drawn_from_the_first_dot_and_never_twice", kThreeDots,
                 [](EditorManager& e) {
                   Tool(e, EditButtonType::SILHOUETTE_LINE);
                   // Columns 0, 2 and 4 hold dots 1, 2 and 3, and clicks work in pairs. 4 then 2
                   // draws 3_2; 2 then 4 is the same line backwards and is refused; 0 then 0 would
                   // join a dot to itself and is refused.
                   for (int column : {4, 2, 2, 4, 0, 0}) e.ClickBoardObject(Cell(0, column));
                 },
                 "E|0|1|5x5|1020300000000000000000000|1_3:0,3_2:0|0000010203000000000000000"},
        EditCase{"a_click_on_a_line_reverses_it", kThreeDots,
                 [](EditorManager& e) {
                   Tool(e, EditButtonType::SILHOUETTE_LINE);
                   e.ClickBoardObject(Line(1, 3));
                 },
                 "E|0|1|5x5|1020300000000000000000000|3_1:0|0000010203000000000000000"},
        EditCase{"steps_stop_at_0_and_lines_follow_their_steps", kFourDots,
                 [](EditorManager& e) {
                   Tool(e, EditButtonType::SILHOUETTE_LINE);
                   e.StepLineUnderPointer(Line(1, 2), -1);
                   e.StepLineUnderPointer(Line(3, 4), -1);
                   e.StepLineUnderPointer(Line(3, 4), -1);
                   e.StepLineUnderPointer(Line(1, 2), +1);
                   e.StepLineUnderPointer(Line(1, 2), +1);
                 },
                 "E|0|1|5x5|1111000000000000000000000|3_4:0,2_3:1,1_2:2|0000011110000000000000000"},
        EditCase{"w_without_the_line_tool_changes_nothing", kFourDots,
                 [](EditorManager& e) {
                   Tool(e, EditButtonType::ERASER);
                   e.StepLineUnderPointer(Line(1, 2), +1);
                 },
                 kFourDots},
        EditCase{"start_dots_are_placed_and_erased_on_their_own_layer", kThreeDots,
                 [](EditorManager& e) {
                   // The start row holds 1, 2, 3 at columns 0, 2 and 4 of row 1. A 1 is added at
                   // the top left, the 2 is erased, and erasing the empty cell (4, 4) does
                   // nothing. The shape above must not move.
                   Tool(e, EditButtonType::CIRCLE);
                   e.ClickBoardObject(Cell(0, 0));
                   Tool(e, EditButtonType::ERASER);
                   e.ClickBoardObject(Cell(1, 2));
                   e.ClickBoardObject(Cell(4, 4));
                 },
                 "E|0|1|5x5|1020300000000000000000000|1_3:0|1000010003000000000000000"},
        EditCase{"growing_adds_an_empty_column_on_the_right", kThreeDots,
                 [](EditorManager& e) {
                   // Cells are stored row by row, so a wider board needs a 0 put in after each old
                   // row; adding zeros at the end would shift the dots.
                   e.columnInputField = "6";
                   e.ChangeShapeDimentions();
                 },
                 "E|0|1|5x6|102030000000000000000000000000|1_3:0|000000102030000000000000000000"},
        EditCase{"shrinking_erases_the_last_column_with_its_lines", kThreeDots,
                 [](EditorManager& e) {
                   e.columnInputField = "4";
                   e.ChangeShapeDimentions();
                 },
                 "E|0|1|5x4|10200000000000000000||00001020000000000000"},
        EditCase{"a_diagonal_board_loses_its_new_last_rows_odd_cells", kDiagonal,
                 [](EditorManager& e) {
                   e.rowInputField = "4";
                   e.ChangeShapeDimentions();
                 },
                 "E|1|1|4x5|00000000000000010101||11111101010000000000"},
        EditCase{"sizes_that_are_no_whole_number_or_too_large_are_refused", kThreeDots,
                 [](EditorManager& e) {
                   // After a refusal the field must show the board's real row count again,
                   // otherwise the text and the level would disagree.
                   for (const char* text : {"", "x", "0", "-2", "3.5", "8"}) {
                     e.rowInputField = text;
                     e.ChangeShapeDimentions();
                     EXPECT_EQ(e.rowInputField, "5") << text;
                   }
                 },
                 kThreeDots}),
    testing_support::CaseName<EditCase>);

TEST(EditingTest, WithoutAToolOrASelectionTheBoardChangesNothing) {
  AuthoringFolder folder(kThreeDots);
  EditorManager editor = folder.Started();
  // The tool is on here, so the missing selection is the only thing that stops the click and the
  // resize.
  Tool(editor, EditButtonType::SILHOUETTE_CIRCLE);
  editor.ClickBoardObject(Cell(0, 1));  // nothing selected
  editor.rowInputField = "3";
  editor.ChangeShapeDimentions();
  editor.ShapeSelected(0);
  // Now a level is selected but the tool is switched off, so the same click must again do nothing.
  editor.OnToggleValueChanged(EditButtonType::SILHOUETTE_CIRCLE, false);
  editor.ClickBoardObject(Cell(0, 1));
  EXPECT_EQ(editor.SerializeData(), kThreeDots);
}

}  // namespace
}  // namespace lumevard
