/*
 * Signs the player in through the account dialog or with given credentials; both ways end in the
 * callback from Answering, which shapes the provider's token into a user and keeps it if this
 * object still exists.
 */
#include "platform/cloud/google_sign_in.h"

namespace platform {

void GoogleSignIn::SignIn(std::function<void(const GoogleSignInAnswer&)> then) {
  AskProviderTokenThroughDialog(dialog_, SignInProvider::GOOGLE, client_, "/providers/google/signin", "idToken",
                                Answering(std::move(then)));
}

void GoogleSignIn::SignIn(const std::string& email, const std::string& password, const std::string& displayName,
                          std::function<void(const GoogleSignInAnswer&)> then) {
  RequestProviderToken(client_, "/providers/google/signin", "idToken", {email, password, displayName, std::nullopt},
                       Answering(std::move(then)));
}

std::function<void(const ProviderTokenAnswer&)> GoogleSignIn::Answering(
    std::function<void(const GoogleSignInAnswer&)> then) {
  // The configuration is copied when the sign-in starts, so a Configure call during it counts only
  // for the next one.
  return [self = std::weak_ptr<GoogleSignIn*>(self_), asked = configuration_,
          then = std::move(then)](const ProviderTokenAnswer& token) {
    GoogleSignInAnswer answer;
    answer.outcome = token.outcome;
    answer.error = token.error;
    if (answer.IsCompleted()) {
      // With requestEmail set and requestIdToken not, the user has an e-mail and an empty idToken,
      // and the answer is still completed.
      answer.user = {asked.requestEmail ? token.email : "", token.displayName, asked.requestIdToken ? token.token : ""};
      if (const auto signIn = self.lock()) (*signIn)->user_ = answer.user;
    }
    if (then) then(answer);
  };
}

}  // namespace platform
