#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/curve.h"
#include "engine/routine.h"

namespace lumevard {

// The shape's lines are drawn group by group, each group with one of five tones.
inline constexpr int kLineGroupTones = 5;
// Sound effect of tone 0; tone k plays this + k.
inline constexpr int kFirstLineGroupToneSound = 13;

struct LineGroupStep {
  int stateIndex = 0;
  std::vector<int> lineIndexes;  // into the level's lines, in their order
  int toneSound = 0;             // the sound effect the group plays
};

// The closing animation's groups for the lines' group numbers (stateIndex, in the order of the
// level's lines): one step per distinct number, ascending, any number allowed. The n-th step
// plays the tone toneOrder[n mod 5], toneOrder being a shuffle of 0..4.
std::vector<LineGroupStep> PlanLineGroups(const std::vector<int>& stateIndexes,
                                          const std::array<int, kLineGroupTones>& toneOrder);

// Reveals the lines group by group, 0.4 s a group, each with its tone from a fresh shuffle:
// `show` takes a line's index and how much of it shows (0 to 1, through `easing`), `play` a sound.
engine::Routine RevealLineGroups(std::vector<int> stateIndexes, std::function<void(int line, float shown)> show,
                                 std::function<void(int sound)> play, engine::Curve easing);

}  // namespace lumevard
