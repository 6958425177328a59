#pragma once
#include <array>

#include "engine/math.h"

namespace lumevard {

// The authoring tool's dot colours by colour code: element 0 an empty cell, then the five codes
// the closing drawing and the levels' pictures know.
inline constexpr int kAuthoringColorCodes = 5;
inline constexpr std::array<engine::Color, kAuthoringColorCodes + 1> kCircleIndexColors = {
    engine::Color::Hex(0x3a3f4b), engine::Color::Hex(0xe8505b), engine::Color::Hex(0xf9d56e),
    engine::Color::Hex(0x14b1ab), engine::Color::Hex(0x7c73e6), engine::Color::Hex(0xf3a953),
};

// The validity indicator: element 0 a level that passes, element 1 one that fails.
inline constexpr std::array<engine::Color, 2> kIndicatorColors = {engine::Color::Hex(0x3cc46b),
                                                                  engine::Color::Hex(0xe03c3c)};

}  // namespace lumevard
