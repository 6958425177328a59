/*
 * Drives the My Levels carousel against a cloud service that the test can stop. Puzzles are
 * published through the profile, the screen is opened from home, and taps and swipes go through
 * the headless driver. Card 0 is the create card, whose list entry has an empty id, and the
 * puzzles follow newest first, so a carousel index is also an index into the list. Answers arrive
 * some frames after a request, so the tests step until a loading object, a popup or a callback
 * shows that one has come before they check the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/custom_game_data.h"
#include "board/main_game_manager.h"
#include "board/silhouette_circle_info.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "presentation/theme_handler.h"
#include "profile/user_manager.h"
#include "screens/account_dialog.h"
#include "screens/custom_scroll.h"
#include "screens/level_manager.h"
#include "screens/my_level_plus_button_handler.h"
#include "cloud_scene.h"

namespace lumevard {
namespace {

using screens_testing::Below;
using screens_testing::StepUntil;
using screens_testing::TapNamed;

using screens_testing::kDiagonalPuzzle;
using screens_testing::kLinearPuzzle;

// Ada, signed in on a cloud of the test's, with the puzzles she published through the service.
class MyLevelsScreenTest : public screens_testing::CloudScene {
 protected:
  void SetUp() override {
    CloudScene::SetUp();
    StartGame(450, 800);
  }
  UserManager& profile() { return *UserManager::Instance(); }
  std::string PublishedNumber(const char* text) {
    const std::shared_ptr<CustomGameData> entry = Publish(text);
    // A publication that gives no entry yields an empty id instead of a null dereference.
    return entry ? entry->levelId : "";
  }
  void Tap(ScreenType screen, const std::string& name, int frames = 60) {
    screens_testing::TapNamed(run->driver, sh->ScreenObject(screen), name, frames);
  }
  bool Shown(ScreenType screen) { return sh->ScreenObject(screen)->activeSelf(); }
  // Opens My Levels from home and waits for its cards.
  void OpenMyLevels() {
    // A single frame here, since the real wait is for the loading object to go inactive. The 60
    // frames after it let the screen change and the carousel come to rest before anything is
    // tapped.
    Tap(ScreenType::HOME, "My Levels Button", 1);
    ASSERT_TRUE(StepUntil(run->driver, [&] { return !levels->myLevelsLoading->activeSelf(); }));
    run->driver.Step(60);
    ASSERT_TRUE(Shown(ScreenType::MY_LEVELS));
  }
  // Short swipes to the left, each of which the row settles on the next card.
  void Swipe(int cards) {
    const float y = levels->myLevelsScroll->transform().position().y;
    for (int i = 0; i < cards; ++i) {
      // One unit to the left at the height of the row, then 90 frames for it to settle before the
      // next swipe starts.
      run->driver.Drag({1.f, y}, {0.f, y}, 20);
      run->driver.Step(90);
    }
  }
  std::vector<std::string> Listed() {
    std::vector<std::string> ids;
    for (const auto& entry : *levels->userCustomDataRef) ids.push_back(entry->levelId);
    return ids;
  }
  int Cards() { return levels->myLevelsContent->childCount(); }
  int Centred() { return levels->myLevelsScroll->GetCurrentIndex(); }
  bool CloudHolds(const std::string& path) {
    // Asks the service's database directly, so the game's own lists cannot hide a leftover. A path
    // with nothing under it reads as the text null.
    return service.database()->Get(path, std::nullopt, cloud::Caller{"", true}).body != "null";
  }
};

TEST_F(MyLevelsScreenTest, AGuestSignsInFromThePopupAndLandsOnTheCreateCard) {
  Tap(ScreenType::HOME, "My Levels Button");
  EXPECT_TRUE(levels->myLevelsGuestPopup->activeInHierarchy());
  EXPECT_FALSE(Shown(ScreenType::MY_LEVELS));

  // The popup's Google button, and a new account typed into the provider's dialog.
  TapNamed(run->driver, levels->myLevelsGuestPopup, "Google Button", 10);
  AccountDialog& dialog = *run->driver.runtime().scenes().front()->FindAll<AccountDialog>().front();
  ASSERT_TRUE(dialog.IsOpen());
  // The tap gives a field the focus, and the typed text goes there. Only the first element spells
  // out std::pair, which fixes the element type for the other two.
  for (auto [field, text] : {std::pair{"E-mail", "ada@example.org"}, {"Password", "pw-ada"}, {"Display Name", "Ada"}}) {
    TapNamed(run->driver, dialog.window, field, 2);
    run->driver.Type(text);
    run->driver.Step();
  }
  TapNamed(run->driver, dialog.window, "Create Account", 2);
  // Both conditions are needed: the screen can be up while its cards are still loading.
  ASSERT_TRUE(StepUntil(run->driver, [&] { return Shown(ScreenType::MY_LEVELS) && !levels->myLevelsLoading->activeSelf(); }));
  run->driver.Step(60);
  EXPECT_FALSE(levels->myLevelsGuestPopup->activeInHierarchy());
  EXPECT_FALSE(Shown(ScreenType::HOME));
  EXPECT_EQ(Cards(), 1) << "the create card alone";
  EXPECT_FLOAT_EQ(levels->myLevelPlusButtonHandler->sr->color.a, 1);

  // The create card opens the editor.
  run->driver.Tap({0, levels->myLevelsScroll->transform().position().y});
  run->driver.Step(60);
  EXPECT_TRUE(Shown(ScreenType::LEVEL_EDITOR));
}

TEST_F(MyLevelsScreenTest, CardsShowTheirCountsAndBoardAndPlayTheirPuzzle) {
  SignIn();
  const std::string older = PublishedNumber(kDiagonalPuzzle);
  const std::string newer = PublishedNumber(kLinearPuzzle);
  const std::string uid = profile().user->userId;
  // Written before the screen opens, as the counts are loaded with the cards. The value pc is
  // shown as the played count and lc as the liked count, both cut rather than rounded up: 1234
  // becomes 1.2 k and 987654321 becomes 987 M.
  Put("UserLevels/Users/" + uid + "/Sp/" + older + "/s", platform::CloudValue{{"pc", 1234}, {"lc", 987654321}});
  OpenMyLevels();
  EXPECT_EQ(Cards(), 3);
  EXPECT_EQ(Centred(), 0) << "it opens on the create card";
  EXPECT_EQ(Listed(), (std::vector<std::string>{"", newer, older}));

  Swipe(2);
  ASSERT_EQ(Centred(), 2);
  EXPECT_EQ(levels->myLevelsLevelText->text, "2");
  EXPECT_EQ(levels->myLevelsPlayedText->text, "1.2\u200Ak");
  EXPECT_EQ(levels->myLevelsLikedText->text, "987\u200AM");
  EXPECT_EQ(levels->myLevelsBoardTypeSR->sprite, levels->boardTypeSprites[1]);
  EXPECT_FALSE(levels->customShapeContainers.empty());
  for (const LevelManager::ShapeContainer& sc : levels->customShapeContainers) {
    if (sc.index == 2) {
      EXPECT_EQ(sc.circles.size(), 3u) << "the diagonal puzzle's dots are drawn";
    }
  }
  EXPECT_FLOAT_EQ(levels->myLevelPlusButtonHandler->sr->color.a, 0) << "the create card has faded out";

  // A theme change redraws the cards in its colours.
  ThemeHandler* themes = ThemeHandler::Instance();
  themes->SetThemeAndUpdate("TH002");
  run->driver.Step(2);
  // Each dot's colour code is an index into the theme's circle colours, so dots that kept their
  // old colours would differ from the theme now current.
  for (const LevelManager::ShapeContainer& sc : levels->customShapeContainers)
    for (const SilhouetteCircleInfo* dot : sc.circles)
      EXPECT_EQ(dot->sr->color, themes->currentTheme->circleColors[static_cast<std::size_t>(dot->colorCode)]);

  run->driver.Tap({0, levels->myLevelsScroll->transform().position().y});
  run->driver.Step(90);
  ASSERT_TRUE(Shown(ScreenType::GAME));
  EXPECT_TRUE(levels->mgm->isCustomShapePlay);
  // Card 2 was centred when tapped, so the game must have been given the data of list entry 2, the
  // older puzzle.
  EXPECT_EQ(levels->mgm->currentGameData, (*levels->userCustomDataRef)[2]->gameData);
  run->driver.Tap(levels->mgm->backButton->transform().position().xy());
  run->driver.Step(90);
  ASSERT_TRUE(Shown(ScreenType::MY_LEVELS));
  EXPECT_EQ(Centred(), 2) << "back on the puzzle played";
  EXPECT_EQ(Cards(), 3);

  // The corner plus leads to the editor too.
  Tap(ScreenType::MY_LEVELS, "Corner Plus Button");
  EXPECT_TRUE(Shown(ScreenType::LEVEL_EDITOR));
}

// The answer removes the puzzle chosen when the deletion was asked, wherever the carousel has
// gone since; a failed deletion leaves the popup and the card.
TEST_F(MyLevelsScreenTest, DeletingRemovesThePuzzleChosenAndAFailureKeepsIt) {
  SignIn();
  const std::string oldest = PublishedNumber(kLinearPuzzle);
  const std::string middle = PublishedNumber(kDiagonalPuzzle);
  const std::string newest = PublishedNumber(kLinearPuzzle);
  OpenMyLevels();
  Tap(ScreenType::MY_LEVELS, "Delete Button");
  EXPECT_FALSE(levels->myLevelsDeletePopup->activeSelf()) << "the create card has nothing to delete";

  // Newest first, the row is create card, newest, middle, oldest, so two swipes centre the middle
  // puzzle.
  Swipe(2);
  ASSERT_EQ(Centred(), 2);
  Tap(ScreenType::MY_LEVELS, "Delete Button");
  ASSERT_TRUE(levels->myLevelsDeletePopup->activeSelf());
  // No extra frames after the tap, so the row can be moved while the deletion is still waiting for
  // its answer.
  Tap(ScreenType::MY_LEVELS, "Yes Button", 0);
  levels->myLevelsScroll->SetScrollPos(1);  // the row moves on before the answer
  ASSERT_TRUE(StepUntil(run->driver, [&] { return !levels->myLevelsDeletePopup->activeSelf(); }));
  run->driver.Step(30);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"", newest, oldest}));
  // A puzzle is stored twice, in the shared list and under its author, and a deletion has to clear
  // both places.
  EXPECT_FALSE(CloudHolds("UserLevels/Sp/" + middle));
  EXPECT_FALSE(CloudHolds("UserLevels/Users/" + profile().user->userId + "/Sp/" + middle));
  EXPECT_TRUE(CloudHolds("UserLevels/Sp/" + newest));
  // The two puzzles left and the create card.
  EXPECT_EQ(Cards(), 2 + 1);
  EXPECT_EQ(Centred(), 1) << "the card before the deleted one";
  EXPECT_FALSE(profile().socialLoadingObj->activeSelf());

  // With the service stopped the deletion can only fail. The popup then stays open, so the end of
  // the request is read from the loading object instead.
  service.Stop();
  Tap(ScreenType::MY_LEVELS, "Delete Button");
  Tap(ScreenType::MY_LEVELS, "Yes Button", 0);
  ASSERT_TRUE(StepUntil(run->driver, [&] { return !profile().socialLoadingObj->activeSelf(); }));
  run->driver.Step(10);
  EXPECT_TRUE(levels->myLevelsDeletePopup->activeSelf()) << "open for another try";
  EXPECT_EQ(Listed(), (std::vector<std::string>{"", newest, oldest}));
}

TEST_F(MyLevelsScreenTest, AFullListShowsTheStorageFullPopupInsteadOfTheEditor) {
  SignIn();
  Publish(kLinearPuzzle);
  Publish(kLinearPuzzle);
  // Two puzzles meet a cap of two, so the list is full without publishing up to the usual limit.
  profile().myLevelsCap = 2;
  OpenMyLevels();
  // The carousel opens on the create card, so a tap in the middle of the row lands on it.
  run->driver.Tap({0, levels->myLevelsScroll->transform().position().y});
  run->driver.Step(60);
  EXPECT_TRUE(levels->myLevelsStorageFullPopup->activeSelf());
  EXPECT_FALSE(Shown(ScreenType::LEVEL_EDITOR));
}

// Back from the game screen when the first publication failed: the list holds the create card
// alone, and the carousel still offers it.
TEST_F(MyLevelsScreenTest, AFailedFirstPublicationStillLeavesTheCreateCard) {
  SignIn();
  OpenMyLevels();
  ASSERT_EQ(Cards(), 1);
  // The screens are passed in the order of making a puzzle, each change given time to finish
  // before the next is requested.
  sh->ChangeScreen(ScreenType::MY_LEVELS, ScreenType::LEVEL_EDITOR);
  run->driver.Step(60);
  sh->ChangeScreen(ScreenType::LEVEL_EDITOR, ScreenType::GAME);
  run->driver.Step(60);
  service.Stop();
  // Empty until the callback runs, which tells no answer yet from an answer of false. The wait
  // therefore ends on either result. The callback holds a reference to it, so it has to outlive
  // the stepping below.
  std::optional<bool> published;
  profile().PublishNewCustomShape([&](bool ok) { published = ok; }, CustomGameData::GenerateGameData(kLinearPuzzle, "0"));
  ASSERT_TRUE(StepUntil(run->driver, [&] { return published.has_value(); }));
  EXPECT_FALSE(*published);
  sh->ChangeScreen(ScreenType::GAME, ScreenType::MY_LEVELS);
  run->driver.Step(90);
  ASSERT_TRUE(Shown(ScreenType::MY_LEVELS));
  EXPECT_EQ(Cards(), 1);
  // A card count of one would also hold for a faded or hidden card, so its opacity, its active
  // state and a tap on it are checked as well.
  EXPECT_FLOAT_EQ(levels->myLevelPlusButtonHandler->sr->color.a, 1);
  EXPECT_TRUE(levels->myLevelPlusButtonHandler->object().activeInHierarchy());
  run->driver.Tap({0, levels->myLevelsScroll->transform().position().y});
  run->driver.Step(60);
  EXPECT_TRUE(Shown(ScreenType::LEVEL_EDITOR));
}

}  // namespace
}  // namespace lumevard
