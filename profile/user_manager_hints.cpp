#include "engine/prefs.h"
#include "profile/user_manager.h"

namespace lumevard {
namespace {

// The hint was shown: its key keeps the decision across runs.
void RememberHintShown(std::string_view key) {
  engine::Prefs::SetInt(key, 1);
  engine::Prefs::Save();
}

}  // namespace

void UserManager::SetShowJokerMiniPopup(bool val) {
  showJokerMiniPopup = val;
  RememberHintShown("jmp");
}

void UserManager::SetShowLeaderboardMiniPopup(bool val) {
  showLeaderboardMiniPopup = val;
  RememberHintShown("lmp");
}

void UserManager::SetExploreAddToFavoritesMiniPopup(bool val) {
  exploreAddToFavoritesMiniPopup = val;
  RememberHintShown("afmp");
}

}  // namespace lumevard
