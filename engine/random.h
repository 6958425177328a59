#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one shared generator of the game; seed it in tests for repeatable runs.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  // An integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // A float in [min, max].
  static float Range(float min, float max);
  // A float in [0, 1].
  static float value();
  static std::mt19937& generator();
};

}  // namespace engine
