/*
 * Measures buttons, titles, the board and an advert's close button in world units against the
 * camera's view, on windows down to 330 pixels wide. A test calls Start first, which builds the
 * run and sets sh; Open and BackHome then go through the game's own screen changes, with the
 * checks made between them. The checks take the view as centred on the origin, so plus and minus
 * half its size are the limits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/main_game_manager.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "presentation/settings_manager.h"
#include "engine/object.h"
#include "presentation/custom_button_event.h"
#include "presentation/house_advert.h"
#include "profile/user_manager.h"
#include "screens/custom_scroll.h"
#include "screens/level_manager.h"
#include "support/temp_dir.h"
#include "game_scene_run.h"

namespace lumevard {
namespace {

using S = ScreenType;
using screens_testing::GameSceneRun;

struct Size {
  int width, height;
};

// The game as a player sees it on a screen of one size, or of one size and then another.
class ScreenFit : public ::testing::Test {
 protected:
  // The handler in sh belongs to the run, so it must not be used once the run is reset or
  // replaced.
  void Start(Size size) {
    run = std::make_unique<GameSceneRun>(data.path(), size.width, size.height);
    ASSERT_TRUE(run->StepUntilHome());
    sh = run->switcher();
  }
  // The game runs two frames at the new size before anything is measured.
  void Resize(Size size) {
    run->driver.backend().Resize(size.width, size.height);
    run->driver.Step(2);
  }
  // Runs at least two frames, one before the first look at the transition and one after it has
  // ended.
  void Settle() {
    run->driver.Step();
    while (sh->IsTransitionRunning()) run->driver.Step();
    run->driver.Step();
  }
  // Expects the home screen on show. A level is reached through the level list and Favorites
  // through Explore, so both cases call Open again for the screen on the way.
  void Open(S screen) {
    if (screen == S::GAME) {
      Open(S::LEVEL);
      // The tap falls at x 0 and at the height of the level scroller, so it opens whatever level
      // stands there; the assertion below fails if it opened none.
      run->driver.Tap({0, sh->levelMan->linearScroll->transform().position().y});
      run->driver.Step(60);
      ASSERT_TRUE(sh->ScreenObject(S::GAME)->activeSelf());
      return;
    }
    if (screen == S::LEVEL) sh->levelMan->LevelTypeSelected(0);
    const S from = screen == S::FAVORITES ? S::EXPLORE : S::HOME;  // favourites are reached from Explore
    if (from != S::HOME) Open(from);
    sh->ChangeScreen(from, screen);
    Settle();
  }
  void BackHome(S from) {
    if (from == S::FAVORITES) {
      sh->ChangeScreen(S::FAVORITES, S::EXPLORE);
      Settle();
    }
    // Favorites has already changed to Explore above, so Explore is the screen left here. A game
    // is left as if from the level list, through which Open reached it.
    sh->ChangeScreen(from == S::GAME ? S::LEVEL : from == S::FAVORITES ? S::EXPLORE : from, S::HOME);
    Settle();
    // The change from LEVEL to HOME does not name the game screen, so any screen other than home,
    // index 0, is switched off by hand before the next one is opened.
    for (int i = 0; i < kScreenTypeCount; ++i)
      if (engine::Object* screen = sh->ScreenObject(static_cast<S>(i)); screen && i != 0) screen->SetActive(false);
  }
  // Every button shown on the screen is drawn whole within the view.
  void ExpectButtonsInView(S type, const std::string& what) {
    engine::Object* screen = sh->ScreenObject(type);
    ASSERT_TRUE(screen->activeSelf()) << what;
    const engine::CameraView view = run->driver.view();
    // The hundredth of a unit lets a button standing flush with the edge pass in spite of
    // rounding.
    const float halfW = view.worldWidth() / 2 + 0.01f, halfH = view.worldHeight() / 2 + 0.01f;
    int seen = 0;
    for (const CustomButtonEvent* button : screen->GetComponentsInChildren<CustomButtonEvent>()) {
      const auto* body = button->GetComponent<engine::SpriteRenderer>();
      // A button with no sprite of its own, or one hidden along with a parent, draws nothing to
      // measure.
      if (!body || !body->sprite || !button->object().activeInHierarchy()) continue;
      ++seen;
      const engine::Vector3 at = button->transform().position();
      const engine::Vector3 scale = button->transform().lossyScale();
      const engine::Rect local = body->localBounds();
      // The local bounds start at the lower left corner relative to the pivot. With at.x 1,
      // local.x -0.5, width 1 and scale 2, the button runs from 0 to 2. This holds for buttons
      // that are neither rotated nor mirrored.
      const float left = at.x + local.x * scale.x, right = left + local.width * scale.x;
      const float bottom = at.y + local.y * scale.y, top = bottom + local.height * scale.y;
      EXPECT_TRUE(left >= -halfW && right <= halfW && bottom >= -halfH && top <= halfH)
          << what << ": " << button->object().name << " at " << at.x << ", " << at.y << " in a view "
          << 2 * halfW << " wide";
    }
    // Without this, a screen whose buttons were all skipped would pass with nothing measured.
    EXPECT_GT(seen, 0) << what;
  }
  void ExpectEveryScreenInView(const std::string& what) {
    for (S screen : {S::HOME, S::SETTINGS, S::THEME, S::LEVEL, S::WEEKLY_LEVEL, S::MY_LEVELS, S::EXPLORE,
                     S::FAVORITES, S::GAME}) {
      Open(screen);
      ExpectButtonsInView(screen, what + ", screen " + std::string(ScreenName(screen)));
      BackHome(screen);
    }
  }

  // Declared before the run, so it is destroyed after it and the folder outlasts the game that
  // uses it.
  testing_support::TempDir data;
  std::unique_ptr<GameSceneRun> run;
  GameScreensHandler* sh = nullptr;
};

TEST_F(ScreenFit, EveryScreenFitsTheNarrowestWidths) {
  for (Size size : {Size{330, 800}, Size{360, 800}}) {
    Start(size);
    ExpectEveryScreenInView(std::to_string(size.width) + "x" + std::to_string(size.height));
    // Start builds the new run before its assignment frees the old one, so without this reset two
    // games would be alive at once on the same data folder.
    run.reset();
  }
}

TEST_F(ScreenFit, EveryScreenLaysItselfOutAgainWhenTheWindowChangesSize) {
  Start({450, 800});
  Open(S::GAME);
  const MainGameManager& board = *sh->GetComponent<MainGameManager>();
  // One size is narrower than the 450 of the start and one wider, both met by the same running
  // level, so a layout made just once at the start would fail.
  for (Size size : {Size{330, 800}, Size{800, 800}}) {
    Resize(size);
    const std::string what = "the level open while the window became " + std::to_string(size.width) + " wide";
    ExpectButtonsInView(S::GAME, what);
    const float half = run->driver.view().worldWidth() / 2;
    const engine::Rect area = board.spriteMask->worldBounds();
    EXPECT_GE(area.x, -half) << what << ": the board fits";
    EXPECT_LE(area.xMax(), half) << what;
    const engine::SpriteRenderer& leftPanel = *board.frameSides[0];
    const float panelLeft = leftPanel.transform().position().x +
                            leftPanel.localBounds().x * leftPanel.transform().lossyScale().x;
    // The board has to stay inside the view, but a side panel has to reach its edge or go beyond
    // it; one that stopped short would leave a gap.
    EXPECT_LE(panelLeft, -half + 0.01f) << what << ": the panels reach the sides";  // to the reference pixel
  }
  // The window changes while the level is open, so the screens opened afterwards meet a size that
  // changed before they were shown.
  Resize({330, 800});
  BackHome(S::GAME);
  ExpectEveryScreenInView("narrowed to 330x800");
  Resize({800, 800});
  ExpectEveryScreenInView("widened to 800x800");
}

TEST_F(ScreenFit, AnAdvertsCloseButtonStaysInTheViewAtTheNarrowestWidth) {
  Start({330, 800});
  HouseAdvert* advert = sh->object().scene().Find("House Advert")->GetComponent<HouseAdvert>();
  bool closed = false;
  advert->Present(platform::AdKind::INTERSTITIAL, 0.05f, [&](bool) { closed = true; });
  run->driver.Step(10);
  ASSERT_TRUE(advert->closeButton->activeInHierarchy());
  const engine::Vector2 at = advert->closeButton->transform().position().xy();
  const float half = run->driver.view().worldWidth() / 2;
  const float reach = 0.36f * advert->closeButton->transform().lossyScale().x;  // the button's radius
  // The centre alone is not enough: at scale 1 it must stand at least 0.36 inside the right edge
  // for the whole button to show.
  EXPECT_LE(at.x + reach, half);
  run->driver.Tap(at);
  EXPECT_TRUE(closed) << "a tap on it closes the advert";
}

TEST_F(ScreenFit, EveryTitleFitsTheNarrowestWidthInEveryLanguage) {
  Start({330, 800});
  auto* settings = sh->GetComponent<SettingsManager>();
  for (int language = 0; language < 3; ++language) {
    for (S screen : {S::THEME, S::WEEKLY_LEVEL, S::MY_LEVELS, S::EXPLORE}) {
      Open(screen);
      const std::string what = "language " + std::to_string(settings->languageIndex) + ", " + std::string(ScreenName(screen));
      const engine::Object* title = sh->ScreenObject(screen)->FindChild("Title");
      ASSERT_NE(title, nullptr) << what;
      const auto* text = title->GetComponent<engine::TextMesh>();
      const float half = run->driver.view().worldWidth() / 2;
      const float x = title->transform().position().x;
      // An empty title would slip through the width checks below.
      EXPECT_FALSE(text->text.empty()) << what;
      // The title is measured as centred on its position: a width of 3 at x 0.2 reaches from -1.3
      // to 1.7.
      EXPECT_LE(x + text->width() / 2, half) << what << ": \"" << text->text << "\"";
      EXPECT_GE(x - text->width() / 2, -half) << what;
      BackHome(screen);
    }
    // Switched from the home screen, after the four titles have been checked, so the next pass
    // opens each screen afresh in the following language.
    settings->SwitchLanguage();  // the settings screen's language button
  }
}

}  // namespace
}  // namespace lumevard
