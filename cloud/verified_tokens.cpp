/*
 * Remembers the claims of verified tokens in separately locked shards; Find refuses an expired
 * entry but leaves it stored.
 */
#include "cloud/verified_tokens.h"

namespace cloud {

std::optional<TokenClaims> VerifiedTokens::Find(std::string_view token, int64_t nowSeconds) {
  Shard& shard = ShardOf(token);
  std::lock_guard lock(shard.mutex);
  const auto found = shard.claims.find(token);
  if (found == shard.claims.end() || found->second.expiresAt <= nowSeconds) return std::nullopt;
  return found->second;
}

void VerifiedTokens::Remember(std::string_view token, const TokenClaims& claims) {
  Shard& shard = ShardOf(token);
  std::lock_guard lock(shard.mutex);
  // Emptying the full shard bounds its memory; a dropped token merely misses in Find.
  if (shard.claims.size() >= kTokensPerShard) shard.claims.clear();
  shard.claims.insert_or_assign(std::string(token), claims);
}

}  // namespace cloud
