#include "profile/user_manager.h"

namespace lumevard {

// Until the sign-in services are connected every player is a guest: there are no services to
// prepare or release, no current account, and so no cloud record to read.
void UserManager::PrepareSignInServices() {}
void UserManager::ReleaseSignInServices() {}
std::optional<SignedInUser> UserManager::CurrentAuthUser() const { return std::nullopt; }
void UserManager::ReportUserType() const {}
void UserManager::ReadCloudRecordAtStart() {}
void UserManager::CheckUserData(const nlohmann::json&) {}

void UserManager::StartupCloudReadAnswered(bool completed, const nlohmann::json& node) {
  if (completed && !node.is_null()) CheckUserData(node);
}

}  // namespace lumevard
