#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/cloud/account_dialog.h"
#include "platform/cloud/cloud_answer.h"
#include "platform/cloud/provider_token.h"

namespace platform {

class CloudClient;

struct GoogleSignInConfiguration {
  std::string webClientId;
  bool requestIdToken = false;
  bool requestEmail = false;
  bool useGameSignIn = false;
};

struct GoogleSignInUser {
  std::string email;        // empty unless the configuration asks for it
  std::string displayName;
  std::string idToken;      // empty unless the configuration asks for it
};

struct GoogleSignInAnswer : CloudAnswer {
  GoogleSignInUser user;
};

// The Google sign-in stand-in, served by the cloud's provider endpoint. Its account dialog, which
// asks the player for e-mail, password and display name, is drawn by the game.
class GoogleSignIn {
 public:
  explicit GoogleSignIn(std::shared_ptr<CloudClient> client) : client_(std::move(client)) {}

  void Configure(GoogleSignInConfiguration configuration) { configuration_ = std::move(configuration); }
  const GoogleSignInConfiguration& configuration() const { return configuration_; }

  void SetAccountDialog(AccountDialog* dialog) { *dialog_ = dialog; }
  // Asks the player through the account dialog; closing it cancels the sign-in.
  void SignIn(std::function<void(const GoogleSignInAnswer&)> then);
  // Without the dialog: the account is made at its first sign-in; later ones must give the same
  // password.
  void SignIn(const std::string& email, const std::string& password, const std::string& displayName,
              std::function<void(const GoogleSignInAnswer&)> then);
  void SignOut() { user_.reset(); }
  const std::optional<GoogleSignInUser>& currentUser() const { return user_; }

 private:
  std::shared_ptr<CloudClient> client_;
  GoogleSignInConfiguration configuration_;
  // The provider's answer as the Google service gives it, with what the configuration asks for.
  std::function<void(const ProviderTokenAnswer&)> Answering(std::function<void(const GoogleSignInAnswer&)> then);

  std::optional<GoogleSignInUser> user_;
  AccountDialogSlot dialog_ = std::make_shared<AccountDialog*>(nullptr);
  std::shared_ptr<GoogleSignIn*> self_ = std::make_shared<GoogleSignIn*>(this);
};

}  // namespace platform
