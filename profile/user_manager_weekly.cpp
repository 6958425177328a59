#include "profile/user_manager.h"

namespace lumevard {

// The weekly challenge arrives with the cloud; until then there is no winner to look up.
void UserManager::CheckWonAnyPrize() {}

}  // namespace lumevard
