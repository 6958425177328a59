/*
 * Plays the level editor through taps in the running game and compares the puzzle it builds,
 * written as text, with the expected one. Every test begins on the editor's screen with an empty
 * 3x3 board, which the fixture reaches from home. Control usually runs from dots on the dot panel,
 * through the switch button, to lines on the line panel, and the editor keeps the chosen tool,
 * colour and panel between taps, so the order of calls matters. Further tests cover the refusing
 * popups, leaving and reopening, the line preview, the reported labels and the handover to the
 * game screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/level_text.h"
#include "editor_scene.h"
#include "engine/collider.h"
#include "engine/sprite_renderer.h"
#include "presentation/custom_input_manager.h"
#include "support/case_name.h"
#include "support/log_capture.h"
#include "presentation/settings_manager.h"

namespace lumevard::editor_testing {
namespace {

using Tool = LevelEditorManager::EditButtonType;

// What the puzzle looks like: "rows x columns|cells|lines".
std::string Drawn(const GameData& puzzle) {
  return std::to_string(puzzle.row) + "x" + std::to_string(puzzle.column) + "|" + WriteCellCodes(puzzle.shapeData) +
         "|" + WriteLines(puzzle.lines);
}

class LevelEditorFlow : public EditorScene {
 public:
  // Goes from dots to lines or back. At least two dots must stand before going to lines, as with
  // one the editor shows popup 1 and puts the tool away.
  void Switch() { Tap(S::LEVEL_EDITOR, "Switch Button", 20); }
  // A line takes two taps, its start and then its end. The line panel must be showing with its
  // line tool chosen, or the taps do something else.
  void Line(std::pair<int, int> from, std::pair<int, int> to) {
    TapCell(from.first, from.second);
    TapCell(to.first, to.second);
  }
  // Waits until the screen is active and the transition is over, for at most 300 frames. Running
  // out of frames is not reported here, so callers check the screen themselves afterwards.
  void StepUntilScreen(S screen) {
    for (int i = 0; i < 300 && !(Screen(screen)->activeSelf() && !sh->IsTransitionRunning()); ++i) run->driver.Step();
  }
};

TEST_F(LevelEditorFlow, DotsAndLinesKeepTheirNumbersAsThePlayerDrawsAndErases) {
  EXPECT_EQ(editor->currentEditButtonType, Tool::CIRCLE) << "the dot tool is chosen a moment after the editor opens";
  PlaceDots(1, {{0, 0}, {1, 2}});
  Switch();
  Line({0, 0}, {1, 2});
  EXPECT_EQ(Drawn(*editor->gd), "3x3|100001000|1_2:0");
  Switch();
  PlaceDots(3, {{0, 2}});
  EXPECT_EQ(Drawn(*editor->gd), "3x3|103001000|1_3:0") << "the new dot 2 pushes the line's end to dot 3";
  // The line's first dot changes from code 1 to 2, so its step goes from 0 to 1. The cell was
  // already filled, so no number moves.
  PlaceDots(2, {{0, 0}});
  EXPECT_EQ(Drawn(*editor->gd), "3x3|203001000|1_3:1") << "a recoloured dot moves its line to its colour's step";

  Switch();
  // Dot 2 has code 3, which gives the new line step 2.
  Line({0, 2}, {1, 2});
  Line({1, 2}, {0, 2});  // the same two dots the other way: nothing
  Line({0, 0}, {0, 0});  // a dot to itself: nothing
  EXPECT_EQ(Drawn(*editor->gd), "3x3|203001000|1_3:1,2_3:2");
  // The line objects must stand in the same order as the puzzle's lines, so that object k shows
  // line k.
  ASSERT_EQ(editor->silhouetteLineCount, 2);
  for (int k = 0; k < 2; ++k) {
    const LevelShapeElement* shown = editor->silhouetteLines[static_cast<std::size_t>(k)];
    EXPECT_EQ(shown->lineFrom, editor->gd->lines[static_cast<std::size_t>(k)].lineFrom) << "line object " << k;
  }

  // The eraser on the line panel takes a line by its tap area, in the middle of the line.
  Tap(S::LEVEL_EDITOR, "Line Eraser Button");
  const engine::Vector2 a = editor->circleObjs[2]->transform().position().xy();
  const engine::Vector2 b = editor->circleObjs[5]->transform().position().xy();
  run->driver.Tap((a + b) * 0.5f);
  run->driver.Step();
  EXPECT_EQ(Drawn(*editor->gd), "3x3|203001000|1_3:1");
  // On the dot panel the eraser takes dots with their lines.
  Switch();
  Tap(S::LEVEL_EDITOR, "Dot Eraser Button");
  TapCell(0, 0);
  EXPECT_EQ(Drawn(*editor->gd), "3x3|003001000|");
  TapCell(2, 2);  // an empty cell
  EXPECT_EQ(Drawn(*editor->gd), "3x3|003001000|");
}

TEST_F(LevelEditorFlow, ResizingDropsTheDotsThatFallOutAndStaysWithinItsLimits) {
  Tap(S::LEVEL_EDITOR, "Add Row");
  Tap(S::LEVEL_EDITOR, "Add Column");
  PlaceDots(1, {{0, 0}, {3, 3}, {1, 1}});
  Switch();
  Line({0, 0}, {1, 1});
  Line({1, 1}, {3, 3});
  Switch();
  Tap(S::LEVEL_EDITOR, "Remove Row");
  EXPECT_EQ(Drawn(*editor->gd), "3x4|100001000000|1_2:0");
  // The board has four columns here, so two taps reach the limit of six and the other four must
  // change nothing.
  for (int i = 0; i < 6; ++i) Tap(S::LEVEL_EDITOR, "Add Column");
  EXPECT_EQ(editor->gd->column, 6);
  int shown = 0;
  for (const LevelShapeElement* cell : editor->circleObjs) shown += cell->object().activeSelf() ? 1 : 0;
  // Three rows of six columns. Only active objects are counted, so switched-off cells would not
  // disturb the sum.
  EXPECT_EQ(shown, 18);
}

TEST_F(LevelEditorFlow, ATouchThatBeganOffTheBoardEditsNothing) {
  PlaceDots(1, {{0, 0}});
  const engine::Vector2 cell = editor->circleObjs[4]->transform().position().xy();
  const engine::Vector2 away = FindBelow(*Screen(S::LEVEL_EDITOR), "Next Button")->transform().position().xy();
  // Down on the cell last touched, up off it, then down away from the board and up on it.
  run->driver.TouchDown(cell);
  run->driver.Step();
  run->driver.TouchUp(away);
  run->driver.Step();
  run->driver.TouchDown({0, away.y - 1.5f});
  run->driver.Step();
  run->driver.TouchUp(cell);
  run->driver.Step();
  EXPECT_EQ(Drawn(*editor->gd), "3x3|100000000|");
}

TEST_F(LevelEditorFlow, TheDotPanelsToolsNeverMeetALinesTapArea) {
  PlaceDots(1, {{0, 0}, {2, 2}});
  Switch();
  // This line runs straight through the centre of cell (1, 1), so a tap area left active would lie
  // over the cell tapped below.
  Line({0, 0}, {2, 2});
  Tap(S::LEVEL_EDITOR, "Line Eraser Button");
  Switch();  // back to dots with the line eraser on a moment ago
  for (const LevelShapeElement* line : editor->silhouetteLines)
    EXPECT_FALSE(line->GetComponent<engine::Collider>()->enabled());
  // The new dot in the middle becomes number 2, so the line's end moves from 2 to 3. Its step
  // stays 0, as its first dot keeps code 1.
  PlaceDots(2, {{1, 1}});  // under the line
  EXPECT_EQ(Drawn(*editor->gd), "3x3|100020001|1_3:0");
}

// One refusal: the board to draw, the button to tap and the indices in warningPopups that must
// then show. The drawing step takes the fixture as an argument because the table is built before
// any fixture exists.
struct PopupCase {
  const char* what;
  std::function<void(LevelEditorFlow&)> draw;
  const char* button;
  std::vector<int> popups;
};

// The parameter comes through WithParamInterface because the scene fixture is already a gtest
// Test, and TestWithParam would add a second Test base.
class EditorPopupsTest : public LevelEditorFlow, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(EditorPopupsTest, ShowTheRefusalAndChangeNothing) {
  GetParam().draw(*this);
  const std::string before = Drawn(*editor->gd);
  Tap(S::LEVEL_EDITOR, GetParam().button);
  EXPECT_EQ(ShownPopups(), GetParam().popups);
  EXPECT_TRUE(Screen(S::LEVEL_EDITOR)->activeSelf());
  EXPECT_EQ(Drawn(*editor->gd), before);
  // No tool stays chosen once a popup has come up, so a test that goes on drawing after one must
  // choose a tool again.
  EXPECT_EQ(editor->currentEditButtonType, Tool::NONE);
}

// The next button's answer depends on how far the puzzle has come: popup 2 for too few dots, 3 or
// 2 for a missing line on the dot or line panel, and 5 for a full board of one colour.
INSTANTIATE_TEST_SUITE_P(
    Table, EditorPopupsTest,
    ::testing::Values(
        PopupCase{"back with a dot asks first", [](LevelEditorFlow& f) { f.PlaceDots(1, {{0, 0}}); }, "Back Button", {0}},
        PopupCase{"switch with one dot", [](LevelEditorFlow& f) { f.PlaceDots(1, {{0, 0}}); }, "Switch Button", {1}},
        PopupCase{"next with one dot", [](LevelEditorFlow& f) { f.PlaceDots(1, {{0, 0}}); }, "Next Button", {2}},
        PopupCase{"next with two dots and no line on the dot panel",
                  [](LevelEditorFlow& f) { f.PlaceDots(1, {{0, 0}, {1, 1}}); }, "Next Button", {3}},
        PopupCase{"next with two dots and no line on the line panel",
                  [](LevelEditorFlow& f) {
                    f.PlaceDots(1, {{0, 0}, {1, 1}});
                    f.Switch();
                  },
                  "Next Button", {2}},
        PopupCase{"next on nine dots of one colour",
                  [](LevelEditorFlow& f) {
                    f.PlaceDots(1, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}});
                    f.Switch();
                    // The line is needed to get past the missing-line refusal, which would show
                    // popup 2 instead of 5.
                    f.Line({0, 0}, {2, 2});
                  },
                  "Next Button", {5}},
        PopupCase{"next on a diagonal board whose eight cells hold one colour",
                  [](LevelEditorFlow& f) {
                    f.Tap(S::LEVEL_EDITOR, "Diagonal Board Button");
                    // The tap at (2, 1) falls on the diagonal board's hidden cell, so eight dots
                    // are placed from nine taps.
                    f.PlaceDots(2, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}});
                    f.Switch();
                    f.Line({0, 0}, {2, 2});
                  },
                  "Next Button", {5}},
        PopupCase{"the line preview without lines", [](LevelEditorFlow& f) {
                    f.PlaceDots(1, {{0, 0}, {1, 1}});
                    f.Switch();
                  },
                  "Line Animation Button", {6}},
        PopupCase{"a board change with a dot asks first", [](LevelEditorFlow& f) { f.PlaceDots(1, {{0, 0}}); },
                  "Diagonal Board Button", {7}}),
    testing_support::CaseName<PopupCase>);

TEST_F(LevelEditorFlow, TheHundredAndFirstLineShowsTheLimit) {
  // Four more rows and three more columns make the largest board, 7x6, whose 42 dots offer far
  // more than 100 pairs.
  for (int i = 0; i < 4; ++i) Tap(S::LEVEL_EDITOR, "Add Row");
  for (int i = 0; i < 3; ++i) Tap(S::LEVEL_EDITOR, "Add Column");
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 6; ++c) PlaceDots(1, {{r, c}});
  Switch();
  // Here the counters are cell indices from 0, turned into row and column by the width of 6; cell
  // 13 is (2, 1).
  for (int from = 0; from < 42 && editor->gd->lines.size() < 100; ++from)
    for (int to = from + 1; to < 42 && editor->gd->lines.size() < 100; ++to) Line({from / 6, from % 6}, {to / 6, to % 6});
  ASSERT_EQ(editor->gd->lines.size(), 100u);
  // One tap is enough: at the limit the editor refuses at the line's start and does not wait for
  // an end.
  TapCell(6, 5);
  EXPECT_EQ(ShownPopups(), std::vector<int>{4});
  EXPECT_FALSE(editor->secondClickForLine);
  EXPECT_EQ(editor->gd->lines.size(), 100u);
}

TEST_F(LevelEditorFlow, BackLeavesAtOnceOnAnEmptyBoardAndAfterTheConfirmationOtherwise) {
  Tap(S::LEVEL_EDITOR, "Back Button");
  StepUntilScreen(S::MY_LEVELS);
  EXPECT_TRUE(Screen(S::MY_LEVELS)->activeSelf());
  EXPECT_FALSE(Screen(S::LEVEL_EDITOR)->activeSelf());

  OpenEditor();
  run->driver.Step(40);
  EXPECT_EQ(editor->currentEditButtonType, Tool::CIRCLE) << "a second opening chooses the dot tool again";
  // The dot makes the back button ask first, and it must also be gone when the editor opens again.
  PlaceDots(1, {{1, 1}});
  Tap(S::LEVEL_EDITOR, "Back Button");
  run->driver.Tap(FindBelow(*editor->warningPopups[0], "OK Button")->transform().position().xy());
  StepUntilScreen(S::MY_LEVELS);
  EXPECT_TRUE(Screen(S::MY_LEVELS)->activeSelf());
  OpenEditor();
  EXPECT_EQ(Drawn(*editor->gd), "3x3|000000000|") << "every opening starts from an empty board";
}

TEST_F(LevelEditorFlow, TheBoardKindChangesAtOnceWhenEmptyAndAfterTheConfirmationOtherwise) {
  Tap(S::LEVEL_EDITOR, "Diagonal Board Button");
  EXPECT_EQ(editor->gd->orientation, 1);
  EXPECT_FALSE(editor->circleObjs[7]->object().activeSelf()) << "the diagonal's hidden cell (2, 1)";
  PlaceDots(1, {{0, 0}});
  Tap(S::LEVEL_EDITOR, "Linear Board Button");
  ASSERT_EQ(ShownPopups(), std::vector<int>{7});
  // Until this confirmation the board stays diagonal. Agreeing changes the kind and clears the
  // dot.
  run->driver.Tap(FindBelow(*editor->warningPopups[7], "OK Button")->transform().position().xy());
  run->driver.Step(20);
  EXPECT_EQ(editor->gd->orientation, 0);
  EXPECT_EQ(Drawn(*editor->gd), "3x3|000000000|");
  EXPECT_TRUE(FindBelow(*Screen(S::LEVEL_EDITOR), "Diagonal Board Button")->activeSelf());
}

TEST_F(LevelEditorFlow, TheLinePreviewHoldsInputUntilItsLastGroupIsDrawn) {
  PlaceDots(1, {{0, 0}, {1, 1}});
  PlaceDots(3, {{2, 2}});
  Switch();
  // This line starts on colour 1 and gets step 0; the next starts on colour 3 and gets step 2. No
  // line has step 1, so the preview has two groups and not three.
  Line({0, 0}, {1, 1});
  Line({2, 2}, {1, 1});
  Tap(S::LEVEL_EDITOR, "Line Animation Button", 1);
  EXPECT_FALSE(CustomInputManager::Instance()->allowInput);
  run->driver.Step(60);  // two groups of 0.4 s, steps 0 and 2
  EXPECT_TRUE(CustomInputManager::Instance()->allowInput);
}

TEST_F(LevelEditorFlow, EveryButtonReportsItsLabelEvenWhenItChangesNothing) {
  Tap(S::LEVEL_EDITOR, "Remove Row");  // at its limit
  for (int i = 0; i < 4; ++i) Tap(S::LEVEL_EDITOR, "Add Column");  // the last one at its limit
  Tap(S::LEVEL_EDITOR, "Dot Eraser Button");
  Tap(S::LEVEL_EDITOR, "Help Button");
  run->driver.Tap(FindBelow(*Screen(S::LEVEL_EDITOR)->FindChild("Help Page"), "OK Button")->transform().position().xy());
  run->driver.Step(20);
  Tap(S::LEVEL_EDITOR, "Diagonal Board Button");
  PlaceDots(1, {{0, 0}, {1, 1}});
  Switch();
  Tap(S::LEVEL_EDITOR, "Line Animation Button");
  const std::vector<std::string> labels = ReportedLabels();
  // The first "Dot" and the "Line" come from no tap on those tools: the editor chooses them itself
  // on opening and on switching. The preview reports its label although there is no line to play
  // and it only shows a popup.
  const std::vector<std::string> expected = {"Dot",    "Remove Row", "Add Column", "Add Column", "Add Column",
                                             "Add Column", "Eraser", "Help", "Board Type", "Dot",
                                             "Switch", "Line", "Line Animator"};
  EXPECT_EQ(labels, expected);
}

TEST_F(LevelEditorFlow, TheHelpPageOpensInEveryLanguageWithoutAnError) {
  for (int language = 0; language < 3; ++language) {
    // A new capture for each round ties an error to the language in which the page was opened.
    testing_support::LogCapture log;
    Tap(S::LEVEL_EDITOR, "Help Button");
    engine::Object* help = Screen(S::LEVEL_EDITOR)->FindChild("Help Page");
    ASSERT_TRUE(help->activeSelf());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << "language " << language;
    run->driver.Tap(FindBelow(*help, "OK Button")->transform().position().xy());
    run->driver.Step(20);
    SettingsManager::Instance()->SwitchLanguage();
  }
}

// The narrowest phone: the editor's popups and help page shrink to stay on the screen.
class NarrowLevelEditor : public LevelEditorFlow {
 protected:
  // The width is set in the constructor because SetUp reads it when it starts the game.
  NarrowLevelEditor() { width = 360; }
  // The panel's width against the view's, in world units.
  void ExpectOnTheScreen(engine::Object& popup) {
    ASSERT_TRUE(popup.activeSelf()) << popup.name;
    const engine::Object* panel = popup.FindChild("Panel");
    // The sprite's own width times its full scale through all parents gives world units, the same
    // units as the distance between the screen's left and right edges below.
    const float shown = panel->GetComponent<engine::SpriteRenderer>()->localBounds().width * panel->transform().lossyScale().x;
    const float view = run->driver.ScreenToWorld({360, 0}).x - run->driver.ScreenToWorld({0, 0}).x;
    EXPECT_LE(shown, view) << popup.name;
    // The lower bound catches a panel that fits only because it shrank too far: on a view 4 units
    // wide it must be wider than 3.2.
    EXPECT_GT(shown, view * 0.8f) << popup.name << " keeps most of the width";
  }
};

TEST_F(NarrowLevelEditor, ThePopupsAndTheHelpPageStayOnTheScreen) {
  // The board is still empty, so this brings up popup 2 without any drawing.
  Tap(S::LEVEL_EDITOR, "Next Button");
  ExpectOnTheScreen(*editor->warningPopups[2]);
  run->driver.Tap(FindBelow(*editor->warningPopups[2], "OK Button")->transform().position().xy());
  run->driver.Step(20);
  Tap(S::LEVEL_EDITOR, "Help Button");
  ExpectOnTheScreen(*Screen(S::LEVEL_EDITOR)->FindChild("Help Page"));
}

TEST_F(LevelEditorFlow, NextHandsThePuzzleToTheStartLayoutBoard) {
  // Three joined dots on a board that is not full meet none of the next button's refusals, so the
  // game screen opens.
  PlaceDots(1, {{0, 0}, {1, 1}});
  PlaceDots(2, {{2, 2}});
  Switch();
  Line({0, 0}, {1, 1});
  Line({1, 1}, {2, 2});
  Tap(S::LEVEL_EDITOR, "Next Button", 1);
  StepUntilScreen(S::GAME);
  ASSERT_TRUE(Screen(S::GAME)->activeSelf());
  EXPECT_TRUE(board->isStartLayoutScreen);
  // Both sides must hold the same object and not equal copies, so what the game screen changes in
  // the puzzle is changed for the editor too.
  EXPECT_EQ(board->currentGameData, editor->gd) << "the game screen shows the editor's own puzzle";
  EXPECT_EQ(board->currentGameData->startLayout, board->currentGameData->shapeData);
}

}  // namespace
}  // namespace lumevard::editor_testing
