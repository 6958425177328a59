/*
 * Fills and reveals two leaderboard popups: one for the level centred in the carousel, with times
 * and moves, and a weekly one with this week's times and last week's winner. A button or toggle
 * puts up a loading sign and asks the profile, or reuses a stored answer; the response stores the
 * answer, fills the texts and schedules a delayed reveal that waits for the popup's fade. Closing
 * a popup drops its stored answers. Both popups share isTimeToggleActive and tempUid, and opening
 * either one sets the toggle back to its first side.
 */
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/game_data_manager.h"
#include "board/swap_mini_popup_animator.h"
#include "board/weekly_game_data.h"
#include "engine/object.h"
#include "engine/text_mesh.h"
#include "presentation/custom_button_event.h"
#include "presentation/fade_group_animator.h"
#include "presentation/game_analytics.h"
#include "presentation/lumevard_localization.h"
#include "presentation/position_animator.h"
#include "presentation/settings_manager.h"
#include "screens/custom_scroll.h"
#include "screens/leaderboard_rows.h"
#include "screens/leaderboard_text.h"
#include "screens/level_manager.h"
#include "screens/simple_scroller.h"

namespace lumevard {
namespace {

constexpr float kRevealDelay = 1;    // seconds from an answer to its rows being shown
constexpr float kFadeRetry = 0.05f;  // how often a reveal asks again while the popup fades in

bool IsShown(const engine::Object* panel) { return panel && panel->activeInHierarchy(); }

void ShowScroller(SimpleScroller* scroller, bool shown) {
  if (scroller) scroller->object().SetActive(shown);
}

// Without a settings manager the text comes from language index 0.
const std::string& LocalText(std::string_view id) {
  const SettingsManager* settings = SettingsManager::Instance();
  return LumevardLocalization::Text(settings ? settings->languageIndex : 0, id);
}

// Where a popup stands for its delayed reveal: gone, still fading in, or ready.
enum class PopupState { GONE, FADING, READY };
// The GONE test comes first and also rules out a null panel for the lines below. A popup without a
// FadeGroupAnimator has no fade to wait for, so it counts as READY.
PopupState StateOf(const engine::Object* panel) {
  if (!IsShown(panel)) return PopupState::GONE;
  const auto* fade = panel->GetComponent<FadeGroupAnimator>();
  return fade && fade->isPlaying ? PopupState::FADING : PopupState::READY;
}

// Lines keep the order of the list; nothing is sorted here.
std::vector<LeaderboardLine> TimeLines(const std::vector<UserManager::TimeLeaderboardElement>& list) {
  std::vector<LeaderboardLine> lines;
  for (const auto& entry : list) lines.push_back({entry.id, entry.name, FormatLeaderboardSeconds(entry.timeValue)});
  return lines;
}

// Fills a board's rows; false when the board has no rows to fill.
bool Fill(std::vector<LevelManager::LeaderboardRow>& rows, SimpleScroller* scroller, engine::Transform* hidden,
          const std::array<LevelManager::LeaderboardFont, 2>& fonts, const std::vector<LeaderboardLine>& lines,
          const std::string& uid, const std::optional<std::string>& own) {
  if (!scroller || !scroller->content || !hidden) return false;
  FillLeaderboardRows({rows, scroller->content->transform(), *hidden, fonts}, lines, uid, own, LocalText("you"));
  return true;
}

}  // namespace

// Each orientation has its own carousel, so a position in it is turned by GlobalIndex into an
// index into the full level list. A missing carousel gives -1, which CentredLevelId turns away.
int LevelManager::CentredLevelIndex() const {
  CustomScroll* scroll = orientation == 1 ? diagonalScroll : linearScroll;
  return scroll ? GlobalIndex(scroll->GetCurrentIndex()) : -1;
}

// An empty string means there is no level to name: no level data, an index outside the list, or an
// empty slot in it. LevelLeaderboardButtonClicked stops on it before anything is shown.
std::string LevelManager::CentredLevelId() const {
  const GameDataManager* levels = GameDataManager::Instance();
  const int i = CentredLevelIndex();
  if (!levels || i < 0 || i >= static_cast<int>(levels->gameData.size()) || !levels->gameData[static_cast<std::size_t>(i)])
    return {};
  return levels->gameData[static_cast<std::size_t>(i)]->id;
}

// Used by both popups, since they share the flag. The flag is set even when there is no animator,
// because the responses test it before they draw. Stop comes before the jump so that a slide still
// under way cannot move the toggle off its start again.
void LevelManager::ResetLeaderboardToggle(PositionAnimator* toggle) {
  isTimeToggleActive = true;
  if (!toggle) return;
  toggle->Stop();
  toggle->SetPositionTo_From();
}

void LevelManager::LevelLeaderboardButtonClicked() {
  LogEvent("Button", "Click", "Leaderboard Button");
  UserManager* profile = UserManager::Instance();
  if (!profile) return;
  // Missing settings count as not being in challenge mode. The board itself opens only for a
  // signed-in player in challenge mode; the other three combinations end in one of the popups
  // below.
  const bool challenge = settingsMan && settingsMan->playmode == 1;
  if (profile->IsUserGuest()) {
    Show(challenge ? leaderboardGuestChallengePopup : leaderboardGuestSoftPopup, true);
    return;
  }
  if (!challenge) {
    Show(leaderboardSocialSoftPopup, true);
    return;
  }
  const std::string levelId = CentredLevelId();
  if (levelId.empty()) return;
  CustomScroll* scroll = orientation == 1 ? diagonalScroll : linearScroll;
  // The label shows the position within this carousel, counted from one, so position 4 reads 5.
  // The request uses the level's ID instead, which comes from the global index.
  if (leaderboardLevelTextMesh && scroll) leaderboardLevelTextMesh->text = std::to_string(scroll->GetCurrentIndex() + 1);
  Show(leaderboardLoading, true);
  ShowScroller(leaderboardScroller, false);
  ResetLeaderboardToggle(leaderboardToggleAnimator);
  if (leaderboardPanel) ShowFadingIn(*leaderboardPanel);
  // The toggle is reset and the panel shown before the request, because the response draws nothing
  // while the panel is hidden or the moves are chosen. That way even an answer given inside the
  // call would be drawn.
  profile->GetTimeLeaderboard(levelId, [this](const auto& timeList, const std::string& uid) {
    TimeLeaderboardResponse(timeList, uid);
  });
  LogEvent("Popup", "Leaderboard", levelId, 1, true);
}

void LevelManager::LeaderboardGuestSoftClicked(int userType) {
  if (settingsMan) settingsMan->ChangePlaymode(1);
  Show(timeAndMovePanels, true);
  LevelPopupSignIn(userType);
}

// Switches to challenge mode and runs the leaderboard button again; with playmode now 1, the
// second pass goes beyond the soft popup to the board. Without a settings manager the mode cannot
// change and the popup comes up again.
void LevelManager::LeaderboardSocialSoftClicked() {
  if (settingsMan) settingsMan->ChangePlaymode(1);
  Show(timeAndMovePanels, true);
  Show(leaderboardSocialSoftPopup, false);
  LevelLeaderboardButtonClicked();
}

void LevelManager::TimeToggleClicked() {
  // A tap on the side already chosen is ignored, so it neither hides the rows nor restarts the
  // loading sign.
  if (isTimeToggleActive) return;
  CancelInvoke(&LevelManager::LeaderboardScrollDelay);  // the moves' rows are not to show
  ShowScroller(leaderboardScroller, false);
  if (leaderboardToggleAnimator) leaderboardToggleAnimator->Play(false);
  isTimeToggleActive = true;
  Show(leaderboardLoading, true);
  // If the times have not arrived yet, nothing is asked a second time: the request made on opening
  // is still out, and its response will draw because the toggle is on times again.
  if (timeLeaderboardList) TimeLeaderboardResponse(*timeLeaderboardList, tempUid);
  LogEvent("Button", "Click", "Leaderboard Time");
}

void LevelManager::MoveToggleClicked() {
  if (!isTimeToggleActive) return;
  CancelInvoke(&LevelManager::LeaderboardScrollDelay);  // the times' rows are not to show
  ShowScroller(leaderboardScroller, false);
  if (leaderboardToggleAnimator) leaderboardToggleAnimator->Play(true);
  isTimeToggleActive = false;
  Show(leaderboardLoading, true);
  // Moves are requested at the first switch and not on opening. Once an answer is stored, later
  // switches run it through the same response again, which refills the rows that the times had
  // taken over.
  if (moveLeaderboardList) {
    MoveLeaderboardResponse(*moveLeaderboardList, tempUid);
  } else if (UserManager* profile = UserManager::Instance()) {
    profile->GetMoveLeaderboard(CentredLevelId(), [this](const auto& moveList, const std::string& uid) {
      MoveLeaderboardResponse(moveList, uid);
    });
  }
  LogEvent("Button", "Click", "Leaderboard Move");
}

// An answer is kept whatever the popup shows; it is drawn only while its own board is chosen, so
// a late time answer does not cover the moves the player switched to.
void LevelManager::TimeLeaderboardResponse(const std::vector<UserManager::TimeLeaderboardElement>& timeList,
                                           const std::string& uid) {
  // TimeToggleClicked passes the stored list and tempUid themselves, so these can be
  // self-assignments, which the standard containers allow.
  timeLeaderboardList = timeList;
  tempUid = uid;
  if (!IsShown(leaderboardPanel) || !isTimeToggleActive) return;
  // Stays empty when the player has no record for this level, which is different from a time of
  // zero.
  std::optional<std::string> own;
  if (const UserManager* profile = UserManager::Instance())
    if (const UserData::LevelInfo* record = profile->GetLevelInfo(CentredLevelId()))
      own = FormatLeaderboardSeconds(record->timeInMilliseconds);
  if (!Fill(leaderboardRows, leaderboardScroller, leaderboardHiddenContainer, leaderboardFonts, TimeLines(*timeLeaderboardList),
            tempUid, own))
    return;
  // Cancelling first leaves one pending reveal, a full second after the latest fill, even when two
  // answers come close together.
  CancelInvoke(&LevelManager::LeaderboardScrollDelay);
  Invoke(&LevelManager::LeaderboardScrollDelay, kRevealDelay);
}

void LevelManager::MoveLeaderboardResponse(const std::vector<UserManager::MoveLeaderboardElement>& moveList,
                                           const std::string& uid) {
  moveLeaderboardList = moveList;
  tempUid = uid;
  // The toggle test is the reverse of the one in TimeLeaderboardResponse: both boards fill the
  // same rows, so just the chosen one may write to them.
  if (!IsShown(leaderboardPanel) || isTimeToggleActive) return;
  std::vector<LeaderboardLine> lines;
  for (const auto& entry : *moveLeaderboardList) lines.push_back({entry.id, entry.name, std::to_string(entry.moveValue)});
  std::optional<std::string> own;
  if (const UserManager* profile = UserManager::Instance())
    if (const UserData::LevelInfo* record = profile->GetLevelInfo(CentredLevelId())) own = std::to_string(record->moveCount);
  if (!Fill(leaderboardRows, leaderboardScroller, leaderboardHiddenContainer, leaderboardFonts, lines, tempUid, own)) return;
  CancelInvoke(&LevelManager::LeaderboardScrollDelay);
  Invoke(&LevelManager::LeaderboardScrollDelay, kRevealDelay);
}

// A reveal due while the popup still fades in waits for the fade's end, so the board never stays
// on its loading indicator.
void LevelManager::LeaderboardScrollDelay() {
  const PopupState state = StateOf(leaderboardPanel);
  // With 0.12 seconds of fade left, the tries at 0.05 and 0.10 still find it fading and the one at
  // 0.15 goes on to the reveal. A popup that has gone ends the tries.
  if (state == PopupState::FADING) Invoke(&LevelManager::LeaderboardScrollDelay, kFadeRetry);
  if (state != PopupState::READY) return;
  Show(leaderboardLoading, false);
  if (!leaderboardScroller) return;
  ShowScroller(leaderboardScroller, true);
  // The rows were filled while the scroller was hidden, so its content is worked out again once it
  // is active.
  leaderboardScroller->RecalculateContent();
}

// Moves are requested only when no list is stored, so a list kept past closing would appear for
// whichever level is opened next.
void LevelManager::LeaderboardPopupCloseClicked() {
  timeLeaderboardList.reset();
  moveLeaderboardList.reset();
  CancelInvoke(&LevelManager::LeaderboardScrollDelay);
  if (leaderboardPanel) HideFadingOut(*leaderboardPanel);
}

void LevelManager::WeeklyLeaderboardButtonClicked() {
  LogEvent("Button", "Click", "Weekly Leaderboard Button");
  // Cancelled ahead of the guest test, so it takes effect even when the popup does not open.
  CancelInvoke(&LevelManager::LeaderboardMiniPopupDelay);
  UserManager* profile = UserManager::Instance();
  if (!profile || profile->IsUserGuest()) return;
  Show(weeklyLeaderboardLoading, true);
  // The hint at this button has done its work: it fades out and never comes back.
  if (IsShown(leaderboardMiniPopup)) {
    if (auto* hint = leaderboardMiniPopup->GetComponent<SwapMiniPopupAnimator>()) hint->StopAnim();
    profile->SetShowLeaderboardMiniPopup(false);
  }
  ShowScroller(weeklyLeaderboardScroller, false);
  // Last week's panel may still be up from the previous opening, and the popup starts on this
  // week.
  Show(weeklyLastWeekPanel, false);
  ResetLeaderboardToggle(weeklyLeaderboardToggleAnimator);
  if (weeklyLeaderboardPanel) ShowFadingIn(*weeklyLeaderboardPanel);
  profile->GetWeeklyTimeLeaderboard([this](const auto& timeList, const std::string& uid) {
    WeeklyTimeLeaderboardResponse(timeList, uid);
  });
  const std::shared_ptr<WeeklyGameData> week = profile->GetWeeklyGameData();
  const std::string weekId = week ? week->levelId : std::string();
  LogEvent("Popup", "Weekly Leaderboard", weekId, 1, true);
}

void LevelManager::ThisWeekToggleClicked() {
  if (isTimeToggleActive) return;
  CancelInvoke(&LevelManager::WeeklyLeaderboardLastWeekDelay);  // the winner is not to show
  ShowScroller(weeklyLeaderboardScroller, false);
  Show(weeklyLastWeekPanel, false);
  if (weeklyLeaderboardToggleAnimator) weeklyLeaderboardToggleAnimator->Play(false);
  isTimeToggleActive = true;
  Show(weeklyLeaderboardLoading, true);
  // As with the level popup, a missing list means the request made on opening is still out, so it
  // is not repeated.
  if (weeklyTimeLeaderboardList) WeeklyTimeLeaderboardResponse(*weeklyTimeLeaderboardList, tempUid);
  LogEvent("Button", "Click", "Weekly Leaderboard Time");
}

void LevelManager::LastWeekToggleClicked() {
  if (!isTimeToggleActive) return;
  CancelInvoke(&LevelManager::WeeklyLeaderboardScrollDelay);  // this week's rows are not to show
  ShowScroller(weeklyLeaderboardScroller, false);
  Show(weeklyLastWeekPanel, false);
  if (weeklyLeaderboardToggleAnimator) weeklyLeaderboardToggleAnimator->Play(true);
  isTimeToggleActive = false;
  Show(weeklyLeaderboardLoading, true);
  if (lastWeekWinner) {
    // The response makes no use of the week ID, so a stored winner is replayed with an empty one.
    WeeklyLastWeekResponse(lastWeekWinner, {});
  } else if (UserManager* profile = UserManager::Instance()) {
    profile->GetLastWeekWinner([this](const auto& winner, const std::string& weekId) { WeeklyLastWeekResponse(winner, weekId); });
  }
  LogEvent("Button", "Click", "Weekly Leaderboard Last Week");
}

void LevelManager::WeeklyTimeLeaderboardResponse(const std::vector<UserManager::TimeLeaderboardElement>& timeList,
                                                 const std::string& uid) {
  weeklyTimeLeaderboardList = timeList;
  tempUid = uid;
  if (!IsShown(weeklyLeaderboardPanel) || !isTimeToggleActive) return;
  std::optional<std::string> own;
  // The player's own time comes from the weekly level's record, not from the level centred in the
  // carousel.
  if (const UserManager* profile = UserManager::Instance())
    if (const UserData::LevelInfo* record = profile->GetWeeklyLevelInfo())
      own = FormatLeaderboardSeconds(record->timeInMilliseconds);
  if (!Fill(weeklyLeaderboardRows, weeklyLeaderboardScroller, weeklyLeaderboardHiddenContainer, leaderboardFonts,
            TimeLines(*weeklyTimeLeaderboardList), tempUid, own))
    return;
  CancelInvoke(&LevelManager::WeeklyLeaderboardScrollDelay);
  Invoke(&LevelManager::WeeklyLeaderboardScrollDelay, kRevealDelay);
}

// A week without a winner is not kept: the next switch to last week asks again.
void LevelManager::WeeklyLastWeekResponse(const std::optional<UserManager::LastWeekWinner>& winner, const std::string&) {
  lastWeekWinner = winner;
  if (!IsShown(weeklyLeaderboardPanel) || isTimeToggleActive) return;
  if (lastWeekWinnerNameTextMesh) lastWeekWinnerNameTextMesh->text = winner ? winner->name : LocalText("notAvailable");
  // Without a winner the name reads as not available and the time is formatted from 0, so no
  // earlier winner's text stays behind.
  if (lastWeekWinnerTimeTextMesh) lastWeekWinnerTimeTextMesh->text = FormatLeaderboardSeconds(winner ? winner->timeValue : 0);
  CancelInvoke(&LevelManager::WeeklyLeaderboardLastWeekDelay);
  Invoke(&LevelManager::WeeklyLeaderboardLastWeekDelay, kRevealDelay);
}

void LevelManager::WeeklyLeaderboardScrollDelay() {
  const PopupState state = StateOf(weeklyLeaderboardPanel);
  if (state == PopupState::FADING) Invoke(&LevelManager::WeeklyLeaderboardScrollDelay, kFadeRetry);
  // The toggle is tested here as well, because the rows and the winner's panel belong to opposite
  // sides of it and must not show together.
  if (state != PopupState::READY || !isTimeToggleActive) return;
  Show(weeklyLeaderboardLoading, false);
  if (!weeklyLeaderboardScroller) return;
  ShowScroller(weeklyLeaderboardScroller, true);
  weeklyLeaderboardScroller->RecalculateContent();
}

// Works like the scroll reveal for the other side of the toggle, but the winner is a plain panel
// with no scroll content to work out.
void LevelManager::WeeklyLeaderboardLastWeekDelay() {
  const PopupState state = StateOf(weeklyLeaderboardPanel);
  if (state == PopupState::FADING) Invoke(&LevelManager::WeeklyLeaderboardLastWeekDelay, kFadeRetry);
  if (state != PopupState::READY || isTimeToggleActive) return;
  Show(weeklyLeaderboardLoading, false);
  Show(weeklyLastWeekPanel, true);
}

void LevelManager::WeeklyLeaderboardPopupCloseClicked() {
  lastWeekWinner.reset();
  weeklyTimeLeaderboardList.reset();
  // Either reveal may be pending, depending on the side last chosen, so both are cancelled.
  CancelInvoke(&LevelManager::WeeklyLeaderboardScrollDelay);
  CancelInvoke(&LevelManager::WeeklyLeaderboardLastWeekDelay);
  if (weeklyLeaderboardPanel) HideFadingOut(*weeklyLeaderboardPanel);
}

}  // namespace lumevard
