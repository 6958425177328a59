/*
 * Draws the game's random numbers from one generator, seeded by the system at first use and
 * restarted by InitState, so a draw anywhere shifts the numbers that follow.
 */
#include "engine/random.h"

namespace engine {

std::mt19937& Random::generator() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}

void Random::InitState(std::uint32_t seed) { generator().seed(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // The distribution includes its upper bound, hence the minus 1: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(generator());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // The largest draws round up to the divisor as floats, so u can be exactly 1.
  const float u = static_cast<float>(generator()() - std::mt19937::min()) /
                  static_cast<float>(std::mt19937::max() - std::mt19937::min());
  return min + (max - min) * u;
}

float Random::value() { return Range(0.f, 1.f); }

}  // namespace engine
