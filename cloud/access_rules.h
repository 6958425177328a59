#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/tree_value.h"

namespace cloud {

// Who asks: an account (uid), nobody (empty uid), or the service's administrator.
struct Caller {
  std::string uid;
  bool admin = false;
};

// Reads: Users/<uid> and below only by that account; the rest is public.
bool ReadAllowed(const std::vector<std::string>& keys, const Caller& caller);

// The rows of the write rules. A row's node is a path pattern; a write to a path is judged by
// every row whose node lies at or above it.
enum class RuleKind {
  OWN_ACCOUNT,    // Users/<uid>, UserLevels/Users/<uid>/St: that account
  LEVEL_BOARD,    // Leaderboards/<level>/m and /t
  WEEKLY_BOARD,   // Weekly/Leaderboards/<week>
  SHAPE_COUNTER,  // UserLevels/Sc
  SHAPE_ENTRY,    // UserLevels/Sp/<n>, UserLevels/Users/<uid>/Sp/<n>
  SHAPE_COUNT,    // UserLevels/Users/<creator>/Sp/<n>/s/lc and /pc
};

struct RuleNode {
  RuleKind kind;
  size_t depth;  // the row's node is the first `depth` keys of the written path
};

std::vector<RuleNode> RulesAbove(const std::vector<std::string>& keys);

// Whether some row's node could lie below the path (a write there is judged leaf by leaf).
bool RowsMayLieBelow(const std::vector<std::string>& keys);

// Whether the row lets a writer who is not signed in change its node.
bool RuleAllowsGuests(RuleKind kind);

// Whether judging the row needs its node's value before and after the write.
bool RuleNeedsValues(RuleKind kind);

// Whether the row judges by nothing but its node's values, the writer and the time: no other
// node's value.
bool RuleJudgesItsNodeAlone(RuleKind kind);

// What a row may look at besides its own node.
struct WriteFacts {
  std::string_view writer;  // uid; empty when nobody is signed in
  int64_t nowMs = 0;
  // Another node's value as the write leaves it.
  std::function<Value(const std::vector<std::string>&)> readAfter;
};

// Whether the row allows the change of its node (nodeKeys) from before to after.
bool RuleAllows(const RuleNode& rule, const std::vector<std::string>& nodeKeys, const Value& before,
                const Value& after, const WriteFacts& facts);

// The rows' judgements on their own, for the tables that test them.

// A leaderboard list: the new list differs from the stored one only by the writer's own entry
// (added or replaced; others dropped only to keep 25, worst first), holds at most 25 entries of
// {"id", "n", valueKey}, one per id.
bool BoardChangeAllowed(const Value& before, const Value& after, std::string_view writer,
                        std::string_view valueKey);

// A week's board before its due time: "s" as a leaderboard of "t", "w" unchanged or the writer's
// own entry with the week's prize theme.
bool WeeklyBoardChangeAllowed(const Value& before, const Value& after, std::string_view writer,
                              const Value& week, int64_t nowMs);

// The published-shape counter, raised by exactly one.
bool CounterRaiseAllowed(const Value& before, const Value& after);

// A like or play count: changed by exactly one, never below zero.
bool CountStepAllowed(const Value& before, const Value& after);

}  // namespace cloud
