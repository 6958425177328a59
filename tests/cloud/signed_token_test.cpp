#include <gtest/gtest.h>

#include "cloud/signed_token.h"

namespace {

using cloud::SignToken;
using cloud::TokenClaims;
using cloud::VerifyToken;

// Every other spelling of a signature is refused, including ones that differ only in the unused
// low bits of the last base64 character and so decode to the same bytes.
TEST(SignedToken, OnlyTheExactSignatureIsAccepted) {
  const TokenClaims claims{"id", "uid-1", "a@example.com", "A", "google.com", 2000};
  const std::string token = SignToken(claims, "secret");
  ASSERT_TRUE(VerifyToken(token, "secret", 1000));
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  for (std::size_t at : {token.size() - 1, token.find('.') + 1}) {
    for (char c : alphabet) {
      if (c == token[at]) continue;
      std::string forged = token;
      forged[at] = c;
      EXPECT_FALSE(VerifyToken(forged, "secret", 1000)) << forged;
    }
  }
  EXPECT_FALSE(VerifyToken(token, "another secret", 1000));
  EXPECT_FALSE(VerifyToken(token, "secret", 2000)) << "expired";
}

}  // namespace
