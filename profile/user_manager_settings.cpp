#include "profile/user_manager.h"

namespace lumevard {

// The remote settings arrive with the cloud; until then the defaults stand.
void UserManager::GetSettings() {}

void UserManager::AddLevelOpenPoint() {
  currentAdPoints += adsLevelOpenFactor;
  if (currentAdPoints >= adsCap) adsWillShow = true;
}

}  // namespace lumevard
