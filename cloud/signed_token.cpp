/*
 * Issues and checks signed tokens that carry their claims with them, so no table of tokens is
 * needed. SignToken encodes the claims as JSON and signs the encoded text; VerifyToken checks the
 * signature first and only then decodes and reads the claims. Both need the same secret. The type
 * is returned unchecked, so the caller must compare it.
 */
#include "cloud/signed_token.h"

#include <nlohmann/json.hpp>

#include "cloud/crypto.h"

namespace cloud {

std::string SignToken(const TokenClaims& claims, std::string_view secret) {
  const nlohmann::json payload = {{"typ", claims.type},         {"uid", claims.uid},
                                  {"email", claims.email},      {"name", claims.displayName},
                                  {"provider", claims.providerId}, {"exp", claims.expiresAt}};
  const std::string body = Base64UrlOf(payload.dump());
  return body + "." + Base64UrlOf(HmacSha256(secret, body));
}

std::optional<TokenClaims> VerifyToken(std::string_view token, std::string_view secret, int64_t nowSeconds) {
  const size_t dot = token.find('.');
  // The length limit applies before any hashing.
  if (dot == std::string_view::npos || token.size() > 8192) return std::nullopt;
  // Splits at the first dot; a further dot lands in the signature part and fails the comparison.
  const std::string_view body = token.substr(0, dot);
  // Compared as text: a signature spelt another way (base64 padding bits) is not the same token.
  if (!ConstantTimeEquals(token.substr(dot + 1), Base64UrlOf(HmacSha256(secret, body)))) return std::nullopt;
  const auto text = BytesOfBase64Url(body);
  if (!text) return std::nullopt;
  const nlohmann::json payload = nlohmann::json::parse(*text, nullptr, false);
  if (!payload.is_object()) return std::nullopt;
  TokenClaims claims;
  // at() throws on a missing claim and get() on one of the wrong type.
  try {
    claims.type = payload.at("typ").get<std::string>();
    claims.uid = payload.at("uid").get<std::string>();
    claims.email = payload.at("email").get<std::string>();
    claims.displayName = payload.at("name").get<std::string>();
    claims.providerId = payload.at("provider").get<std::string>();
    claims.expiresAt = payload.at("exp").get<int64_t>();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  // A token expiring exactly at nowSeconds is already refused.
  if (claims.expiresAt <= nowSeconds) return std::nullopt;
  return claims;
}

}  // namespace cloud
