/*
 * Runs the weekly challenge: it obtains the week's puzzle, draws it, counts down to its end and
 * raises the popups that belong to it. Opening the screen leads to WeeklyShapeResponse, either at
 * once with the week the profile holds or through a request, and that method starts the countdown
 * and reveals the screen. isTimeTicking tells the other methods that a countdown is running, and
 * timerCoroutine is stopped before a new one starts. Callbacks given to the profile hold a weak
 * pointer, so an answer that arrives after the manager has gone is dropped.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "board/level_clock.h"
#include "board/main_game_manager.h"
#include "board/swap_mini_popup_animator.h"
#include "engine/application.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "presentation/center_aligner.h"
#include "presentation/game_analytics.h"
#include "presentation/lumevard_localization.h"
#include "presentation/settings_manager.h"
#include "presentation/theme_handler.h"
#include "profile/user_manager.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"
#include "screens/weekly_countdown.h"

namespace lumevard {
namespace {

constexpr float kLeaderboardHintDelay = 5;  // seconds after a shown week
constexpr float kSignedInOpenDelay = 0.5f;
constexpr float kNoWeekRetrySeconds = 10;   // while the next week is not out yet

// The language is looked up at each call, so a change shows the next time a text is set; without
// settings, language 0 is used.
const std::string& Text(std::string_view id) {
  const SettingsManager* settings = SettingsManager::Instance();
  return LumevardLocalization::Text(settings ? settings->languageIndex : 0, id);
}

std::string PrizeName(const std::string& themeId) {
  const ThemeHandler* themes = ThemeHandler::Instance();
  return themes ? themes->GetPrizeText(themeId) : std::string();
}

}  // namespace

// A guest gets the sign-in popup and nothing is loaded. Coming from the time-is-up popup, the
// weekly screen is already open, so the popup closes and no screen change is made.
void LevelManager::WeeklyChallengeButtonClicked(bool _fromTimeIsUpPopup) {
  LogEvent("Button", "Click", "Weekly Button");
  UserManager* profile = UserManager::Instance();
  if (!profile || profile->IsUserGuest()) {
    Show(weeklyGuestPopup, true);
    return;
  }
  // The loading state is set before the week is handled, because with a running countdown
  // WeeklyShapeResponse is called directly below and has to undo it.
  Show(weeklyLoading, true);
  Show(weeklyNoWeekText, false);
  for (engine::Object* hidden : weeklyHiddenBeforeLoadingObjs) Show(hidden, false);
  if (isTimeTicking) {
    WeeklyShapeResponse(profile->GetWeeklyGameData(), profile->GetServerTime());
  } else {
    WeeklyShapeAsked();
  }
  if (_fromTimeIsUpPopup) {
    Show(timeIsUpPopup, false);
  } else if (gsh) {
    gsh->ChangeScreen(ScreenType::HOME, ScreenType::WEEKLY_LEVEL);
  }
}

void LevelManager::WeeklyShapeAsked() {
  UserManager* profile = UserManager::Instance();
  if (!profile) return;
  // Drops a waiting retry, so that a press of the button and the timer do not both send a request.
  CancelInvoke(&LevelManager::RetryWeeklyShape);
  profile->GetWeeklyShape([alive = std::weak_ptr<LevelManager*>(self_)](std::shared_ptr<WeeklyGameData> week,
                                                                       std::int64_t serverTime) {
    if (const auto self = alive.lock()) (*self)->WeeklyShapeResponse(std::move(week), serverTime);
  });
}

void LevelManager::RetryWeeklyShape() {
  // A retry is a single call; the chain goes on because a failed answer schedules the next one. It
  // ends when the screen is left or a countdown runs.
  if (WeeklyScreenShown() && !isTimeTicking) WeeklyShapeAsked();
}

void LevelManager::WeeklyShapeResponse(std::shared_ptr<WeeklyGameData> _wGamedata, std::int64_t _serverTime) {
  const UserManager* profile = UserManager::Instance();
  // The later of the two times counts. With an end at 10000, a clock at 9990 and an answer stamped
  // 10005, the week is taken as over.
  const std::int64_t now = profile ? std::max(profile->ServerTimeNow(), _serverTime) : _serverTime;
  // No week running yet (or an answer that failed): the screen says so and asks again shortly.
  if (!_wGamedata || _wGamedata->dueTime <= now || !_wGamedata->gameData) {
    Show(weeklyNoWeekText, true);
    Invoke(&LevelManager::RetryWeeklyShape, kNoWeekRetrySeconds);
    return;
  }
  Show(weeklyNoWeekText, false);
  // A running countdown is kept and just has its text refreshed. A new routine reads the week from
  // the profile, not from this argument, and ends at once if the profile holds none.
  if (!isTimeTicking) {
    if (timerCoroutine) StopRoutine(timerCoroutine);
    timerCoroutine = StartRoutine(WeeklyTimerRoutine());
  } else if (profile) {
    ShowCountdown(_wGamedata->dueTime - profile->ServerTimeNow());  // in the language chosen meanwhile
  }
  // Must come before DrawShapeInto: it sets the dot size and creates the root that the drawing
  // uses.
  ScaleWeeklyShapeParent(*_wGamedata->gameData);
  DrawShapeInto(weeklyShape, _wGamedata->gameData.get());
  if (weeklyShapeContainer) weeklyShapeContainer->object().SetActive(true);
  Show(weeklyLoading, false);
  if (weeklyPrizeText) weeklyPrizeText->text = PrizeName(_wGamedata->rewardId) + Text("prize2");
  if (weeklyHeaderCenterAligner) weeklyHeaderCenterAligner->AlignObjects(false);
  for (engine::Object* hidden : weeklyHiddenBeforeLoadingObjs) Show(hidden, true);
  SetWeeklyLevelInfo();
  // Cancelled first, so opening the screen repeatedly leaves one hint waiting, timed from the
  // latest opening.
  CancelInvoke(&LevelManager::LeaderboardMiniPopupDelay);
  Invoke(&LevelManager::LeaderboardMiniPopupDelay, kLeaderboardHintDelay);
}

// The time left comes from the cloud's time carried on by the steady clock at every tick, so the
// countdown neither drifts over a week nor stands still behind an advert.
engine::Routine LevelManager::WeeklyTimerRoutine() {
  // Forgets the last layout, so the first tick aligns the timer again even if the form is the same
  // as before.
  timerLocation_ = -1;
  while (true) {
    const UserManager* profile = UserManager::Instance();
    const std::shared_ptr<WeeklyGameData> week = profile ? profile->GetWeeklyGameData() : nullptr;
    if (!week) co_return;
    const std::int64_t left = week->dueTime - profile->ServerTimeNow();
    ShowCountdown(left);
    // Set by the routine itself, so the flag turns true once a week has been found and its time
    // shown.
    isTimeTicking = true;
    if (left <= 0) {
      isTimeTicking = false;
      TimeIsUp();
      co_return;
    }
    // The next whole second of the count.
    const std::int64_t toNextSecond = left % 1000 == 0 ? 1000 : left % 1000;
    co_await engine::WaitSecondsRealtime{static_cast<float>(toNextSecond) / 1000.f};
  }
}

void LevelManager::ShowCountdown(std::int64_t millisecondsLeft) {
  const CountdownForm form = WeeklyCountdownForm(millisecondsLeft);
  if (timerTextMesh) timerTextMesh->text = form.number;
  // The word after the number changes with the form and with the language.
  bool wordChanged = false;
  if (timerExtensionTextMesh && timerExtensionTextMesh->text != Text(form.textId)) {
    timerExtensionTextMesh->text = Text(form.textId);
    wordChanged = true;
  }
  // The number is already written at this point. Aligning is kept for a change of form or word,
  // not done at each tick.
  if (form.location == timerLocation_ && !wordChanged) return;
  timerLocation_ = form.location;
  if (weeklyTimerAligner) weeklyTimerAligner->AlignObjects(timerLocation_ == 4);
}

// Same fitting rule as ThumbnailScale, but measured on dot sprite 1. Five columns of 40 pixels
// with gaps of 10 are 260 across, so a shapeWidth of 208 gives 0.8 if the height allows it.
void LevelManager::ScaleWeeklyShapeParent(const GameData& d) {
  const ThemeHandler* themes = ThemeHandler::Instance();
  if (!themes || !themes->currentTheme || themes->currentTheme->circleSprites.size() < 2) return;
  const engine::SpritePtr& circle = themes->currentTheme->circleSprites[1];
  if (!circle) return;
  circleHeight = static_cast<int>(std::nearbyint(circle->rect.height));
  circleWidth = static_cast<int>(std::nearbyint(circle->rect.width));
  const double across = static_cast<double>(circleWidth) * d.column + offsetWidth * (d.column + 1.0);
  const double down = static_cast<double>(d.row) * circleHeight + offsetHeight * (d.row + 1.0);
  if (across <= 0 || down <= 0) return;
  const float scale = static_cast<float>(std::clamp(std::min(shapeWidth / across, shapeHeight / down), 0.0, 1.0));
  if (!weeklyShapeContainer || weeklyShapeContainer->childCount() == 0) return;
  // The scale goes on the grandchild of the container and the drawing root below it stays at 1, so
  // redrawing does not disturb the fit.
  engine::Transform* holder = weeklyShapeContainer->GetChild(0);
  if (holder->childCount() == 0) return;
  engine::Transform* drawing = holder->GetChild(0);
  drawing->localScale = {scale, scale, 1};
  if (!weeklyShape.parentObj) weeklyShape.parentObj = &object().scene().CreateObject("Weekly Shape")->transform();
  weeklyShape.parentObj->SetParent(drawing, false);
  weeklyShape.parentObj->localScale = {1, 1, 1};
  weeklyShape.parentObj->localPosition = {0, 0, 0};
}

void LevelManager::SetWeeklyLevelInfo() {
  const UserManager* profile = UserManager::Instance();
  const UserData::LevelInfo* record = profile ? profile->GetWeeklyLevelInfo() : nullptr;
  if (weeklyTimeTextMesh) weeklyTimeTextMesh->text = FormatClockText(record ? record->timeInMilliseconds : 0);
  // A record can exist only if there is a profile, so testing the record also guards the call.
  // Without one the time reads as 0 and the like is off.
  const bool liked = record && profile->IsLevelLiked(record->levelId);
  if (weeklyTimeCenterAligner) weeklyTimeCenterAligner->AlignObjects(false);
  if (weeklyLikeSR) weeklyLikeSR->sprite = likeSprites[liked ? 1 : 0];
}

void LevelManager::WeeklyLevelLikeButtonClicked() {
  // The sprite on show is itself the state: the first like sprite turns into the second, and
  // anything else turns back into the first.
  if (weeklyLikeSR) weeklyLikeSR->sprite = likeSprites[weeklyLikeSR->sprite == likeSprites[0] ? 1 : 0];
  if (UserManager* profile = UserManager::Instance()) profile->WeeklyRateChanged();
}

void LevelManager::WeeklyLevelSelected() {
  const UserManager* profile = UserManager::Instance();
  const std::shared_ptr<WeeklyGameData> week = profile ? profile->GetWeeklyGameData() : nullptr;
  // The clock is checked as well as the flag, since the countdown looks about once a second and
  // the week can end between two ticks.
  if (!week || !isTimeTicking || profile->ServerTimeNow() >= week->dueTime || !mgm) return;
  if (gsh) gsh->ChangeScreen(ScreenType::WEEKLY_LEVEL, ScreenType::GAME);
  // The play modes of the other screens are cleared and the weekly one is set before GenerateLevel
  // is called.
  mgm->SetIsCustomShapePlayScreen(false, nullptr);
  mgm->SetIsStartLayoutScreen(false, nullptr);
  mgm->SetIsExploreLevel(false);
  mgm->SetIsFavoriteLevel(false, nullptr);
  mgm->SetIsWeeklyLevel(true);
  const ThemeHandler* themes = ThemeHandler::Instance();
  mgm->SetPromoTheme(themes ? themes->currentThemeIndex : 0, true);
  mgm->GenerateLevel(0, false, false);
}

void LevelManager::OnApplicationPause(bool _isPaused) {
  UserManager* profile = UserManager::Instance();
  // Acts on the return from a pause, not on its start, and only while a countdown runs;
  // ServerTimeResponse then restarts it from the corrected time.
  if (_isPaused || !profile || !profile->GetAllInfoTaken() || !isTimeTicking) return;
  profile->UpdateServerTime([alive = std::weak_ptr<LevelManager*>(self_)](std::int64_t time, bool isSuccess) {
    if (const auto self = alive.lock()) (*self)->ServerTimeResponse(time, isSuccess);
  });
}

void LevelManager::ServerTimeResponse(std::int64_t, bool _isSuccess) {
  // After a failed answer the present countdown simply carries on.
  if (!_isSuccess) return;
  isTimeTicking = false;
  if (timerCoroutine) StopRoutine(timerCoroutine);
  const UserManager* profile = UserManager::Instance();
  const std::shared_ptr<WeeklyGameData> week = profile ? profile->GetWeeklyGameData() : nullptr;
  // The time passed in is not used; the profile's own clock decides. If the week is over, the flag
  // stays false and the popup is raised here instead of by the routine.
  if (week && profile->ServerTimeNow() < week->dueTime) {
    timerCoroutine = StartRoutine(WeeklyTimerRoutine());
    return;
  }
  ShowCountdown(0);
  TimeIsUp();
}

bool LevelManager::WeeklyScreenShown() const {
  const engine::Object* weekly = gsh ? gsh->ScreenObject(ScreenType::WEEKLY_LEVEL) : nullptr;
  return weekly && weekly->activeInHierarchy();
}

void LevelManager::TimeIsUp() {
  // If the week ends while another screen shows, nothing is raised; CheckTimeIsUp can do it later,
  // as isTimeTicking is false by then.
  if (!WeeklyScreenShown()) return;
  if (weeklyLeaderboardPanel && weeklyLeaderboardPanel->activeSelf()) WeeklyLeaderboardPopupCloseClicked();
  UserManager* profile = UserManager::Instance();
  // The late mark chooses the text and is then cleared, so the next popup does not repeat it.
  Show(timeIsUpLateText, profile && profile->weeklyResultLate);
  if (profile) profile->weeklyResultLate = false;
  Show(timeIsUpPopup, true);
}

// A result the cloud found too late ends the week here too, whatever the countdown still shows.
void LevelManager::CheckTimeIsUp() {
  const UserManager* profile = UserManager::Instance();
  if (profile && profile->weeklyResultLate && isTimeTicking) {
    isTimeTicking = false;
    if (timerCoroutine) StopRoutine(timerCoroutine);
    ShowCountdown(0);
  }
  if (!isTimeTicking) TimeIsUp();
}

void LevelManager::TimeIsUpOkClicked() { WeeklyChallengeButtonClicked(true); }

// A repeated call for the week already prepared leaves a waiting popup as it is.
void LevelManager::SetWinnerPopup(const std::string& prizeId, const std::string& weekId) {
  if (weekId == previousWeekId) return;
  previousWeekId = weekId;
  willBeWinnerPopupShown = true;
  if (winnerPopupPrizeText) winnerPopupPrizeText->text = Text("prize1") + PrizeName(prizeId) + Text("prize2");
  // If neither screen shows, the popup stays prepared: willBeWinnerPopupShown remains true until
  // ShowWinnerPopup succeeds.
  const engine::Object* home = gsh ? gsh->ScreenObject(ScreenType::HOME) : nullptr;
  if ((home && home->activeInHierarchy()) || WeeklyScreenShown()) ShowWinnerPopup();
}

// The popup stands over whichever of the home and weekly screens shows.
void LevelManager::ShowWinnerPopup() {
  if (!willBeWinnerPopupShown || !winnerPopup) return;
  engine::Object* screen = gsh ? gsh->ScreenObject(WeeklyScreenShown() ? ScreenType::WEEKLY_LEVEL : ScreenType::HOME) : nullptr;
  // The popup is a single object that moves between the two screens, and only when its parent
  // differs.
  if (screen && winnerPopup->parent() != screen) winnerPopup->transform().SetParent(&screen->transform(), false);
  winnerPopup->SetActive(true);
  willBeWinnerPopupShown = false;
}

void LevelManager::WeeklyGuestClicked(int userType) {
  // Both flags are written before the sign-in starts, so they are right however soon it answers.
  loginFromWeekly = true;
  loginFromMyLevels = false;
  if (UserManager* profile = UserManager::Instance()) profile->SignInFromWeeklyPopup(this, userType);
}

// Signed in from the weekly guest popup: the weekly screen opens for the signed-in player.
void LevelManager::WeeklySignedIn() {
  // The open popup is the sign that the player still waits for the weekly screen; if it was closed
  // meanwhile, the sign-in does not open that screen.
  if (!weeklyGuestPopup || !weeklyGuestPopup->activeSelf()) return;
  weeklyGuestPopup->SetActive(false);
  Invoke(&LevelManager::WeeklyChallengeButtonDelayed, kSignedInOpenDelay);
}

void LevelManager::LeaderboardMiniPopupDelay() {
  const UserManager* profile = UserManager::Instance();
  // Checked when the delay ends, because the player may have left the screen in those seconds.
  if (profile && profile->ShowLeaderboardMiniPopup() && WeeklyScreenShown()) Show(leaderboardMiniPopup, true);
}

// A tap on the hint dismisses it for good.
void LevelManager::LeaderboardMiniPopupClicked() {
  if (!leaderboardMiniPopup || !leaderboardMiniPopup->activeInHierarchy()) return;
  if (auto* hint = leaderboardMiniPopup->GetComponent<SwapMiniPopupAnimator>()) hint->StopAnim();
  if (UserManager* profile = UserManager::Instance()) profile->SetShowLeaderboardMiniPopup(false);
}

}  // namespace lumevard
