/*
 * Samples colour and alpha as two separate tracks through one template and joins the results. Each
 * call scans its keys from end to end, so they need no sorting after an edit.
 */
#include "engine/gradient.h"

#include <algorithm>

namespace engine {
namespace {

// These overloads let Sample blend either value type under one name.
float Lerp(float a, float b, float t) { return mathf::Lerp(a, b, t); }
Color Lerp(Color a, Color b, float t) { return mathf::Lerp(a, b, t); }

template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
  if (keys.empty()) return fallback;
  // Keys may come in any order.
  const Key* before = nullptr;
  const Key* after = nullptr;
  for (const Key& k : keys) {
    // On equal times the last listed key wins here and the first listed wins below. Two keys at
    // 0.5 thus make a hard step: the first is approached from before, the second holds at 0.5
    // itself.
    if (k.time <= t && (!before || k.time >= before->time)) before = &k;
    if (k.time >= t && (!after || k.time < after->time)) after = &k;
  }
  if (!before) return get(*after);
  // Covers t beyond the last key and t exactly on a key, which also keeps the divisor below above
  // zero.
  if (!after || after->time <= before->time) return get(*before);
  const float f = (t - before->time) / (after->time - before->time);
  return Lerp(get(*before), get(*after), f);
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  colorKeys = std::move(colors);
  alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float time) const {
  const Color c = Sample(colorKeys, time, Color{}, [](const GradientColorKey& k) { return k.color; });
  const float a = Sample(alphaKeys, time, 1.f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {c.r, c.g, c.b, a};
}

std::vector<float> Gradient::keyTimes() const {
  std::vector<float> times;
  for (const auto& k : colorKeys) times.push_back(k.time);
  for (const auto& k : alphaKeys) times.push_back(k.time);
  // Sorting comes first because unique drops only equal neighbours.
  std::sort(times.begin(), times.end());
  times.erase(std::unique(times.begin(), times.end()), times.end());
  return times;
}

}  // namespace engine
