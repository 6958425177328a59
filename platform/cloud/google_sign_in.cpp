#include "platform/cloud/google_sign_in.h"

#include "platform/cloud/provider_token.h"

namespace platform {

void GoogleSignIn::SignIn(const std::string& email, const std::string& password, const std::string& displayName,
                          std::function<void(const GoogleSignInAnswer&)> then) {
  const GoogleSignInConfiguration asked = configuration_;
  RequestProviderToken(
      client_, "/providers/google/signin", "idToken", email, password, displayName,
      [self = std::weak_ptr<GoogleSignIn*>(self_), asked, email, displayName,
       then = std::move(then)](const ProviderTokenAnswer& token) {
        GoogleSignInAnswer answer;
        answer.outcome = token.outcome;
        answer.error = token.error;
        if (answer.IsCompleted()) {
          answer.user = {asked.requestEmail ? email : "", displayName, asked.requestIdToken ? token.token : ""};
          if (const auto signIn = self.lock()) (*signIn)->user_ = answer.user;
        }
        if (then) then(answer);
      });
}

}  // namespace platform
