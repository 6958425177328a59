#include <string>
#include <vector>

#include "board/game_data_manager.h"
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

void Show(engine::Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

void ShowScroller(SimpleScroller* scroller, bool shown) {
  if (scroller) scroller->object().SetActive(shown);
}

std::string YouText() {
  const SettingsManager* settings = SettingsManager::Instance();
  return LumevardLocalization::Text(settings ? settings->languageIndex : 0, "you");
}

}  // namespace

int LevelManager::CentredLevelIndex() const {
  CustomScroll* scroll = orientation == 1 ? diagonalScroll : linearScroll;
  return scroll ? GlobalIndex(scroll->GetCurrentIndex()) : -1;
}

std::string LevelManager::CentredLevelId() const {
  const GameDataManager* levels = GameDataManager::Instance();
  const int i = CentredLevelIndex();
  if (!levels || i < 0 || i >= static_cast<int>(levels->gameData.size()) || !levels->gameData[static_cast<std::size_t>(i)])
    return {};
  return levels->gameData[static_cast<std::size_t>(i)]->id;
}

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
  if (leaderboardLevelTextMesh && scroll) leaderboardLevelTextMesh->text = std::to_string(scroll->GetCurrentIndex() + 1);
  Show(leaderboardLoading, true);
  ShowScroller(leaderboardScroller, false);
  ResetLeaderboardToggle(leaderboardToggleAnimator);
  if (leaderboardPanel) ShowFadingIn(*leaderboardPanel);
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

void LevelManager::LeaderboardSocialSoftClicked() {
  if (settingsMan) settingsMan->ChangePlaymode(1);
  Show(timeAndMovePanels, true);
  Show(leaderboardSocialSoftPopup, false);
  LevelLeaderboardButtonClicked();
}

void LevelManager::TimeToggleClicked() {
  if (isTimeToggleActive) return;
  ShowScroller(leaderboardScroller, false);
  if (leaderboardToggleAnimator) leaderboardToggleAnimator->Play(false);
  isTimeToggleActive = true;
  Show(leaderboardLoading, true);
  if (timeLeaderboardList) TimeLeaderboardResponse(*timeLeaderboardList, tempUid);
  LogEvent("Button", "Click", "Leaderboard Time");
}

void LevelManager::MoveToggleClicked() {
  if (!isTimeToggleActive) return;
  ShowScroller(leaderboardScroller, false);
  if (leaderboardToggleAnimator) leaderboardToggleAnimator->Play(true);
  isTimeToggleActive = false;
  Show(leaderboardLoading, true);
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
  timeLeaderboardList = timeList;
  tempUid = uid;
  if (!IsShown(leaderboardPanel) || !isTimeToggleActive || !leaderboardScroller || !leaderboardScroller->content ||
      !leaderboardHiddenContainer)
    return;
  std::vector<LeaderboardLine> lines;
  for (const auto& entry : *timeLeaderboardList) lines.push_back({entry.id, entry.name, FormatLeaderboardSeconds(entry.timeValue)});
  std::optional<std::string> own;
  if (const UserManager* profile = UserManager::Instance())
    if (const UserData::LevelInfo* record = profile->GetLevelInfo(CentredLevelId()))
      own = FormatLeaderboardSeconds(record->timeInMilliseconds);
  FillLeaderboardRows({leaderboardRows, leaderboardScroller->content->transform(), *leaderboardHiddenContainer, leaderboardFonts},
                      lines, tempUid, own, YouText());
  CancelInvoke(&LevelManager::LeaderboardScrollDelay);
  Invoke(&LevelManager::LeaderboardScrollDelay, kRevealDelay);
}

void LevelManager::MoveLeaderboardResponse(const std::vector<UserManager::MoveLeaderboardElement>& moveList,
                                           const std::string& uid) {
  moveLeaderboardList = moveList;
  tempUid = uid;
  if (!IsShown(leaderboardPanel) || isTimeToggleActive || !leaderboardScroller || !leaderboardScroller->content ||
      !leaderboardHiddenContainer)
    return;
  std::vector<LeaderboardLine> lines;
  for (const auto& entry : *moveLeaderboardList) lines.push_back({entry.id, entry.name, std::to_string(entry.moveValue)});
  std::optional<std::string> own;
  if (const UserManager* profile = UserManager::Instance())
    if (const UserData::LevelInfo* record = profile->GetLevelInfo(CentredLevelId())) own = std::to_string(record->moveCount);
  FillLeaderboardRows({leaderboardRows, leaderboardScroller->content->transform(), *leaderboardHiddenContainer, leaderboardFonts},
                      lines, tempUid, own, YouText());
  CancelInvoke(&LevelManager::LeaderboardScrollDelay);
  Invoke(&LevelManager::LeaderboardScrollDelay, kRevealDelay);
}

// A reveal due while the popup still fades in waits for the fade's end, so the board never stays
// on its loading indicator.
void LevelManager::LeaderboardScrollDelay() {
  if (!IsShown(leaderboardPanel)) return;
  const auto* fade = leaderboardPanel->GetComponent<FadeGroupAnimator>();
  if (fade && fade->isPlaying) {
    Invoke(&LevelManager::LeaderboardScrollDelay, kFadeRetry);
    return;
  }
  Show(leaderboardLoading, false);
  if (!leaderboardScroller) return;
  ShowScroller(leaderboardScroller, true);
  leaderboardScroller->RecalculateContent();
}

void LevelManager::LeaderboardPopupCloseClicked() {
  timeLeaderboardList.reset();
  moveLeaderboardList.reset();
  CancelInvoke(&LevelManager::LeaderboardScrollDelay);
  if (leaderboardPanel) HideFadingOut(*leaderboardPanel);
}

}  // namespace lumevard
