#pragma once
#include <array>

#include "engine/math.h"

namespace lumevard {

// The authoring tool's dot colours by colour code: element 0 an empty cell, then the nine codes
// a level may hold.
inline constexpr int kAuthoringColorCodes = 9;
inline constexpr std::array<engine::Color, kAuthoringColorCodes + 1> kCircleIndexColors = {
    engine::Color::Hex(0x3a3f4b), engine::Color::Hex(0xe8505b), engine::Color::Hex(0xf9d56e),
    engine::Color::Hex(0x14b1ab), engine::Color::Hex(0x7c73e6), engine::Color::Hex(0xf3a953),
    engine::Color::Hex(0x8fd16a), engine::Color::Hex(0xe86ed0), engine::Color::Hex(0x5fa8f0),
    engine::Color::Hex(0xc9c9c9),
};

// The validity indicator: element 0 a level that passes, element 1 one that fails.
inline constexpr std::array<engine::Color, 2> kIndicatorColors = {engine::Color::Hex(0x3cc46b),
                                                                  engine::Color::Hex(0xe03c3c)};

}  // namespace lumevard
