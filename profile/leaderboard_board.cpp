#include "profile/leaderboard_board.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace lumevard {
namespace {

using platform::CloudValue;

std::optional<std::int64_t> IntegerValue(const CloudValue* value) {
  if (value == nullptr || !value->is_number_integer()) return std::nullopt;
  if (value->is_number_unsigned() &&
      value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return std::nullopt;
  return value->get<std::int64_t>();
}

struct StoredEntry {
  std::size_t index;  // in the stored list
  std::int64_t value;
};

}  // namespace

std::optional<CloudValue> UpdatedBoard(const CloudValue& board, const BoardOffer& offer) {
  CloudValue entry = CloudValue::object();
  entry["id"] = offer.id;
  entry["n"] = offer.name;
  entry[offer.valueKey] = offer.value;
  CloudValue updated = CloudValue::array();
  if (!board.is_array()) {
    updated.push_back(std::move(entry));
    return updated;
  }

  std::vector<StoredEntry> others;
  std::vector<bool> leaving(board.size(), false);
  std::size_t staying = board.size();
  for (std::size_t i = 0; i < board.size(); ++i) {
    const CloudValue& item = board[i];
    if (!item.is_object()) continue;
    const CloudValue* id = platform::FindMember(item, "id");
    const std::optional<std::int64_t> value = IntegerValue(platform::FindMember(item, offer.valueKey));
    if (id == nullptr || !id->is_string() || !value) return std::nullopt;  // a board nobody can read
    if (id->get_ref<const std::string&>() != offer.id) {
      others.push_back({i, *value});
      continue;
    }
    // The player's own result stays when it is better than the offer.
    if (*value < offer.value) return std::nullopt;
    leaving[i] = true;
    --staying;
  }

  // Room for the new entry: the worst go first, of equal ones the first in list order.
  std::stable_sort(others.begin(), others.end(),
                   [](const StoredEntry& a, const StoredEntry& b) { return a.value > b.value; });
  for (const StoredEntry& worst : others) {
    if (staying < kLeaderboardSize) break;
    if (worst.value < offer.value) return std::nullopt;
    leaving[worst.index] = true;
    --staying;
  }
  if (staying >= kLeaderboardSize) return std::nullopt;  // only items that are no records are left to go

  for (std::size_t i = 0; i < board.size(); ++i)
    if (!leaving[i]) updated.push_back(board[i]);
  updated.push_back(std::move(entry));
  return updated;
}

}  // namespace lumevard
