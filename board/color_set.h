#pragma once
#include <vector>

#include "engine/math.h"

namespace lumevard {

// A list of colours the game screen carries in its scene settings.
struct ColorSet {
  std::vector<engine::Color> colors;
};

}  // namespace lumevard
