#include "profile/user_manager.h"

namespace lumevard {

// The merge with the cloud record arrives with sign-in; until then no worker finishes one.
void UserManager::ApplyFinishedMerge() {}

}  // namespace lumevard
