#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "cloud/signed_token.h"

namespace cloud {

// The tokens whose signature was found good, so that a player's every request does not check the
// same token's signature again: the signature is checked once per token, its expiry on every use.
// Any thread may use it.
class VerifiedTokens {
 public:
  // The token's claims when it was verified before and has not expired.
  std::optional<TokenClaims> Find(std::string_view token, int64_t nowSeconds);
  void Remember(std::string_view token, const TokenClaims& claims);

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  // Shards, so that the requests' threads seldom meet on one lock.
  struct Shard {
    std::mutex mutex;
    std::unordered_map<std::string, TokenClaims, Hash, std::equal_to<>> claims;
  };
  static constexpr size_t kShards = 16;
  static constexpr size_t kTokensPerShard = 1024;  // then the shard starts over
  Shard& ShardOf(std::string_view token) { return shards_[Hash{}(token) % kShards]; }

  std::array<Shard, kShards> shards_;
};

}  // namespace cloud
