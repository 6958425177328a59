#include "engine/log.h"
#include "profile/user_manager.h"

namespace lumevard {

// Until the sign-in services are connected every player is a guest: there are no services to
// prepare or release, no current account, and so no cloud record to read.
void UserManager::PrepareSignInServices() {}
void UserManager::ReleaseSignInServices() {}
std::optional<platform::User> UserManager::CurrentAuthUser() const { return std::nullopt; }
void UserManager::ReportUserType() const {}
void UserManager::ReadCloudRecordAtStart() {}
void UserManager::CheckUserData(const platform::DataSnapshot&) {}
void UserManager::FacebookButtonClicked() { engine::Log::Warning("Facebook SDK not initialized!"); }
void UserManager::GooglePlusButtonClicked() { engine::Log::Warning("Google sign-in is not available"); }

void UserManager::StartupCloudReadAnswered(const platform::SnapshotAnswer& answer) {
  if (answer.IsCompleted() && answer.snapshot.Exists()) CheckUserData(answer.snapshot);
}

}  // namespace lumevard
