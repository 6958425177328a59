#pragma once
#include <vector>

#include "engine/math.h"

namespace engine {

struct GradientColorKey {
  Color color;  // alpha ignored: alpha has keys of its own
  float time = 0;
  bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  bool operator==(const GradientAlphaKey&) const = default;
};

// Colour along 0..1 from colour keys and alpha keys, linear between keys, held beyond the first
// and the last. White and opaque without keys.
class Gradient {
 public:
  std::vector<GradientColorKey> colorKeys{{Color{}, 0.f}, {Color{}, 1.f}};
  std::vector<GradientAlphaKey> alphaKeys{{1.f, 0.f}, {1.f, 1.f}};

  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  Color Evaluate(float time) const;
  // The times of every key, sorted (where a drawn gradient must have a corner).
  std::vector<float> keyTimes() const;
  bool operator==(const Gradient&) const = default;
};

}  // namespace engine
