#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/account_dialog.h"
#include "platform/cloud/cloud_answer.h"
#include "platform/cloud/provider_token.h"

namespace platform {

class CloudClient;

struct FacebookAccessToken {
  std::string tokenString;
  std::vector<std::string> permissions;
};

struct FacebookLoginAnswer : CloudAnswer {
  FacebookAccessToken accessToken;
};

// The Facebook login stand-in, served by the cloud's provider endpoint. Its account dialog, which
// asks the player for e-mail, password and display name, is drawn by the game; while it is open
// the hide handler hears that the game is not shown.
class FacebookLogin {
 public:
  using HideHandler = std::function<void(bool isGameShown)>;

  explicit FacebookLogin(std::shared_ptr<CloudClient> client) : client_(std::move(client)) {}

  bool IsInitialized() const { return initialized_; }
  // onInitComplete comes on the main thread; onHide hears when the login's own screens cover
  // the game and when they are gone.
  void Init(std::function<void()> onInitComplete, HideHandler onHide);
  void ActivateApp();
  // The login dialog tells the game through the hide handler that it covers it or not.
  void ReportGameShown(bool isGameShown) const;

  void SetAccountDialog(AccountDialog* dialog) { *dialog_ = dialog; }
  // Asks the player through the account dialog; closing it cancels the login.
  void LogInWithReadPermissions(std::vector<std::string> permissions, std::function<void(const FacebookLoginAnswer&)> then);
  // Without the dialog: the account is made at its first login; later ones must give the same
  // password.
  void LogInWithReadPermissions(std::vector<std::string> permissions, const std::string& email,
                                const std::string& password, const std::string& displayName,
                                std::function<void(const FacebookLoginAnswer&)> then);
  bool IsLoggedIn() const { return accessToken_.has_value(); }
  const std::optional<FacebookAccessToken>& currentAccessToken() const { return accessToken_; }
  void LogOut() { accessToken_.reset(); }

 private:
  std::shared_ptr<CloudClient> client_;
  bool initialized_ = false;
  HideHandler onHide_;
  // Before Init every login fails at once; true when `then` was told so.
  bool RefusedUninitialised(std::function<void(const FacebookLoginAnswer&)>& then) const;
  // The provider's answer as the Facebook service gives it, the token kept as the current one.
  std::function<void(const ProviderTokenAnswer&)> Answering(std::vector<std::string> permissions,
                                                           std::function<void(const FacebookLoginAnswer&)> then);

  std::optional<FacebookAccessToken> accessToken_;
  AccountDialogSlot dialog_ = std::make_shared<AccountDialog*>(nullptr);
  std::shared_ptr<FacebookLogin*> self_ = std::make_shared<FacebookLogin*>(this);
};

}  // namespace platform
