/*
 * Drives the level screen of the real game scene with simulated touches, drags and taps, then
 * reads back the row's position, the current card and what is shown. Most tests share a fixture
 * that opens the linear pack; those that vary the screen size or the frame time build their own
 * scene in a loop. A test acts, steps enough frames for the row or the screen change to settle,
 * and then checks. Unlock counts live in the UserManager singleton and are set before a pack
 * opens, because opening picks the starting card from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board/game_data_manager.h"
#include "board/silhouette_circle_info.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "presentation/theme_handler.h"
#include "presentation/theme_presets.h"
#include "profile/user_manager.h"
#include "screens/custom_scroll.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"
#include "support/temp_dir.h"
#include "game_scene_run.h"

namespace lumevard {
namespace {

using screens_testing::GameSceneRun;

// The real game scene on the level screen of the linear pack, settled on its first card.
class LevelBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.StepUntilHome());
    sh = run.switcher();
    levels = sh->levelMan;
    OpenPack(0);
  }
  // The pack is chosen before the screen changes, so the screen comes up on that pack's row. The
  // 90 frames let the transition and the scroll come to rest. Tests call this again after changing
  // the unlock counts, to have the start card chosen anew.
  void OpenPack(int pack) {
    levels->LevelTypeSelected(pack);
    sh->ChangeScreen(ScreenType::HOME, ScreenType::LEVEL);
    run.driver.Step(90);
  }
  // Looked up at each call, so the helpers below follow the pack that OpenPack chose last.
  CustomScroll& scroll() { return levels->orientation == 0 ? *levels->linearScroll : *levels->diagonalScroll; }
  float rowX() { return scroll().content->localPosition.x; }
  // The sizes are in hundredths of a unit: a sum of 230 gives cards 2.3 units apart.
  float pitch() { return static_cast<float>(levels->shapeWidth + levels->widthOffset) * 0.01f; }
  // The current card stands on the centre line.
  void ExpectCentredOn(int card) {
    // The index alone could be right while the row is still moving or resting between cards, so
    // the card's world position is checked as well.
    EXPECT_EQ(scroll().GetCurrentIndex(), card);
    EXPECT_NEAR(scroll().content->GetChild(card)->position().x, 0, 1e-3);
  }
  // A world point at the row's height; x = 0 is the centre line, where the current card stands.
  engine::Vector2 rowPoint(float x) { return {x, scroll().transform().position().y}; }

  // Declared before the scene, which takes its path, and so destroyed after it: the directory
  // outlives everything running on it.
  testing_support::TempDir data;
  GameSceneRun run{data.path(), 360, 640};
  GameScreensHandler* sh = nullptr;
  LevelManager* levels = nullptr;
};

TEST_F(LevelBrowser, APackOpensOnItsHighestUnlockedLevelAndEachPackOnItsOwn) {
  UserManager::Instance()->userData.linearUnlocked = 3;
  UserManager::Instance()->userData.diagonalUnlocked = 500;  // beyond the pack: its last card
  OpenPack(0);
  // Unlock counts are used as zero-based card indexes, so 3 opens the fourth card, labelled "4".
  ExpectCentredOn(3);
  EXPECT_EQ(levels->levelTextMesh->text, "4");
  // The diagonal pack was not opened here: opening the linear one sets the start of both rows,
  // held within the number of cards.
  EXPECT_EQ(levels->diagonalScroll->startIndex, levels->scrollFieldContents[1]->childCount() - 1);
}

TEST_F(LevelBrowser, ASlowDragSnapsToTheNearestCardAndAFlingCoastsFurther) {
  // 0.7 of the pitch is past the halfway point between cards 0 and 1, and 40 frames are slow
  // enough to leave no fling, so the nearest card wins.
  run.driver.Drag(rowPoint(0.5f), rowPoint(0.5f - pitch() * 0.7f), 40);
  run.driver.Step(120);
  ExpectCentredOn(1);
  // 0.3 of the pitch would snap back to card 1 by distance alone. Covered in 3 frames, it has to
  // be the speed that carries the row on.
  run.driver.Drag(rowPoint(1.5f), rowPoint(1.5f - pitch() * 0.3f), 3);
  run.driver.Step(120);
  EXPECT_GT(scroll().GetCurrentIndex(), 1) << "a fling goes on in its direction";
  // How far the fling goes is left open; what matters is that it ends exactly on a card.
  ExpectCentredOn(scroll().GetCurrentIndex());
}

// From the home screen to the linear pack's level screen, with its levels up to `unlocked` open.
LevelManager& OpenLinearPack(GameSceneRun& run, int unlocked) {
  // Needs a scene that has already reached home. The returned manager belongs to that scene and
  // must not be used after `run` is gone.
  GameScreensHandler* sh = run.switcher();
  UserManager::Instance()->userData.linearUnlocked = unlocked;
  sh->levelMan->LevelTypeSelected(0);
  sh->ChangeScreen(ScreenType::HOME, ScreenType::LEVEL);
  run.driver.Step(90);
  return *sh->levelMan;
}

TEST(LevelBrowserWidths, APackOpensOnItsHighestUnlockedLevelAtEveryWidth) {
  // On the narrowest screens a unit is more than half the cards' pitch.
  for (auto [width, height] : {std::pair{330, 900}, std::pair{340, 900}, std::pair{330, 800}, std::pair{450, 800}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    // A new directory and scene for each size, so no saved progress or scroll position carries
    // over from the size before.
    testing_support::TempDir data;
    GameSceneRun run{data.path(), width, height};
    ASSERT_TRUE(run.StepUntilHome());
    LevelManager& levels = OpenLinearPack(run, 3);
    EXPECT_EQ(levels.linearScroll->GetCurrentIndex(), 3);
    EXPECT_EQ(levels.levelTextMesh->text, "4");

    // The row follows the finger, also where the screen is shrunk to fit.
    const engine::Transform& row = *levels.linearScroll->content;
    // The row's own start is kept because it stands on card 3, away from x = 0; the check below
    // compares the distance travelled, not the place.
    const float y = levels.linearScroll->transform().position().y, from = row.position().x;
    run.driver.TouchDown({0, y});
    run.driver.Step();
    // Thirty moves of 1/30 unit bring the finger from 0 to -1. The row is measured while the
    // finger is still down, before any coasting or snapping can move it.
    for (int i = 1; i <= 30; ++i) {
      run.driver.TouchMove({-static_cast<float>(i) / 30, y});
      run.driver.Step();
    }
    EXPECT_NEAR(row.position().x - from, -1, 0.05f);
    run.driver.TouchUp({-1, y});
    run.driver.Step();
  }
}

// A flick back to the first card, as a phone reports it: touch steps of 20 ms. The cards stand
// 2.3 units apart at 360x640 (62.5 pixels a unit).
TEST(LevelBrowserFlick, AQuickFlickFromTheSecondCardLandsOnTheFirst) {
  struct Case {
    const char* name;
    float units;
    int steps;
  };
  // 3.68 units are 230 / 62.5, or 1.6 pitches: past the first card, where the row must stop. 2.1
  // units fall 0.2 short of the 2.3 pitch, so the row has to coast the rest. At 20 ms a step the
  // three gestures last 200 ms, 80 ms and 1.2 s.
  for (const Case& c : {Case{"quick flick past the first card (230 px)", 3.68f, 10},
                        Case{"quick flick coasting onto the first card", 2.1f, 4},
                        Case{"slow drag", 3.68f, 60}}) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir data;
    GameSceneRun run{data.path(), 360, 640, 0.02f};
    ASSERT_TRUE(run.StepUntilHome());
    LevelManager& levels = OpenLinearPack(run, 1);
    CustomScroll& scroll = *levels.linearScroll;
    ASSERT_EQ(scroll.GetCurrentIndex(), 1);
    const float y = scroll.transform().position().y;
    // Starting left of the centre keeps the whole gesture on the screen: 3.68 units from -1 end at
    // 2.68, and half of 360 pixels is 2.88 units.
    run.driver.TouchDown({-1, y});
    run.driver.Step();
    for (int i = 1; i <= c.steps; ++i) {
      run.driver.TouchMove({-1 + c.units * static_cast<float>(i) / static_cast<float>(c.steps), y});
      run.driver.Step();
    }
    run.driver.TouchUp({-1 + c.units, y});
    run.driver.Step(100);
    EXPECT_EQ(scroll.GetCurrentIndex(), 0);
    EXPECT_NEAR(scroll.content->GetChild(0)->position().x, 0, 1e-3);
    EXPECT_EQ(levels.levelTextMesh->text, "1");
  }
}

TEST_F(LevelBrowser, TheRowStretchesBeyondBothEndsAndSpringsBack) {
  run.driver.TouchDown(rowPoint(0));
  run.driver.Step();
  // Twenty moves of 0.1 take the finger 2 units to the right while the first card is current. The
  // checks come before the release, since the spring then pulls the row back.
  for (int i = 1; i <= 20; ++i) {
    run.driver.TouchMove(rowPoint(0.1f * static_cast<float>(i)));
    run.driver.Step();
  }
  EXPECT_GT(rowX(), 0);
  EXPECT_LT(rowX(), 1.5f) << "beyond the first card the row gives less than the finger's 2 units";
  run.driver.TouchUp(rowPoint(2));
  run.driver.Step(90);
  ExpectCentredOn(0);

  // The same at the other end, where dragging left pulls the last card away from the edge.
  const int last = levels->scrollFieldContents[0]->childCount() - 1;
  scroll().SetScrollPos(last);
  run.driver.Step(30);
  run.driver.Drag(rowPoint(0), rowPoint(-1.5f), 10);
  run.driver.Step(90);
  ExpectCentredOn(last);
}

TEST_F(LevelBrowser, DraggingTheScrollBarHandleToItsEndShowsTheLastCard) {
  const engine::Transform& track = scroll().sliderBackground->transform();
  // The track's position is its centre, so its right end lies half its scaled width further on.
  const float rightEnd = track.position().x + scroll().sliderBackground->size.x * 0.5f * track.localScale.x;
  const engine::Vector2 handle = scroll().sliderHandle->position().xy();
  // The drag ends 0.2 units beyond the track, so the handle must be held at the end, not follow
  // the finger.
  run.driver.Drag(handle, {rightEnd + 0.2f, handle.y}, 20);
  run.driver.Step(120);
  ExpectCentredOn(levels->scrollFieldContents[0]->childCount() - 1);
  EXPECT_NEAR(scroll().sliderHandle->position().x, rightEnd, 0.05f) << "the handle stays at the track's end";
}

TEST_F(LevelBrowser, OnlyAWindowOfFiveCardsIsShownAndItsSlotsFollowTheRow) {
  // Card 20 lies well inside the row, so the window has its full two cards on both sides: 18 to
  // 22.
  scroll().SetScrollPos(20);
  run.driver.Step(30);
  const engine::Transform& content = *scroll().content;
  int shown = 0;
  for (int k = 0; k < content.childCount(); ++k)
    if (content.GetChild(k)->object().activeSelf()) {
      ++shown;
      EXPECT_LE(std::abs(k - 20), 2) << k;
    }
  EXPECT_EQ(shown, 5);
  std::vector<int> drawn;
  // Slots are reused as the row moves, so their order in the list need not match the cards' order;
  // sorting makes them comparable.
  for (const LevelManager::ShapeContainer& slot : levels->shapeContainers) drawn.push_back(slot.index);
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<int>{18, 19, 20, 21, 22}));
  // Dots move between the slots and the pool. One lost, or given back twice, would change this
  // sum.
  int inUse = 0;
  for (const LevelManager::ShapeContainer& slot : levels->shapeContainers) inUse += static_cast<int>(slot.circles.size());
  EXPECT_EQ(levels->inCirclePool + inUse, levels->numOfCircles) << "every dot is in a slot or in the pool";
}

TEST_F(LevelBrowser, ATapStartsAnUnlockedLevelAndALockedOneStays) {
  // With a count of 0 the first card alone is open, so card 1 is locked. The lock sign is read
  // after the row has moved and the frames have run.
  UserManager::Instance()->userData.linearUnlocked = 0;
  scroll().SetScrollPos(1);
  run.driver.Step(30);
  EXPECT_TRUE(levels->lockTrans->object().activeSelf());
  run.driver.Tap(rowPoint(0));
  // The same 60 frames are enough for the unlocked card below to reach the game screen, so a level
  // started by mistake would show here.
  run.driver.Step(60);
  EXPECT_TRUE(sh->ScreenObject(ScreenType::LEVEL)->activeSelf());
  scroll().SetScrollPos(0);
  run.driver.Step(30);
  EXPECT_FALSE(levels->lockTrans->object().activeSelf());
  run.driver.Tap(rowPoint(0));
  run.driver.Step(60);
  EXPECT_TRUE(sh->ScreenObject(ScreenType::GAME)->activeSelf());
  EXPECT_FALSE(sh->ScreenObject(ScreenType::LEVEL)->activeSelf());
}

// Where a renderer draws, in world units.
engine::Rect WorldBox(const engine::Transform& at, engine::Rect local) {
  // The lossy scale includes the parents' scales. The box's corner is scaled before the position
  // is added: at position 1 with scale 2, a local x of -0.5 lands on 0. Rotation is not taken into
  // account.
  const engine::Vector3 scale = at.lossyScale();
  const engine::Vector3 p = at.position();
  return {p.x + local.x * scale.x, p.y + local.y * scale.y, local.width * scale.x, local.height * scale.y};
}

TEST_F(LevelBrowser, ALockedCardShowsALockAsBigAsTheLikeClearOfThePicture) {
  scroll().SetScrollPos(5);
  run.driver.Step(30);
  ASSERT_TRUE(levels->lockTrans->object().activeInHierarchy());
  const engine::Rect lock =
      WorldBox(*levels->lockTrans, levels->lockTrans->object().GetComponent<engine::TextMesh>()->localBounds());
  const engine::Rect like = WorldBox(levels->likeSR->transform(), levels->likeSR->localBounds());
  const engine::Rect picture = WorldBox(levels->cardFrame->transform(), levels->cardFrame->localBounds());
  EXPECT_GE(lock.height, like.height);
  // Two boxes overlap when their ranges cross on both axes; the strict comparisons let boxes that
  // merely touch pass.
  const bool overlap = lock.x < picture.xMax() && picture.x < lock.xMax() && lock.y < picture.yMax() && picture.y < lock.yMax();
  EXPECT_FALSE(overlap) << "the lock stands off the picture's frame";
}

TEST_F(LevelBrowser, AThemeChangeRedrawsTheThumbnailsInItsColours) {
  ThemeHandler* themes = ThemeHandler::Instance();
  themes->SetThemeAndUpdate("TH002");
  run.driver.Step(2);
  // The dots are compared with whatever theme is current, so without this check an unchanged theme
  // would pass too.
  ASSERT_EQ(themes->currentTheme->themeId, "TH002");
  const LevelManager::ShapeContainer& slot = levels->shapeContainers[0];
  // An empty slot would let the loop below pass without comparing a dot.
  ASSERT_FALSE(slot.circles.empty());
  for (const SilhouetteCircleInfo* dot : slot.circles)
    EXPECT_EQ(dot->sr->color, themes->currentTheme->circleColors[static_cast<std::size_t>(dot->colorCode)]);
}

TEST_F(LevelBrowser, TheScrollBarHandleStandsOutInTheThemesAccentOnItsTrack) {
  scroll().SetScrollPos(20);
  run.driver.Step(30);
  const engine::Color accent = ThemeHandler::Instance()->currentTheme->colorPool[POOL_ACCENT];
  // Reads the rendered pixel, not the sprite's colour setting, so a tint or something drawn over
  // the handle would show up.
  const engine::Color handle = run.driver.PixelAtWorld(scroll().sliderHandle->position().xy());
  EXPECT_NEAR(handle.r, accent.r, 0.02f);
  EXPECT_NEAR(handle.g, accent.g, 0.02f);
  EXPECT_NEAR(handle.b, accent.b, 0.02f);
}

TEST_F(LevelBrowser, TheCardsLikeButtonLikesTheCentredLevelAndTakesTheLikeBack) {
  UserManager& profile = *UserManager::Instance();
  const std::string firstId = GameDataManager::Instance()->gameData.front()->id;
  // One like button serves both packs, so this reference is used again after the diagonal pack
  // opens.
  engine::Object& like = levels->likeSR->object();
  run.driver.Tap(like.transform().position().xy());
  run.driver.Step(5);
  EXPECT_TRUE(profile.IsLevelLiked(firstId));
  EXPECT_EQ(levels->likeSR->sprite, levels->likeSprites[1]);
  EXPECT_TRUE(sh->ScreenObject(ScreenType::LEVEL)->activeSelf()) << "a like starts no level";
  run.driver.Tap(like.transform().position().xy());
  run.driver.Step(5);
  EXPECT_FALSE(profile.IsLevelLiked(firstId));
  EXPECT_EQ(levels->likeSR->sprite, levels->likeSprites[0]);

  // The diagonal pack's first card is a level of its own.
  OpenPack(1);
  run.driver.Tap(like.transform().position().xy());
  run.driver.Step(5);
  // Diagonal levels follow the linear ones in the game data, so the diagonal pack's card 0 is the
  // entry at index LinearLevelCount().
  EXPECT_TRUE(profile.IsLevelLiked(GameDataManager::Instance()->gameData[static_cast<std::size_t>(levels->LinearLevelCount())]->id));
  // The first linear level was unliked above; a like stored by card index alone would have set it
  // again.
  EXPECT_FALSE(profile.IsLevelLiked(firstId));
}

}  // namespace
}  // namespace lumevard
