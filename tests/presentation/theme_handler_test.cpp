/*
 * Drives the theme handler through ThemeScene, at first alone and then with a data folder, which
 * adds the player's profile and the level browser. A choice made by Choose or TapRow passes the
 * list's tap check and reaches ThemeButtonPressed, which switches the preset, moves the row marks,
 * announces the change at once and keeps the id. SetThemeAndUpdate applies an id with a fallback
 * instead, and announces it a frame later. Rows and presets share one zero-based index, so row 3
 * is TH004. Prefs is open for the whole process, so the fixtures close it after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "presentation/theme_handler.h"
#include "support/case_name.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "theme_scene.h"

namespace lumevard {
namespace {

// Counts the announcements of theme changes.
struct ChangeCounter {
  // The subscription holds this object's address, so a counter must stay in place while themes
  // change. It counts from its construction on, which is why the tests create it after the
  // start-up they don't want counted.
  explicit ChangeCounter(ThemeHandler& themes) {
    themes.OnThemeChanged.Subscribe([this] { ++count; });
  }
  int count = 0;
};

TEST(ThemeHandlerSetUp, StartsInTheFirstPresetWithTheFirstTwoRowsOwnedAndTheFirstChosen) {
  ThemeScene game;
  // Selected and Owned reach into the rows by child index, so the test stops here if the list was
  // not built.
  ASSERT_EQ(game.rowsProblem, "");
  game.Start();
  EXPECT_EQ(ThemeHandler::Instance(), game.themes);
  EXPECT_EQ(game.themes->currentThemeIndex, 0);
  ASSERT_NE(game.themes->currentTheme, nullptr);
  EXPECT_EQ(game.themes->currentTheme->themeId, "TH001");
  EXPECT_TRUE(game.Selected(0));
  EXPECT_TRUE(game.Owned(0));
  EXPECT_FALSE(game.Selected(1));
  EXPECT_TRUE(game.Owned(1));
}

TEST(ThemeHandlerSetUp, ASecondHandlerDestroysItsObjectAndTheFirstStays) {
  ThemeScene game;
  game.Start();
  engine::Object* second = game.scene.CreateObject("Second");
  second->AddComponent<ThemeContainer>(BuiltInThemePresets());
  second->AddComponent<ThemeHandler>();
  // The flag is set as soon as the component is added to the running scene; no frame is needed.
  EXPECT_TRUE(second->destroyed());
  EXPECT_EQ(ThemeHandler::Instance(), game.themes);
}

// The whole road of a chosen theme: the start-up applies what is kept, a tap chooses and keeps.
class ThemeChoice : public ::testing::Test {
 protected:
  // The body of a destructor runs before the members are destroyed, so the preferences file is
  // closed before its temporary folder goes.
  ~ThemeChoice() override { engine::Prefs::Close(); }
  testing_support::TempDir data;
};

TEST_F(ThemeChoice, AFirstStartAppliesTheDefaultThemeWithEveryThemeOwned) {
  ThemeScene game(data.path());
  // Start() would also step a frame. Only activating the scene leaves the gap before the first
  // frame in which the early choice below is made.
  game.scene.SetActive(true);
  ChangeCounter changes(*game.themes);
  game.Choose("TH002");  // before the profile knows the device: not kept
  EXPECT_FALSE(engine::Prefs::HasKey("dVRoZW1l")) << "never kept unscrambled";
  // Drops whatever the early choice announced, so the count of 1 below belongs to the first frame
  // alone.
  changes.count = 0;
  game.driver.Step();
  EXPECT_EQ(game.themes->currentTheme->themeId, "TH001");
  EXPECT_TRUE(game.Selected(0));
  EXPECT_EQ(changes.count, 1);
  for (int row = 0; row < 8; ++row) EXPECT_TRUE(game.Owned(row)) << "every theme is the player's";
}

TEST_F(ThemeChoice, AStoredThemeIsAnnouncedAtTheEndOfTheFrameNotAtOnce) {
  ThemeScene game(data.path());
  game.Start();
  ChangeCounter changes(*game.themes);
  game.themes->SetThemeAndUpdate("TH008");
  EXPECT_EQ(game.themes->currentTheme->themeId, "TH008");
  EXPECT_EQ(changes.count, 0);
  game.driver.Step();
  EXPECT_EQ(changes.count, 1);
}

TEST_F(ThemeChoice, ATappedRowIsAppliedAtOnceKeptScrambledAndRestoredAtTheNextStart) {
  {
    ThemeScene game(data.path());
    game.Start();
    ChangeCounter changes(*game.themes);
    game.TapRow(3);
    EXPECT_EQ(game.themes->currentThemeIndex, 3);
    EXPECT_EQ(game.themes->currentTheme->themeId, "TH004");
    EXPECT_EQ(changes.count, 1);
    EXPECT_TRUE(game.Selected(3));
    EXPECT_FALSE(game.Selected(0));
    EXPECT_FALSE(engine::Prefs::HasKey("uTheme")) << "the key is scrambled";
    EXPECT_EQ(ThemeHandler::StoredThemeId(), "TH004");
  }
  // The first game is gone by now and the store is closed, so the second scene has to read TH004
  // back from the file.
  engine::Prefs::Close();
  ThemeScene again(data.path());
  again.Start();
  EXPECT_EQ(again.themes->currentTheme->themeId, "TH004");
  EXPECT_TRUE(again.Selected(3));
  EXPECT_FALSE(again.Selected(0));
}

TEST_F(ThemeChoice, TappingTheThemeInUseAnnouncesAndKeepsItAgain) {
  ThemeScene game(data.path());
  game.Start();
  game.Choose("TH006");
  ChangeCounter changes(*game.themes);
  // Wipes the id kept by the first choice; the last check can pass only if choosing the same theme
  // writes it again.
  engine::Prefs::DeleteAll();
  game.Choose("TH006");
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(ThemeHandler::StoredThemeId(), "TH006");
}

TEST_F(ThemeChoice, AnUnknownIdChangesNothing) {
  ThemeScene game(data.path());
  game.Start();
  game.Choose("TH005");
  ChangeCounter changes(*game.themes);
  game.Choose("TH099");
  EXPECT_EQ(game.themes->currentTheme->themeId, "TH005");
  EXPECT_TRUE(game.Selected(4));
  EXPECT_EQ(changes.count, 0);
  EXPECT_EQ(ThemeHandler::StoredThemeId(), "TH005");
}

TEST_F(ThemeChoice, OnlyTheFirstTwoThemesAndOwnedOnesCanBeChosen) {
  ThemeScene game(data.path());
  game.Start();
  // Replaces the full list the profile starts with, so TH007 is refused and TH003 accepted. With
  // the list emptied further down, TH002 can still be chosen, because the first two presets need
  // no ownership.
  game.profile->ownedThemes = {"TH001", "TH002", "TH003"};
  game.Choose("TH007");
  EXPECT_EQ(game.themes->currentTheme->themeId, "TH001");
  game.Choose("TH003");
  EXPECT_EQ(game.themes->currentTheme->themeId, "TH003");
  game.profile->ownedThemes.clear();
  game.Choose("TH002");
  EXPECT_EQ(game.themes->currentTheme->themeId, "TH002");
}

// `stored` is handed directly to SetThemeAndUpdate and is not written to the preferences;
// `applied` is the id of the preset expected in use afterwards.
struct StoredCase {
  const char* what;
  std::vector<std::string> owned;
  const char* stored;
  const char* applied;
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.what; }

class StoredTheme : public ::testing::TestWithParam<StoredCase> {
 protected:
  ~StoredTheme() override { engine::Prefs::Close(); }
  testing_support::TempDir data;
};

TEST_P(StoredTheme, IsAppliedWhenOwnedElseTheSecondPresetByItsIdElseTheFirst) {
  ThemeScene game(data.path());
  game.Start();
  game.profile->ownedThemes = GetParam().owned;
  game.themes->SetThemeAndUpdate(GetParam().stored);
  EXPECT_EQ(game.themes->currentTheme->themeId, GetParam().applied);
  // Checks all rows, so a selection mark left behind on another row fails as surely as a missing
  // one.
  for (int row = 0; row < 8; ++row) EXPECT_EQ(game.Selected(row), game.themes->currentThemeIndex == row) << row;
}

const std::vector<std::string> kEveryTheme{"TH001", "TH002", "TH003", "TH004", "TH005", "TH006", "TH007", "TH008"};

// TH007 without ownership falls back to TH001, whereas TH002 is applied even when only TH001 is
// owned. TH042 matches no preset, so owning everything doesn't help and the first preset is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredTheme,
    ::testing::Values(StoredCase{"owned", kEveryTheme, "TH007", "TH007"},
                      StoredCase{"not owned", {"TH001", "TH002"}, "TH007", "TH001"},
                      StoredCase{"the second preset unowned", {"TH001"}, "TH002", "TH002"},
                      StoredCase{"unknown", kEveryTheme, "TH042", "TH001"},
                      StoredCase{"unreadable", kEveryTheme, "", "TH001"}),
    testing_support::CaseName<StoredCase>);

TEST_F(ThemeChoice, OwnershipMarksFollowTheOwnedListAndPrizes) {
  ThemeScene game(data.path());
  game.Start();
  game.profile->ownedThemes = {"TH001", "TH002", "TH005"};
  // Applying a theme brings the ownership marks in line with the replaced list: TH001, TH002 and
  // TH005 give rows 0, 1 and 4.
  game.themes->SetThemeAndUpdate("TH001");
  const bool expected[] = {true, true, false, false, true, false, false, false};
  for (int row = 0; row < 8; ++row) EXPECT_EQ(game.Owned(row), expected[row]) << row;
  game.themes->GivePrizeTheme("TH008");
  // An id without a preset marks nothing; row 6 below stays unowned.
  game.themes->GivePrizeTheme("TH404");
  EXPECT_TRUE(game.Owned(7));
  EXPECT_FALSE(game.Owned(6));
}

TEST_F(ThemeChoice, ResetGoesBackToTheFirstThemeAtOnceAndKeepsNothing) {
  ThemeScene game(data.path());
  game.Start();
  game.Choose("TH004");
  ChangeCounter changes(*game.themes);
  game.themes->ResetTheme();
  EXPECT_EQ(game.themes->currentThemeIndex, 0);
  EXPECT_EQ(changes.count, 1);
  EXPECT_TRUE(game.Selected(0));
  EXPECT_TRUE(game.Owned(0));
  // Stricter than the state after a start without a profile, where row 1 is owned too: after a
  // reset only row 0 keeps its marks.
  for (int row = 1; row < 8; ++row) EXPECT_FALSE(game.Owned(row) || game.Selected(row)) << row;
  // The reset leaves the preferences alone, so the id kept by the earlier choice is still there.
  EXPECT_EQ(ThemeHandler::StoredThemeId(), "TH004");
}

TEST(ThemePrizeText, IsTheNameOfTheThemeOrEmpty) {
  ThemeScene game;
  game.Start();
  EXPECT_EQ(game.themes->GetPrizeText("TH005"), game.container->themePresets[4].themeName);
  EXPECT_EQ(game.themes->GetPrizeText("TH404"), "");
}

// `spoil` damages the finished list before the scene starts; `problem` is the exact text the
// finder must return and the start-up must include in its one logged error.
struct RowsCase {
  const char* what;
  std::function<void(engine::Object& content)> spoil;
  const char* problem;
};

void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.what; }

class ThemeRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(ThemeRows, ThatCannotBeFoundAreNamedAndShowNoMarks) {
  ThemeScene game;
  ASSERT_EQ(game.rowsProblem, "");
  GetParam().spoil(*game.scroller->content);
  EXPECT_EQ(ThemeHandler::FindThemeRowsProblem(game.scroller, 8), GetParam().problem);
  testing_support::LogCapture log;
  game.Start();
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find(GetParam().problem), std::string::npos) << log.Errors()[0];
  game.Choose("TH002");  // no rows to mark, and no crash
  EXPECT_EQ(game.themes->currentTheme->themeId, "TH002");
}

// The intact list has nine children, eight rows and one more, so destroying one leaves the 8 named
// in the message. Names count from 1 and children from 0: child 4 is Row5, child 2 is Row3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThemeRows,
    ::testing::Values(
        RowsCase{"a row renamed", [](engine::Object& c) { c.child(4)->name = "Row 5"; },
                 "the theme list has no row named \"Row5\""},
        RowsCase{"a row missing", [](engine::Object& c) { c.child(7)->Destroy(); },
                 "the theme list holds 8 children, needs one row for each of 8 themes and one more"},
        RowsCase{"a row without marks",
                 [](engine::Object& c) {
                   // The later child goes first, so index 0 still means the same child if the list
                   // closes up after a removal.
                   c.child(2)->child(1)->Destroy();
                   c.child(2)->child(0)->Destroy();
                 },
                 "\"Row3\" needs a selection mark and an ownership mark sprite as its first two children"}),
    testing_support::CaseName<RowsCase>);

}  // namespace
}  // namespace lumevard
