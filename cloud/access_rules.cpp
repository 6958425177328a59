/*
 * Decides who may read a path of the tree and whether a write to it may stand. RulesAbove turns a
 * written path into the rows that govern it, and RuleAllows judges one such row from its node's
 * value before and after the write. RowsMayLieBelow answers for paths that end above the rows. The
 * functions keep nothing between calls: the writer, the time and other nodes' values come in
 * through WriteFacts.
 */
#include "cloud/access_rules.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "cloud/value_order.h"

namespace cloud {
namespace {

// Counts the writer's own entry, so at most 24 entries of others stay beside it.
constexpr size_t kBoardSize = 25;

// Points into the list it was read from, so that list must outlive the entry.
struct BoardEntry {
  const Value* value = nullptr;
  std::string_view id;  // empty when the entry is no record with a text "id"
  bool valid = false;  // exactly {"id": text, "n": text, valueKey: integer}
  int64_t score = 0;
};

// The id is kept even when the rest of the record is malformed, so a broken stored entry of the
// writer is still recognised as theirs and can be replaced.
BoardEntry ReadEntry(const Value& entry, std::string_view valueKey) {
  BoardEntry read{&entry, "", false, 0};
  if (!entry.is_object()) return read;
  const auto id = entry.find("id");
  if (id != entry.end() && id->is_string()) read.id = id->get_ref<const std::string&>();
  const auto name = entry.find("n");
  const auto score = entry.find(std::string(valueKey));
  // With the three fields found, a size of 3 proves that there is no further one.
  read.valid = !read.id.empty() && name != entry.end() && name->is_string() &&
               score != entry.end() && score->is_number_integer() && entry.size() == 3;
  if (read.valid) read.score = score->get<int64_t>();
  return read;
}

// The entries of a stored list in list order; anything else holds none.
std::vector<BoardEntry> ListEntries(const Value& list, std::string_view valueKey) {
  std::vector<BoardEntry> entries;
  if (!IsListForm(list)) return entries;
  for (const Value* item : ListItems(list)) entries.push_back(ReadEntry(*item, valueKey));
  return entries;
}

std::optional<int64_t> IntegerOf(const Value& value) {
  if (value.is_number_integer()) return value.get<int64_t>();
  return std::nullopt;
}

// Gives a reference into value, or to one shared null, so the result can be held as long as value
// lives and missing children need no separate test.
const Value& ChildOr(const Value& value, const char* key) {
  static const Value kAbsent;
  if (!value.is_object()) return kAbsent;
  const auto found = value.find(key);
  return found == value.end() ? kAbsent : *found;
}

// An entry can be created or deleted but not edited in place, and only by its creator. The entry's
// number is the last key of the path and must not be negative.
bool ShapeEntryChangeAllowed(const std::vector<std::string>& nodeKeys, const Value& before,
                             const Value& after, const WriteFacts& facts) {
  if (facts.writer.empty()) return false;
  const auto number = IntegerKey(nodeKeys.back());
  if (!number || *number < 0) return false;
  const bool creating = before.is_null() && !after.is_null();
  const bool deleting = !before.is_null() && after.is_null();
  if (!creating && !deleting) return false;
  // The creator's own list names the creator in its path; the public list in "ci".
  const bool inCreatorList = nodeKeys.size() == 5;
  // A deletion leaves nothing to read afterwards, so its creator is taken from the stored entry.
  const Value& entry = creating ? after : before;
  const Value& creatorId = ChildOr(entry, "ci");
  const std::string creator = inCreatorList ? nodeKeys[2]
                              : creatorId.is_string() ? creatorId.get<std::string>()
                                                      : std::string();
  if (creator != facts.writer) return false;
  if (creating) {
    // The counter is read as the write leaves it: a write that raises it from 7 to 8 may add entry
    // 8 at once, while entry 9 is refused.
    const auto counter = IntegerOf(facts.readAfter({"UserLevels", "Sc"}));
    if (!counter || *number > *counter) return false;
  }
  return true;
}

// A like or play count lives only under a published entry: one with more than its counts.
bool IsPublishedEntry(const Value& entry) {
  if (!entry.is_object()) return false;
  for (const auto& item : entry.items()) {
    if (item.key() != "s") return true;
  }
  return false;
}

}  // namespace

// Below Users the second key must equal the caller's uid, so reading the whole Users node is left
// to the administrator. The test for an empty uid keeps a guest from matching an empty key.
bool ReadAllowed(const std::vector<std::string>& keys, const Caller& caller) {
  if (caller.admin) return true;
  if (keys.empty()) return false;  // the root holds every account's record
  if (keys[0] != "Users") return true;
  return keys.size() >= 2 && !caller.uid.empty() && keys[1] == caller.uid;
}

// A path gives at most one row, except a like or play count: UserLevels/Users/u/Sp/4/s/lc gives
// SHAPE_ENTRY at depth 5 and SHAPE_COUNT at depth 7, outermost first.
std::vector<RuleNode> RulesAbove(const std::vector<std::string>& keys) {
  std::vector<RuleNode> rules;
  const size_t size = keys.size();
  if (size == 0) return rules;
  if (keys[0] == "Users" && size >= 2) {
    rules.push_back({RuleKind::OWN_ACCOUNT, 2});
  } else if (keys[0] == "Leaderboards" && size >= 3 && (keys[2] == "m" || keys[2] == "t")) {
    rules.push_back({RuleKind::LEVEL_BOARD, 3});
  } else if (keys[0] == "Weekly" && size >= 3 && keys[1] == "Leaderboards") {
    rules.push_back({RuleKind::WEEKLY_BOARD, 3});
  } else if (keys[0] == "UserLevels" && size >= 2) {
    if (keys[1] == "Sc") {
      rules.push_back({RuleKind::SHAPE_COUNTER, 2});
    } else if (keys[1] == "Sp" && size >= 3) {
      rules.push_back({RuleKind::SHAPE_ENTRY, 3});
    } else if (keys[1] == "Users" && size >= 4 && keys[3] == "St") {
      rules.push_back({RuleKind::OWN_ACCOUNT, 4});
    } else if (keys[1] == "Users" && size >= 5 && keys[3] == "Sp") {
      rules.push_back({RuleKind::SHAPE_ENTRY, 5});
      if (size >= 7 && keys[5] == "s" && (keys[6] == "lc" || keys[6] == "pc")) {
        rules.push_back({RuleKind::SHAPE_COUNT, 7});
      }
    }
  }
  return rules;
}

// The sizes mirror the depths in RulesAbove and have to change with them. Leaderboards/<level>,
// for example, has size 2 and its rows start at depth 3, so it answers true.
bool RowsMayLieBelow(const std::vector<std::string>& keys) {
  if (keys.empty()) return true;
  // Paths at or below a row's node never get here: RulesAbove finds that row.
  const size_t size = keys.size();
  if (keys[0] == "Users" || keys[0] == "Leaderboards") return size <= 2;
  if (keys[0] == "Weekly") return size == 1 || (size == 2 && keys[1] == "Leaderboards");
  if (keys[0] != "UserLevels") return false;
  if (size == 1) return true;
  if (keys[1] == "Sp") return size == 2;
  if (keys[1] != "Users") return false;
  if (size <= 3) return true;
  return size == 4 && keys[3] == "Sp";
}

bool RuleAllowsGuests(RuleKind kind) { return kind == RuleKind::SHAPE_COUNT; }

// OWN_ACCOUNT compares only the path with the writer.
bool RuleNeedsValues(RuleKind kind) { return kind != RuleKind::OWN_ACCOUNT; }

// The other three rows call readAfter: for the week's record, the shape counter or the published
// entry. A row that starts to use readAfter must leave this list.
bool RuleJudgesItsNodeAlone(RuleKind kind) {
  return kind == RuleKind::OWN_ACCOUNT || kind == RuleKind::LEVEL_BOARD || kind == RuleKind::SHAPE_COUNTER;
}

// nodeKeys must be the written path cut to rule.depth, because the cases pick keys by fixed
// position and the shape entry row takes the last one as its number.
bool RuleAllows(const RuleNode& rule, const std::vector<std::string>& nodeKeys, const Value& before,
                const Value& after, const WriteFacts& facts) {
  switch (rule.kind) {
    case RuleKind::OWN_ACCOUNT: {
      const std::string& owner = nodeKeys[0] == "Users" ? nodeKeys[1] : nodeKeys[2];
      return !facts.writer.empty() && owner == facts.writer;
    }
    case RuleKind::LEVEL_BOARD:
      // The last key, "m" or "t", is also the name of the field that holds the score in each
      // entry.
      return BoardChangeAllowed(before, after, facts.writer, nodeKeys[2]);
    case RuleKind::WEEKLY_BOARD:
      return WeeklyBoardChangeAllowed(before, after, facts.writer,
                                      facts.readAfter({"Weekly", "Sp", nodeKeys[2]}), facts.nowMs);
    case RuleKind::SHAPE_COUNTER:
      return !facts.writer.empty() && CounterRaiseAllowed(before, after);
    case RuleKind::SHAPE_ENTRY:
      return ShapeEntryChangeAllowed(nodeKeys, before, after, facts);
    case RuleKind::SHAPE_COUNT:
      return CountStepAllowed(before, after) &&
             IsPublishedEntry(facts.readAfter({nodeKeys.begin(), nodeKeys.begin() + 5}));
  }
  return false;
}

// Lower scores are better here. With 25 stored entries of others, the worst at 90, a newcomer with
// 90 may push that one out, but one with 91 may not.
bool BoardChangeAllowed(const Value& before, const Value& after, std::string_view writer,
                        std::string_view valueKey) {
  if (writer.empty() || !IsListForm(after) || after.size() > kBoardSize) return false;
  const std::vector<BoardEntry> newEntries = ListEntries(after, valueKey);
  std::vector<std::string_view> ids;
  const BoardEntry* own = nullptr;
  std::vector<const BoardEntry*> kept;
  for (const BoardEntry& entry : newEntries) {
    if (!entry.valid) return false;
    if (std::find(ids.begin(), ids.end(), entry.id) != ids.end()) return false;  // one per id
    ids.push_back(entry.id);
    if (entry.id == writer) {
      own = &entry;
    } else {
      kept.push_back(&entry);
    }
  }
  // The writer must be in the new list, so a write cannot just remove entries.
  if (own == nullptr) return false;

  std::vector<BoardEntry> others;
  for (const BoardEntry& entry : ListEntries(before, valueKey)) {
    if (entry.id != writer) others.push_back(entry);
  }
  // The kept entries are the stored others in their order, minus the dropped ones.
  std::vector<const BoardEntry*> dropped;
  // Walks the stored others once and matches the kept entries in order. With A, B, C stored and A,
  // C kept, B counts as dropped and both kept ones match. With C, A kept, only C matches and the
  // change is refused below.
  size_t next = 0;
  for (const BoardEntry& other : others) {
    if (next < kept.size() && *kept[next]->value == *other.value) {
      ++next;
    } else {
      dropped.push_back(&other);
    }
  }
  if (next != kept.size()) return false;  // an entry that was not there, or moved
  // Fixes how many must stay: with 10 others all 10, with 25 exactly 24. Nobody can be dropped
  // while there is room.
  if (kept.size() != std::min(others.size(), kBoardSize - 1)) return false;
  // Only the worst give way, and only to a result at least as good.
  for (const BoardEntry* gone : dropped) {
    // A malformed stored entry has no score to compare, so it may give way whatever the result.
    if (!gone->valid) continue;
    if (gone->score < own->score) return false;
    for (const BoardEntry* stays : kept) {
      if (stays->score > gone->score) return false;
    }
  }
  return true;
}

// The list and the leader are judged separately, so a write may change either or both. The new
// leader is checked against the list as it stands after the write.
bool WeeklyBoardChangeAllowed(const Value& before, const Value& after, std::string_view writer,
                              const Value& week, int64_t nowMs) {
  if (writer.empty() || !after.is_object()) return false;
  const auto due = IntegerOf(ChildOr(week, "ts"));
  // A week without an integer due time takes no results, and the due millisecond itself is already
  // too late.
  if (!due || nowMs >= *due) return false;
  for (const auto& item : after.items()) {
    if (item.key() != "s" && item.key() != "w") return false;
  }
  const Value& listBefore = ChildOr(before, "s");
  const Value& listAfter = ChildOr(after, "s");
  // An unchanged list skips the board check, which asks for an entry of the writer even when
  // nothing differs.
  if (listBefore != listAfter && !BoardChangeAllowed(listBefore, listAfter, writer, "t")) return false;
  const Value& leaderBefore = ChildOr(before, "w");
  const Value& leaderAfter = ChildOr(after, "w");
  if (leaderBefore == leaderAfter) return true;
  // The leader may only become the writer's own entry of the list, with the week's prize.
  const BoardEntry* own = nullptr;
  const std::vector<BoardEntry> entries = ListEntries(listAfter, "t");
  for (const BoardEntry& entry : entries) {
    if (entry.valid && entry.id == writer) own = &entry;
  }
  if (own == nullptr || !leaderAfter.is_object()) return false;
  // Builds the one value allowed, the list entry plus "r" when the week has a prize, and compares
  // it whole, so an extra or altered field is refused.
  Value expected = *own->value;
  const Value& prize = ChildOr(week, "r");
  if (!prize.is_null()) expected["r"] = prize;
  return leaderAfter == expected;
}

// An absent counter may only become 1. A stored value that is no integer blocks the raise.
bool CounterRaiseAllowed(const Value& before, const Value& after) {
  const auto next = IntegerOf(after);
  if (!next) return false;
  if (before.is_null()) return *next == 1;
  const auto current = IntegerOf(before);
  // The test against the largest value comes first so that adding 1 cannot overflow.
  return current && *current < std::numeric_limits<int64_t>::max() && *next == *current + 1;
}

// An absent count stands for 0, so its first step can only be to 1; a stored 5 may become 4 or 6.
bool CountStepAllowed(const Value& before, const Value& after) {
  const auto next = IntegerOf(after);
  if (!next || *next < 0) return false;
  int64_t current = 0;
  if (!before.is_null()) {
    const auto stored = IntegerOf(before);
    if (!stored) return false;
    current = *stored;
  }
  return *next == current + 1 || *next == current - 1;
}

}  // namespace cloud
