/*
 * Sorts a shape's lines into groups, then reveals the groups one after another, each with a sound.
 * PlanLineGroups is a plain function of its input; the shuffle and the timing are in
 * RevealLineGroups.
 */
#include "board/closing_animation_plan.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <utility>

#include "board/start_layout.h"
#include "engine/time.h"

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

namespace {
constexpr float kLineGroupRate = 2.5f;  // per second: 0.4 s a group
}  // namespace

// Arguments are taken by value because the routine outlives the call across its frames.
engine::Routine RevealLineGroups(std::vector<int> stateIndexes, std::function<void(int line, float shown)> show,
                                 std::function<void(int sound)> play, engine::Curve easing) {
  std::array<int, kLineGroupTones> toneOrder{};
  std::iota(toneOrder.begin(), toneOrder.end(), 0);
  Shuffle(toneOrder);
  for (const LineGroupStep& group : PlanLineGroups(stateIndexes, toneOrder)) {
    play(group.toneSound);
    float t = 0;
    do {
      // Capping t at 1 makes the last call for a group show easing's end value before the next
      // group starts.
      t = std::min(1.f, t + kLineGroupRate * engine::Time::smoothDeltaTime);
      const float shown = easing.Evaluate(t);
      for (int line : group.lineIndexes) show(line, shown);
      co_await engine::NextFrame{};
    } while (t < 1);
  }
}

}  // namespace lumevard
