#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "platform/cloud/cloud_answer.h"

namespace platform {

class CloudClient;

struct UserInfo {
  std::string providerId;  // "google.com" or "facebook.com"
  bool operator==(const UserInfo&) const = default;
};

// A signed-in account.
struct User {
  std::string userId;
  std::string email;
  std::string displayName;
  std::vector<UserInfo> providerData;
  bool operator==(const User&) const = default;
};

// What a provider gave the player, to be turned into a signed-in account.
struct Credential {
  std::string provider;  // "google" or "facebook"
  std::string token;
  static Credential Google(std::string idToken) { return {"google", std::move(idToken)}; }
  static Credential Facebook(std::string accessToken) { return {"facebook", std::move(accessToken)}; }
};

struct SignInAnswer : CloudAnswer {
  User user;
};

// The cloud's authentication: who is signed in, signing in with a provider's credential and out.
// The session survives restarts through the refresh token in the data folder. Everything here is
// used and raised on the main thread.
class Auth {
 public:
  // service names the cloud the saved session must belong to.
  Auth(std::shared_ptr<CloudClient> client, std::filesystem::path sessionFile, std::string service);
  Auth(const Auth&) = delete;
  Auth& operator=(const Auth&) = delete;
  ~Auth();

  const std::optional<User>& currentUser() const { return user_; }
  // After every change of the current user: a sign-in, a sign-out, a session the cloud ended.
  engine::Event<> onStateChanged;

  void SignInWithCredential(const Credential& credential, std::function<void(const SignInAnswer&)> then);
  void SignOut();

 private:
  struct Session;
  void Commit(const Session& session);
  void EndSession(const std::string& refreshToken);
  void Forget();

  std::shared_ptr<CloudClient> client_;
  std::filesystem::path sessionFile_;
  std::string service_;
  std::optional<User> user_;
  std::string refreshToken_;
  std::shared_ptr<Auth*> self_;  // lets answers that arrive after this is gone find nothing
};

}  // namespace platform
