#include "profile/user_manager.h"

namespace lumevard {

// The weekly challenge arrives with the cloud; until then there is no winner to look up.
void UserManager::CheckWonAnyPrize() {}

// The week's board arrives with the cloud; until then a signed-in player's result is taken in at
// once, and a guest's, which the week never records, gets no answer.
void UserManager::SaveWeeklyLevelData(float /*time*/) {
  if (IsSignedIn()) LevelSaveAnswered(saveGeneration_);
}

}  // namespace lumevard
