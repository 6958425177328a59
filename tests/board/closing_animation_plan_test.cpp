/*
 * Checks how the closing animation's lines are grouped: PlanLineGroups takes one step number per
 * line and returns the groups in ascending order, each with its line indexes and a tone. Plan
 * copies the result into a comparable struct, with the tone order fixed.
 */
#include <gtest/gtest.h>

#include "board/closing_animation_plan.h"

namespace lumevard {
namespace {

struct Group {
  int stateIndex;
  std::vector<int> lines;
  int toneSound;
  bool operator==(const Group&) const = default;
};

std::vector<Group> Plan(const std::vector<int>& stateIndexes) {
  std::vector<Group> groups;
  for (const LineGroupStep& step : PlanLineGroups(stateIndexes, {3, 0, 4, 1, 2}))
    groups.push_back({step.stateIndex, step.lineIndexes, step.toneSound});
  return groups;
}

// The tone follows a group's position, not its number: it is 13 plus the entry of {3, 0, 4, 1, 2}
// at position modulo 5. Step 7 is the sixth group, so it wraps to 13 + 3 = 16.
TEST(ClosingAnimationPlan, GroupsLinesByAscendingStepWithOneToneEach) {
  struct Case {
    const char* name;
    std::vector<int> stateIndexes;
    std::vector<Group> expected;
  } cases[] = {
      {"no lines", {}, {}},
      {"one group", {0, 0, 0}, {{0, {0, 1, 2}, 16}}},
      {"in the lines' order within a group", {1, 0, 1, 0}, {{0, {1, 3}, 16}, {1, {0, 2}, 13}}},
      {"a missing group number leaves no pause", {2, 0, 2}, {{0, {1}, 16}, {2, {0, 2}, 13}}},
      {"all five tones", {4, 3, 2, 1, 0}, {{0, {4}, 16}, {1, {3}, 13}, {2, {2}, 17}, {3, {1}, 14}, {4, {0}, 15}}},
      {"beyond five groups the tones come round again",
       {5, 0, 7, 1, 2, 3},
       {{0, {1}, 16}, {1, {3}, 13}, {2, {4}, 17}, {3, {5}, 14}, {5, {0}, 15}, {7, {2}, 16}}},
      {"negative group numbers come first", {0, -2, 9}, {{-2, {1}, 16}, {0, {0}, 13}, {9, {2}, 17}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Plan(c.stateIndexes), c.expected) << c.name;
}

}  // namespace
}  // namespace lumevard
