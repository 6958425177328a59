#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cloud/tree_value.h"

namespace cloud {

// What the makers would fill in by hand: the remote settings and the weekly schedule.

// One line of the weekly pool: "<level text> <prize theme id>".
struct WeeklyPuzzle {
  std::string levelText;
  std::string prizeThemeId;
};

// The pool's lines; blank lines and lines starting with "#" are skipped, a bad line is left out
// and described in *problems.
std::vector<WeeklyPuzzle> ParseWeeklyPool(std::string_view text, std::vector<std::string>* problems);

// Whether the text has the level form: orientation|RxC|cells|from_to:step,...|cells.
bool IsLevelText(std::string_view text);

// The first Monday 00:00 UTC after the moment, in milliseconds.
int64_t NextMondayAfter(int64_t ms);

// The key of a week ending at dueMs: its date, "2027-01-04".
std::string WeekKey(int64_t dueMs);

// The weeks to add to the schedule (Weekly/Sp) so that four lie ahead of nowMs: each ends a
// Monday 00:00 UTC one week after the last, and takes the next puzzle of the pool in turn.
std::vector<std::pair<std::string, Value>> WeeksToAdd(const Value& schedule,
                                                      const std::vector<WeeklyPuzzle>& pool,
                                                      int64_t nowMs);

}  // namespace cloud
