/*
 * Turns a player's cloud node into a CloudRecord, judging each field on its own so that one bad
 * value does not cost the rest. The helpers check type and range and answer with an empty optional
 * or 0. ReadCloudRecord collects what passes and logs most of what it drops, and CompleteLevelInfo
 * later turns a level's partial result into a full one.
 */
#include "profile/cloud_record.h"

#include <charconv>

#include "engine/log.h"
#include "engine/string_split.h"
#include "profile/cloud_time.h"
#include "profile/local_user_rows.h"

namespace lumevard {
namespace {

// The longest time the game keeps, in the cloud's whole milliseconds.
constexpr std::int64_t kLongestMilliseconds = 3599999;

// An integer stored as a number (a whole double counts), within [least, most].
std::optional<std::int64_t> IntegerIn(const platform::DataSnapshot& node, std::int64_t least, std::int64_t most) {
  const platform::CloudValue& value = node.value();
  if (!value.is_number()) return std::nullopt;
  const std::optional<std::int64_t> number = platform::TryValueAsInt64(value);
  // Converting back shows whether a fraction was lost: 3.0 passes as 3, while 3.5 is refused.
  if (value.is_number_float() && (!number || static_cast<double>(*number) != value.get<double>())) return std::nullopt;
  if (!number || *number < least || *number > most) return std::nullopt;
  return number;
}

std::optional<int> IntIn(const platform::DataSnapshot& node, int least, int most) {
  const auto number = IntegerIn(node, least, most);
  // Both bounds are ints, so a number that passed them fits the cast.
  return number ? std::optional<int>(static_cast<int>(*number)) : std::nullopt;
}

// One part of "lc": a decimal integer within the unlocked range, else 0.
int UnlockedIndexOf(std::string_view part) {
  int index = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), index);
  // The whole part must be digits: "12x" stops early and gives 0, as do an empty number, a leading
  // space and a value too large for int.
  if (error != std::errc() || end != part.data() + part.size() || index < 0 || index > kMostUnlockedIndex) return 0;
  return index;
}

void Skipped(const std::string& what) { engine::Log::Warning("Cloud record: " + what + " is unreadable and skipped"); }

}  // namespace

bool IsOwnCloudRecord(const platform::DataSnapshot& node) {
  return node.HasChild("lc") || node.HasChild("n") || node.HasChild("e");
}

CloudRecord ReadCloudRecord(const platform::DataSnapshot& node) {
  CloudRecord record;
  if (const platform::DataSnapshot lc = node.Child("lc"); lc.Exists()) {
    if (lc.value().is_string()) {
      const std::string text = lc.ValueAsText();
      std::vector<std::string_view> parts;
      // Empty parts are dropped before positions count, so "3,,5" reads as 3 and 5.
      for (std::string_view part : engine::SplitString(text, ','))
        if (!part.empty()) parts.push_back(part);
      if (!parts.empty()) record.linearUnlocked = UnlockedIndexOf(parts[0]);
      if (parts.size() > 1) record.diagonalUnlocked = UnlockedIndexOf(parts[1]);
    } else {
      Skipped("\"lc\"");
    }
  }
  if (const platform::DataSnapshot j = node.Child("j"); j.Exists()) {
    record.jokerAmount = IntIn(j, 0, kMostJokers);
    if (!record.jokerAmount) Skipped("\"j\"");
  }
  for (const platform::DataSnapshot& rate : node.Child("Rates").Children()) {
    if (rate.value().is_boolean() && rate.ValueAsBool()) record.rates.insert(rate.key());
  }
  for (const platform::DataSnapshot& level : node.Child("Levels").Children()) {
    CloudLevelRecord read{IntIn(level.Child("lt"), 0, kMostLevelType), IntIn(level.Child("m"), 1, kMostMoves),
                          IntegerIn(level.Child("t"), 1, kLongestMilliseconds)};
    // One readable value is enough to keep the level; the other stays empty.
    if (!read.moveCount && !read.milliseconds) {
      Skipped("the result of level " + level.key());
      continue;
    }
    record.levels.emplace(level.key(), read);
  }
  for (const platform::DataSnapshot& week : node.Child("Weekly").Children()) {
    const auto milliseconds = IntegerIn(week.Child("t"), 1, kLongestMilliseconds);
    if (!milliseconds) {
      Skipped("the weekly result of " + week.key());
      continue;
    }
    // A weekly result needs only its time. The move count is set to 0, and a missing or unreadable
    // level type becomes 0.
    record.weekly.emplace(week.key(), UserData::LevelInfo{week.key(), IntIn(week.Child("lt"), 0, kMostLevelType).value_or(0), 0,
                                                          CloudMillisecondsToSeconds(static_cast<double>(*milliseconds))});
  }
  return record;
}

std::optional<UserData::LevelInfo> CompleteLevelInfo(const std::string& levelId, const CloudLevelRecord& level) {
  // Stricter than reading: both the moves and the time must be present, while a missing level type
  // counts as 0.
  if (!level.moveCount || !level.milliseconds) return std::nullopt;
  return UserData::LevelInfo{levelId, level.levelType.value_or(0), *level.moveCount,
                             CloudMillisecondsToSeconds(static_cast<double>(*level.milliseconds))};
}

}  // namespace lumevard
