/*
 * Signs the player in and out through Facebook or Google and decides whose progress the device
 * holds. A button leads to a provider's login, whose token is exchanged for an account; the
 * account change then reaches AuthStateChanged, which reads the account's cloud record. That
 * record is merged into the local progress or replaces it, and where there is none a first one is
 * uploaded. EndSignIn closes the attempt and tells the waiting listener. The flags signInRunning_
 * and profileRoadRunning_ keep the credential's answer and the account change from both ending it.
 */
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/object.h"
#include "engine/time.h"
#include "platform/cloud/cloud.h"
#include "presentation/game_analytics.h"
#include "presentation/settings_manager.h"
#include "profile/cloud_record.h"
#include "profile/user_manager.h"

namespace lumevard {
namespace {

const std::vector<std::string> kFacebookReadPermissions = {"public_profile", "email"};

std::string SignedInText(const char* who, const platform::User& account) {
  return std::string(who) + " User signed in successfully: " + account.displayName + " " + account.email + " (" +
         account.userId + ")";
}

}  // namespace

void UserManager::PrepareSignInServices() {
  platform::Cloud* cloud = platform::Cloud::Current();
  if (!cloud) return;
  // These pointers are borrowed from the cloud. Without one they stay null, which is what the
  // button handlers test for.
  auth = &cloud->auth();
  facebook_ = &cloud->facebookLogin();
  google_ = &cloud->googleSignIn();
  // The authentication raises on the main thread; its news waits for the frame's queue so that a
  // credential's answer and the account change may come in either order.
  authToken_ = auth->onStateChanged.Subscribe([alive = std::weak_ptr<UserManager*>(self_)] {
    // The handler holds only a weak pointer and locks it when the posted call runs, so news that
    // arrives after the manager is gone is dropped.
    engine::MainThread::Post([alive] {
      if (const auto self = alive.lock()) (*self)->AuthStateChanged();
    });
  });
  // FBInit uses facebook_ without a test, so it must come after the assignment above.
  FBInit();
  configuration = {webClientId, true, true, false};
}

void UserManager::ReleaseSignInServices() {
  // The subscription goes first, while auth is still there to take the token back. Clearing the
  // pointers also tells login answers still on their way that the services are gone.
  if (auth) auth->onStateChanged.Unsubscribe(authToken_);
  auth = nullptr;
  facebook_ = nullptr;
  google_ = nullptr;
}

void UserManager::FBInit() {
  if (facebook_->IsInitialized()) {
    facebook_->ActivateApp();
    return;
  }
  facebook_->Init(
      [] {
        // The cloud is looked up again and nothing is captured, so this callback does not depend
        // on the manager that started the initialization.
        platform::Cloud* cloud = platform::Cloud::Current();
        if (cloud && cloud->facebookLogin().IsInitialized()) cloud->facebookLogin().ActivateApp();
      },
      // The login's own screens cover the game: its timed routines stand still meanwhile.
      [](bool isGameShown) { engine::Time::timeScale = isGameShown ? 1.f : 0.f; });
}

// An empty result means either that nobody is signed in or that there is no authentication
// service.
std::optional<platform::User> UserManager::CurrentAuthUser() const {
  return auth ? auth->currentUser() : std::nullopt;
}

void UserManager::ReportUserType() const {
  const std::string type(UserTypeName(userData.userType));
  LogEvent("Social", "User Type", type, 1, true);
}

void UserManager::ShowUserType() {
  ReportUserType();
  if (auto* settings = GetComponent<SettingsManager>()) settings->SetSocialButtons(GetUserType());
}

void UserManager::ShowBusyOverlay() {
  if (socialLoadingObj) socialLoadingObj->SetActive(true);
}

void UserManager::SignInFromLevelPopup(SignInListener* _levelMan, int _userTypeIndex) {
  // 1 stands for Facebook and 2 for Google. Any other index returns before the listener is stored,
  // so that listener is not called.
  if (_userTypeIndex != 1 && _userTypeIndex != 2) return;
  // The listener is stored before the click is handled, because a missing service makes the click
  // call EndSignIn at once.
  levelMan = _levelMan;
  if (_userTypeIndex == 2) {
    GooglePlusButtonClicked();
  } else {
    FacebookButtonClicked();
  }
}

void UserManager::SignInFromWeeklyPopup(SignInListener* _levelMan, int _userTypeIndex) {
  SignInFromLevelPopup(_levelMan, _userTypeIndex);
}

void UserManager::SignInFromMyLevelsPopup(SignInListener* _levelMan, int _userTypeIndex) {
  SignInFromLevelPopup(_levelMan, _userTypeIndex);
}

void UserManager::FacebookButtonClicked() {
  if (!facebook_ || !facebook_->IsInitialized()) {
    engine::Log::Warning("Facebook SDK not initialized!");
    EndSignIn(false);
    return;
  }
  ProviderButtonClicked(UserType::FACEBOOK);
}

void UserManager::GooglePlusButtonClicked() {
  if (!google_) {
    engine::Log::Warning("UserManager: there is no Google sign-in without a cloud");
    EndSignIn(false);
    return;
  }
  ProviderButtonClicked(UserType::GOOGLE_PLUS);
}

// Signed out: the provider's sign-in. Signed in with it: out. Signed in with the other one: out
// of that, and the provider's sign-in at once.
void UserManager::ProviderButtonClicked(UserType provider) {
  if (!user || !auth->currentUser()) {
    StartSignIn(provider);
    return;
  }
  // The authentication is left first, then the provider's own login, so that neither keeps the old
  // account.
  auth->SignOut();
  // The account change is posted, not handled inside SignOut, so userType still names the provider
  // being left.
  const UserType signedIn = userData.userType;
  if (signedIn == UserType::FACEBOOK) facebook_->LogOut();
  if (signedIn == UserType::GOOGLE_PLUS) google_->SignOut();
  // From Facebook, a click on Google signs out and goes straight on to the Google login; a click
  // on Facebook stops after signing out.
  if (signedIn != provider && signedIn != UserType::GUEST) StartSignIn(provider);
}

void UserManager::StartSignIn(UserType provider) {
  ShowBusyOverlay();
  // CredentialAccepted acts only while this flag is set, so it must be set before a provider can
  // answer.
  signInRunning_ = true;
  if (provider == UserType::GOOGLE_PLUS) {
    GooglePlusSignIn();
  } else {
    facebook_->LogInWithReadPermissions(
        kFacebookReadPermissions, WhileAlive<platform::FacebookLoginAnswer>(&UserManager::FacebookAuthCallback));
  }
}

void UserManager::FacebookAuthCallback(const platform::FacebookLoginAnswer& result) {
  // A completed answer is not enough: the services may have been released meanwhile, and the token
  // is read only when the login reports a signed-in user.
  if (result.IsCompleted() && facebook_ && facebook_->IsLoggedIn()) {
    SignInWithCredentialOnFacebook(facebook_->currentAccessToken()->tokenString);
  } else {
    EndSignIn(false);
  }
}

void UserManager::SignInWithCredentialOnFacebook(const std::string& accessToken) {
  // Failure ends the attempt here. Success goes to CredentialAccepted, since the account's record
  // may still have to be read.
  auth->SignInWithCredential(
      platform::Credential::Facebook(accessToken),
      WhileAlive<platform::SignInAnswer>([](UserManager& self, const platform::SignInAnswer& answer) {
        if (answer.IsCanceled()) {
          engine::Log::Error("SignInWithCredentialAsync was canceled.");
          self.EndSignIn(false);
        } else if (answer.IsFaulted()) {
          engine::Log::Error("SignInWithCredentialAsync encountered an error: " + answer.error);
          self.EndSignIn(false);
        } else {
          engine::Log::Info(SignedInText("Facebook", answer.user));
          self.CredentialAccepted(answer.user);
        }
      }));
}

// Takes two answers in turn: Google's identity token, then the account that the authentication
// gives for it. auth is tested again between them because it may have been released while the
// login was open.
void UserManager::GooglePlusSignIn() {
  google_->Configure(configuration);
  google_->SignIn(WhileAlive<platform::GoogleSignInAnswer>([](UserManager& self, const platform::GoogleSignInAnswer& google) {
    if (!google.IsCompleted() || !self.auth) {
      self.EndSignIn(false);
      return;
    }
    self.auth->SignInWithCredential(
        platform::Credential::Google(google.user.idToken),
        self.WhileAlive<platform::SignInAnswer>([](UserManager& me, const platform::SignInAnswer& answer) {
          if (answer.IsCanceled()) {
            engine::Log::Info("authTask.IsCanceled: " + answer.error);
            me.EndSignIn(false);
          } else if (answer.IsFaulted()) {
            engine::Log::Warning("authTask.IsFaulted: " + answer.error);
            me.EndSignIn(false);
          } else {
            engine::Log::Info(SignedInText("Google+", answer.user));
            me.CredentialAccepted(answer.user);
          }
        }));
  }));
}

// The account change starts the profile road. When the account was remembered already, no change
// comes, and the road ends here.
void UserManager::CredentialAccepted(const platform::User& account) {
  // If the account change has not come yet, user does not match and AuthStateChanged will carry
  // on. If it came first and started the profile read, profileRoadRunning_ is set and that read
  // ends the attempt. In both orders this line leaves the attempt open.
  if (signInRunning_ && !profileRoadRunning_ && user && user->userId == account.userId) EndSignIn(true);
}

void UserManager::AuthStateChanged() {
  // The uid and user type in userData decide what a change means, so a change that comes before
  // the record is loaded is only noted in authChangeHeld_.
  if (!recordLoaded_) {
    authChangeHeld_ = true;
    return;
  }
  const std::optional<platform::User> current = CurrentAuthUser();
  // Repeated news is dropped here: the same account again, or still nobody signed in.
  if (current ? user && user->userId == current->userId : !user) return;
  if (!current) {
    if (user) {
      // Only the user type changes on sign-out. The progress and its uid stay, so that the next
      // sign-in can tell whether they belong to the same account.
      userData.userType = UserType::GUEST;
      ShowUserType();
    }
    user.reset();
    return;
  }
  user = current;
  // Only a change from guest to account goes on to read the cloud record; with a type already set,
  // user alone is updated.
  if (userData.userType != UserType::GUEST) return;
  userData.userType = UserTypeOfProviders(current->providerData);
  ShowUserType();
  platform::Database* cloud = CloudDatabase();
  if (!cloud) return;
  profileRoadRunning_ = true;
  // The id is copied into the callback so that the answer can be matched against whoever is signed
  // in by then.
  const std::string uid = current->userId;
  cloud->GetReference("Users").Child(uid).GetValueAsync(
      WhileAlive<platform::SnapshotAnswer>([uid](UserManager& self, const platform::SnapshotAnswer& answer) {
        self.ProfileReadAnswered(uid, answer);
      }));
}

// Ends in one of three ways: a stale or failed read ends the attempt as unsuccessful, an existing
// record is handed to CheckUserData, and a missing one is created by UploadFirstRecord, which then
// ends the attempt itself.
void UserManager::ProfileReadAnswered(const std::string& uid, const platform::SnapshotAnswer& answer) {
  if (!user || user->userId != uid) {
    engine::Log::Warning("UserManager: the account changed before its record was read");
    EndSignIn(false);
    return;
  }
  if (!answer.IsCompleted()) {
    engine::Log::Warning("UserManager: the account's record could not be read: " + answer.error);
    EndSignIn(false);
    return;
  }
  if (IsOwnCloudRecord(answer.snapshot)) {
    CheckUserData(answer.snapshot);
    EndSignIn(true);
    return;
  }
  // No record yet: the local progress becomes the account's first one, unless it is another
  // account's.
  if (userData.uid.empty() || userData.uid == uid) {
    // The uid marks the progress as this account's. From now on another account finds a foreign
    // uid here and starts afresh instead of taking the progress over.
    userData.uid = uid;
    userData.email = user->email;
    userData.name = user->displayName;
    // Kept in the "User" row, so that the next start knows this progress for the account's own.
    StoreUserRow();
  } else {
    StartFreshRecord(*user, true);
  }
  UploadFirstRecord(uid);
}

void UserManager::UploadFirstRecord(const std::string& uid) {
  CloudDatabase()->GetReference("Users").Child(uid).UpdateChildrenAsync(
      userData.ToDictionary(), WhileAlive<platform::CloudAnswer>([uid](UserManager& self, const platform::CloudAnswer& answer) {
        if (!answer.IsCompleted()) {
          engine::Log::Warning("UserManager: the account's first record was not written: " + answer.error);
          self.EndSignIn(false);
          return;
        }
        // By now userData may hold another account's results, so the bests go to the leaderboards
        // only while uid is still signed in. The attempt counts as successful either way.
        if (self.user && self.user->userId == uid) {
          for (const auto& [levelId, info] : self.userData.levelInfosDict) {
            self.UpdateMoveLeaderboard(info.moveCount, levelId);
            self.UpdateTimeLeaderboard(info.timeInMilliseconds, levelId);
          }
        }
        self.EndSignIn(true);
      }));
}

void UserManager::EndSignIn(bool isSuccess) {
  signInRunning_ = false;
  profileRoadRunning_ = false;
  if (SignInListener* waiting = levelMan) {
    // The field is cleared before the call, so the listener is told once, and a new sign-in it
    // starts from within SignInCompleted keeps its own listener.
    levelMan = nullptr;
    waiting->SignInCompleted(isSuccess);
  }
  // Set after a failure too: it says that the attempt is over, not that it succeeded.
  userDataTaken = true;
  IsAllInfoTaken();
}

void UserManager::ReadCloudRecordAtStart() {
  platform::Database* cloud = CloudDatabase();
  if (!cloud || !user) return;
  const std::string uid = user->userId;
  cloud->GetReference("Users").Child(uid).GetValueAsync(
      WhileAlive<platform::SnapshotAnswer>([uid](UserManager& self, const platform::SnapshotAnswer& answer) {
        self.StartupCloudReadAnswered(uid, answer);
      }));
}

// Unlike ProfileReadAnswered, a failed read or a missing record changes nothing here: the local
// progress stays, nothing is uploaded and EndSignIn is not called.
void UserManager::StartupCloudReadAnswered(const std::string& uid, const platform::SnapshotAnswer& answer) {
  if (!answer.IsCompleted() || !IsOwnCloudRecord(answer.snapshot)) return;
  if (!user || user->userId != uid) return;  // signed out or switched meanwhile
  CheckUserData(answer.snapshot);
}

void UserManager::CheckUserData(const platform::DataSnapshot& snapshot) {
  if (!user) return;
  // A guest's progress belongs to no account: it is merged as the account's own.
  if (userData.uid.empty() || user->userId == userData.uid) {
    userData.uid = user->userId;
    userData.email = user->email;
    userData.name = user->displayName;
    StoreUserRow();
    SetUserDataFromCloud(snapshot, false);
    return;
  }
  // The other account's progress is cleared before the cloud record is taken in, so the two cannot
  // mix. The explore likes on the device are kept on this path.
  StartFreshRecord(*user, false);
  SetUserDataFromCloud(snapshot, true);
}

void UserManager::StartFreshRecord(const platform::User& account, bool dropExploreLikes) {
  platform::LocalDatabase& db = *autoDB;
  // The deletions and the new "User" row form one transaction: if a table cannot be emptied or
  // NextId gives 0, the old rows stay.
  const bool stored = db.RunInTransaction([&] {
    for (const char* table : {"User", "LevelInfo", "LevelRate", "FavoriteShape"})
      if (!db.DeleteAll(table)) return false;
    if (dropExploreLikes && !db.DeleteAll("ExploreLevelRate")) return false;
    const std::int64_t id = db.NextId();
    return id != 0 && platform::InsertRow(db, MakeUserRow(id, {kFreshRecordJokers, 0, 0, account.userId}, scrambler_));
  });
  if (!stored) engine::Log::Error("UserManager: the device's record could not be started afresh");
  UserData fresh;
  // The user type belongs to the present sign-in, not to the progress being dropped, so it is
  // carried over.
  fresh.userType = userData.userType;
  fresh.uid = account.userId;
  fresh.email = account.email;
  fresh.name = account.displayName;
  fresh.jokerAmount = kFreshRecordJokers;
  fresh.levelCount = LevelCountText(0, 0);
  userData = std::move(fresh);
  // The tutorial flags live outside userData and need their own reset.
  isLinearTutorialDone = false;
  isDiagonalTutorialDone = false;
}

}  // namespace lumevard
