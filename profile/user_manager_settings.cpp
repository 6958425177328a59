#include "profile/user_manager.h"

namespace lumevard {

// The remote settings arrive with the cloud; until then the defaults stand.
void UserManager::GetSettings() {}

}  // namespace lumevard
