#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/cloud/cloud_answer.h"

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

// The Google sign-in stand-in, served by the cloud's provider endpoint. The account dialog that
// asks the player for e-mail, password and display name lives with the screens.
class GoogleSignIn {
 public:
  explicit GoogleSignIn(std::shared_ptr<CloudClient> client) : client_(std::move(client)) {}

  void Configure(GoogleSignInConfiguration configuration) { configuration_ = std::move(configuration); }
  const GoogleSignInConfiguration& configuration() const { return configuration_; }

  // The account is made at its first sign-in; later ones must give the same password.
  void SignIn(const std::string& email, const std::string& password, const std::string& displayName,
              std::function<void(const GoogleSignInAnswer&)> then);
  void SignOut() { user_.reset(); }
  const std::optional<GoogleSignInUser>& currentUser() const { return user_; }

 private:
  std::shared_ptr<CloudClient> client_;
  GoogleSignInConfiguration configuration_;
  std::optional<GoogleSignInUser> user_;
  std::shared_ptr<GoogleSignIn*> self_ = std::make_shared<GoogleSignIn*>(this);
};

}  // namespace platform
