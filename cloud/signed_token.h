#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cloud {

// What a token signed by the service says: an id token of an account ("id"), or a provider
// credential ("google", "facebook") that the authentication turns into one.
struct TokenClaims {
  std::string type;
  std::string uid;          // id tokens
  std::string email;
  std::string displayName;
  std::string providerId;   // "google.com", "facebook.com"
  int64_t expiresAt = 0;    // seconds since 1970-01-01 UTC
};

// "<payload>.<signature>", both base64url; the signature is HMAC-SHA256 with the secret.
std::string SignToken(const TokenClaims& claims, std::string_view secret);

// The claims when the signature holds and the token has not expired at nowSeconds.
std::optional<TokenClaims> VerifyToken(std::string_view token, std::string_view secret, int64_t nowSeconds);

}  // namespace cloud
