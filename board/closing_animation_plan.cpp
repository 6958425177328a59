#include "board/closing_animation_plan.h"

#include <map>
#include <utility>

namespace lumevard {

std::vector<LineGroupStep> PlanLineGroups(const std::vector<int>& stateIndexes,
                                          const std::array<int, kLineGroupTones>& toneOrder) {
  std::map<int, std::vector<int>> groups;
  for (int line = 0; line < static_cast<int>(stateIndexes.size()); ++line) groups[stateIndexes[line]].push_back(line);
  std::vector<LineGroupStep> steps;
  steps.reserve(groups.size());
  for (auto& [stateIndex, lines] : groups) {
    const int place = static_cast<int>(steps.size());
    steps.push_back({stateIndex, std::move(lines), kFirstLineGroupToneSound + toneOrder[place % kLineGroupTones]});
  }
  return steps;
}

}  // namespace lumevard
