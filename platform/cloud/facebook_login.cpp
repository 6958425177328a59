/*
 * Logs the player in through the account dialog or with given credentials, and turns the
 * provider's token into a login answer. Both ways are refused before Init and both end in the
 * callback made by Answering. Callbacks hold the login object only weakly: if it is gone when the
 * answer comes, the caller still hears, but no token is kept.
 */
#include "platform/cloud/facebook_login.h"

#include "engine/log.h"
#include "engine/main_thread.h"
#include "platform/cloud/provider_token.h"

namespace platform {

void FacebookLogin::Init(std::function<void()> onInitComplete, HideHandler onHide) {
  initialized_ = true;
  onHide_ = std::move(onHide);
  // The flag is set before the callback is posted, so the callback may log in at once.
  if (onInitComplete) engine::MainThread::Post(std::move(onInitComplete));
}

void FacebookLogin::ActivateApp() { engine::Log::Info("Facebook: app activated"); }

void FacebookLogin::ReportGameShown(bool isGameShown) const {
  if (onHide_) onHide_(isGameShown);
}

void FacebookLogin::LogInWithReadPermissions(std::vector<std::string> permissions,
                                             std::function<void(const FacebookLoginAnswer&)> then) {
  if (RefusedUninitialised(then)) return;
  ReportGameShown(false);
  // Wraps the answer so that the game is reported as shown before the caller hears, whether the
  // login succeeded, failed or was cancelled.
  auto shownAgain = [self = std::weak_ptr<FacebookLogin*>(self_),
                     answer = Answering(std::move(permissions), std::move(then))](const ProviderTokenAnswer& token) {
    if (const auto login = self.lock()) (*login)->ReportGameShown(true);
    answer(token);
  };
  AskProviderTokenThroughDialog(dialog_, SignInProvider::FACEBOOK, client_, "/providers/facebook/login", "accessToken",
                                std::move(shownAgain));
}

void FacebookLogin::LogInWithReadPermissions(std::vector<std::string> permissions, const std::string& email,
                                             const std::string& password, const std::string& displayName,
                                             std::function<void(const FacebookLoginAnswer&)> then) {
  if (RefusedUninitialised(then)) return;
  RequestProviderToken(client_, "/providers/facebook/login", "accessToken", {email, password, displayName, std::nullopt},
                       Answering(std::move(permissions), std::move(then)));
}

// Moves the callback out only when it refuses; when it returns false the caller still holds it and
// goes on to use it.
bool FacebookLogin::RefusedUninitialised(std::function<void(const FacebookLoginAnswer&)>& then) const {
  if (initialized_) return false;
  engine::MainThread::Post([then = std::move(then)] {
    if (then) then(FailedAnswer<FacebookLoginAnswer>("the Facebook service is not initialised"));
  });
  return true;
}

std::function<void(const ProviderTokenAnswer&)> FacebookLogin::Answering(
    std::vector<std::string> permissions, std::function<void(const FacebookLoginAnswer&)> then) {
  return [self = std::weak_ptr<FacebookLogin*>(self_), permissions = std::move(permissions),
          then = std::move(then)](const ProviderTokenAnswer& token) {
    FacebookLoginAnswer answer;
    answer.outcome = token.outcome;
    answer.error = token.error;
    if (answer.IsCompleted()) {
      // The permissions are the ones asked for, copied from the call; the provider's answer does
      // not supply them.
      answer.accessToken = {token.token, permissions};
      // Kept before the callback runs, so IsLoggedIn is already true inside it. A failed or
      // cancelled login leaves an earlier token in place.
      if (const auto login = self.lock()) (*login)->accessToken_ = answer.accessToken;
    }
    if (then) then(answer);
  };
}

}  // namespace platform
