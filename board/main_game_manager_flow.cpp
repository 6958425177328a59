/*
 * Moves the game on once a level is finished, and handles the back and restart buttons.
 * PassToNewScreen picks one route and keeps its handle in routeRoutine_. A route either builds the
 * next level in place behind the game's own panel, swaps to another screen behind the switcher's
 * panel, or leaves directly. The first two share the same steps: wait, fade, save where needed,
 * count the completion, offer an advertisement, swap, fade back and return input. Singletons are
 * looked up again after a wait, since they may have gone meanwhile.
 */
#include <algorithm>
#include <string>

#include "board/game_data_manager.h"
#include "board/main_game_manager.h"
#include "board/swap_mini_popup_animator.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/time.h"
#include "presentation/google_mobile_advertising.h"
#include "presentation/settings_manager.h"
#include "profile/user_manager.h"

namespace lumevard {

namespace {

constexpr float kRouteWait = 1;          // seconds from the hand-off to the fade
constexpr float kInPlaceFadeRate = 1;    // alpha per second of the game's own panel
constexpr float kReturnFadeRate = 2;     // alpha per second of the switcher's panel

// A missing manager counts as no levels, so callers must cope with 0.
int BuiltInLevelCount() {
  const GameDataManager* levels = GameDataManager::Instance();
  return levels ? static_cast<int>(levels->gameData.size()) : 0;
}

void Show(engine::Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// The first matching flag decides, so the order of the tests is a ranking: a weekly level goes
// back to the weekly screen even if another flag is set. A route already running is stopped first,
// so two cannot swap screens at once.
void MainGameManager::PassToNewScreen() {
  if (routeRoutine_) StopRoutine(routeRoutine_);
  if (isWeeklyLevel) {
    routeRoutine_ = StartRoutine(FromLastLevelToWeeklyLevelScreen());
  } else if (isCustomShapePlay) {
    routeRoutine_ = StartRoutine(GetBackToMyLevels());
  } else if (isExploreLevel) {
    routeRoutine_ = StartRoutine(GetBackToExploreScreen());
  } else if (isFavoriteLevel) {
    routeRoutine_ = StartRoutine(GetBackToFavoritesLevel());
  } else if (IsLastLevelOfPack()) {
    routeRoutine_ = StartRoutine(FromLastLevelToLevelScreen());
  } else {
    routeRoutine_ = StartRoutine(GameFadePanelAnimator());
  }
}

// True at the end of the whole list, and for a linear level also at the end of the linear part.
// With 150 levels of which 100 are linear, the zero-based indexes 99 and 149 are last ones.
bool MainGameManager::IsLastLevelOfPack() const {
  const bool linear = currentGameData && currentGameData->orientation == 0;
  return userLevel + 1 >= BuiltInLevelCount() || (linear && userLevel + 1 == LinearLevelCount());
}

// Fading in starts from alpha 0 and switches the panel on. Fading out starts from the current
// alpha and leaves the panel active, so the caller hides it afterwards.
engine::Routine MainGameManager::FadePanel(engine::SpriteRenderer* panel, float toAlpha, float rate) {
  if (!panel) co_return;
  if (toAlpha > 0) {
    panel->color.a = 0;
    panel->object().SetActive(true);
  }
  const float direction = toAlpha > panel->color.a ? 1.f : -1.f;
  // The exact comparison relies on the clamp landing on 0 or 1, so toAlpha must be one of these; a
  // value between them could be stepped over. At rate 2 with frames of 0.3 seconds alpha goes 0.6,
  // then 1.
  while (panel->color.a != toAlpha) {
    panel->color.a = std::clamp(panel->color.a + direction * rate * engine::Time::deltaTime, 0.f, 1.f);
    co_await engine::NextFrame{};
  }
}

// The save's answer, or real time running out: a save that never answers must not keep the game
// behind the panel for good, and an older save's answer does not count.
engine::Routine MainGameManager::WaitForSave(int generation) {
  const UserManager* profile = UserManager::Instance();
  if (!profile) co_return;
  // Measured in unscaled time, so a timeScale of 0 does not hold the limit back.
  const double giveUpAt = engine::Time::unscaledTime + saveTimeout;
  // The profile is fetched afresh on each test because it may disappear during the wait, which
  // also ends it. The captures are copies.
  co_await engine::WaitUntil{[generation, giveUpAt] {
    const UserManager* now = UserManager::Instance();
    return !now || now->IsLevelSaved(generation) || engine::Time::unscaledTime >= giveUpAt;
  }};
  const UserManager* now = UserManager::Instance();
  if (now && !now->IsLevelSaved(generation))
    engine::Log::Warning("The level's result was not confirmed in time; the game goes on");
}

// The generation is taken before the data is sent, so the wait is tied to this save and not to an
// earlier one. Without a profile or a level it ends at once.
engine::Routine MainGameManager::SaveLevelAndWait() {
  UserManager* profile = UserManager::Instance();
  if (!profile || !currentGameData) co_return;
  const int generation = profile->StartLevelSave();
  profile->SaveLevelData(settingsMan ? settingsMan->playmode : 0, *currentGameData, LevelInPack(), moveCount(),
                         timePassed());
  co_await WaitForSave(generation);
}

// Offers an advertisement between levels. With the pack cap on, levels up to the cap are spared:
// for a cap of 5, level 5 returns early and level 6 goes on to the other checks. On success
// timeScale is still 0 when this method returns.
void MainGameManager::InterstitialStep(bool withPackCap, int levelInPack) {
  UserManager* profile = UserManager::Instance();
  GoogleMobileAdvertising* ads = GoogleMobileAdvertising::Instance();
  if (!profile || !ads) return;
  if (withPackCap && levelInPack <= profile->GetFirstNoAdsCap()) return;
  if (!profile->WillAdsShow() || !ads->IsInerstitialLoaded()) return;
  engine::Time::timeScale = 0;
  // An advertisement that does not show must not leave the game standing still.
  if (!ads->ShowInterstitial()) engine::Time::timeScale = 1;
}

engine::Routine MainGameManager::GameFadePanelAnimator() {
  co_await engine::WaitSeconds{kRouteWait};
  co_await FadePanel(gameFadePanel, 1, kInPlaceFadeRate);
  // Read before the save and before userLevel moves on, so the advertisement step judges the level
  // just finished.
  const int levelInPack = LevelInPack();
  co_await SaveLevelAndWait();
  if (UserManager* profile = UserManager::Instance()) profile->AddLevelCompletePoint();
  InterstitialStep(true, levelInPack);
  // At least 1, because the remainder below would otherwise divide by zero when no levels are
  // loaded. With 150 levels index 148 leads to 149, and 149 would wrap to 0.
  const int levels = std::max(BuiltInLevelCount(), 1);
  userLevel = (userLevel + 1) % levels;
  if (screens) screens->NextLevelShown(userLevel);
  SetPromoTheme(-1, false);
  GenerateLevel(userLevel, false, false);
  restartClickCount = 0;
  co_await FadePanel(gameFadePanel, 0, kInPlaceFadeRate);
  Show(gameFadePanel ? &gameFadePanel->object() : nullptr, false);
  SetAllowInput(true);
}

engine::Routine MainGameManager::FromLastLevelToLevelScreen() { return ReturnToScreen(BoardExit::LEVEL); }
engine::Routine MainGameManager::FromLastLevelToWeeklyLevelScreen() { return ReturnToScreen(BoardExit::WEEKLY_LEVEL); }
engine::Routine MainGameManager::GetBackToExploreScreen() { return ReturnToScreen(BoardExit::EXPLORE); }
engine::Routine MainGameManager::GetBackToFavoritesLevel() { return ReturnToScreen(BoardExit::FAVORITES); }

// The shared way back to another screen. Only the level and weekly targets wait for a save;
// explore and favorites go straight from the fade to the completion point.
engine::Routine MainGameManager::ReturnToScreen(BoardExit target) {
  UserManager* profile = UserManager::Instance();
  int weeklySave = 0;
  // The weekly result is sent before the wait and the fade, which gives it that time to be
  // answered. The wait for it comes later, behind the opaque panel.
  if (target == BoardExit::WEEKLY_LEVEL && profile) {
    weeklySave = profile->StartLevelSave();
    profile->SaveWeeklyLevelData(timePassed());
  }
  co_await engine::WaitSeconds{kRouteWait};
  engine::SpriteRenderer* panel = screens ? screens->FadePanel() : nullptr;
  co_await FadePanel(panel, 1, kReturnFadeRate);

  const int levelInPack = LevelInPack();
  if (target == BoardExit::LEVEL) co_await SaveLevelAndWait();
  if (target == BoardExit::WEEKLY_LEVEL) co_await WaitForSave(weeklySave);
  if ((profile = UserManager::Instance())) profile->AddLevelCompletePoint();
  InterstitialStep(false, levelInPack);
  restartClickCount = 0;
  // Level routines and delayed calls end before the swap, so they do not act on a board that is
  // being left.
  StopWorkingCoroutine();
  if (screens) screens->SwapGameScreenFor(target, userLevel);
  co_await FadePanel(panel, 0, kReturnFadeRate);
  if (screens) screens->ReturnedTo(target);
  Show(panel ? &panel->object() : nullptr, false);
  SetAllowInput(true);
}

// The player's own level is left after the wait alone, with no fade, save, completion point or
// advertisement.
engine::Routine MainGameManager::GetBackToMyLevels() {
  co_await engine::WaitSeconds{kRouteWait};
  if (screens) screens->LeaveGameScreen(BoardExit::MY_LEVELS);
}

// Delayed calls are cancelled by name, separately from the level's routines. The editor's exits
// use this as well as the routes here.
void MainGameManager::StopWorkingCoroutine() {
  StopLevelRoutines();
  CancelInvoke(&MainGameManager::StartTimerAgain);
  CancelInvoke(&MainGameManager::ShowPublishPopupDelayed);
  if (swapPopupAnimator) Show(&swapPopupAnimator->object(), false);
}

void MainGameManager::HideJokerHint() {
  if (swapPopupAnimator && swapPopupAnimator->object().activeInHierarchy()) swapPopupAnimator->object().SetActive(false);
}

void MainGameManager::BackButtonClicked() {
  if (isCustomShapePlay) {
    if (screens) screens->LeaveGameScreen(BoardExit::MY_LEVELS);
    return;
  }
  if (screens) screens->LeaveGameScreen(BoardExit::LEVEL);
  HideJokerHint();
}

void MainGameManager::WeeklyBackButtonClicked() {
  if (screens) screens->LeaveGameScreen(BoardExit::WEEKLY_LEVEL);
  HideJokerHint();
}

// Rebuilds the same level. If the build fails, nothing after it happens: the restart is not
// counted, no advertisement is offered and the clock is left alone.
void MainGameManager::RestartButtonClicked() {
  if (!isTutorial && swapPopupAnimator && swapPopupAnimator->object().activeInHierarchy()) swapPopupAnimator->StopAnim();
  if (!GenerateLevel(userLevel, true, false)) return;
  ++restartClickCount;
  if (UserManager* profile = UserManager::Instance()) profile->AddRestartPoint();
  InterstitialStep(KindFlags().NoKindFlag(), LevelInPack());
  // A restarted level's clock runs from the restart: its entry animation is skipped.
  if (timerCouroutine) StopRoutine(timerCouroutine);
  timerCouroutine = StartRoutine(SetTimer());
}

}  // namespace lumevard
