#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/cloud/cloud_value.h"

namespace lumevard {

// A leaderboard holds at most this many entries, one per player.
inline constexpr std::size_t kLeaderboardSize = 25;

// One player's result offered to a board: the entry {"id", "n", valueKey} it would append.
struct BoardOffer {
  std::string valueKey;  // "m" (moves) or "t" (milliseconds); smaller is better
  std::string id;        // the account id
  std::string name;      // the account's display name
  std::int64_t value = 0;
};

// The board after the offer, or none when the board stays as it is. A pure function of the stored
// board and the offer: the cloud may run it several times on ever newer boards.
//
// A board is a list of entries in the order they were appended. Something that is no list is
// replaced by a list of the new entry alone. Otherwise the player's own entry gives way to an
// offer at least as good (a worse offer leaves the board alone), and the new entry is appended at
// the end; a board that would pass its size lets its worst entries go, the first in list order of
// equal ones, but only to an offer at least as good as each of them. Items that are no records are
// left where they stand; a record without a text "id" or an integer value leaves the board alone.
std::optional<platform::CloudValue> UpdatedBoard(const platform::CloudValue& board, const BoardOffer& offer);

}  // namespace lumevard
