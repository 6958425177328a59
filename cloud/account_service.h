#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cloud/access_rules.h"
#include "cloud/hashing_slots.h"
#include "cloud/sign_in_throttle.h"
#include "cloud/tree_database.h"
#include "cloud/tree_store.h"
#include "cloud/verified_tokens.h"

namespace cloud {

// The sign-in side of the service: the two provider stand-ins, which keep an account per
// (provider, e-mail) with a salted slow hash of its password and hand out a short-lived
// credential, and the authentication, which turns a credential into signed id tokens (one hour)
// and refresh tokens (kept only as their hash).
class AccountService {
 public:
  struct Settings {
    std::string secret;          // signs every token
    std::string adminSecret;     // "Authorization: Admin <secret>"
    int passwordIterations = 210000;
    TreeDatabase::Clock clock;   // milliseconds since 1970-01-01 UTC
    SignInLimits limits;
  };

  AccountService(TreeStore& store, Settings settings);

  // POST /providers/google/signin and /providers/facebook/login ("google" or "facebook"), from
  // the client at `address`.
  Answer ProviderSignIn(std::string_view provider, std::string_view body, const std::string& address);
  // POST /auth/credential, /auth/refresh, /auth/signout.
  Answer SignInWithCredential(std::string_view body);
  Answer Refresh(std::string_view body);
  Answer SignOut(std::string_view body);

  // Who sends a request with this Authorization header (absent: nobody); nullopt when the
  // header holds a forged, expired or malformed token.
  std::optional<Caller> CallerOf(const std::optional<std::string>& authorization) const;

  static constexpr int64_t kIdTokenSeconds = 3600;
  static constexpr int64_t kCredentialSeconds = 600;

 private:
  Answer Session(const AccountRow& account, std::string refreshToken);
  std::string IdTokenOf(const AccountRow& account) const;
  int64_t NowSeconds() const { return settings_.clock() / 1000; }
  // The password's hash, computed in its turn; nullopt when no turn came in time.
  std::optional<std::string> HashOf(const std::string& password, const std::string& salt, int iterations);

  TreeStore& store_;
  Settings settings_;
  SignInThrottle throttle_;
  HashingSlots hashing_;
  mutable VerifiedTokens verified_;  // a cache: CallerOf only reads the accounts
};

}  // namespace cloud
