/*
 * Works out the carousel's motion without keeping any state: callers pass in the offsets, counts
 * and timers and store the results. While a finger drags, EvenedDragDelta and DragRowStep turn its
 * movement into a new offset; after the release CoastStep advances the row and ChooseCardToCentre
 * picks the card to stop on. CardWindowAround and CardScaleAt serve the layout.
 */
#include "screens/carousel_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/curve.h"

namespace lumevard {

// Near an end the window shifts instead of shrinking: card 8 of 9 gives [6, 11), moved back to [4,
// 9). With fewer than five cards it is cut to those that exist.
CardWindow CardWindowAround(int currentIndex, int cardCount) {
  CardWindow w{currentIndex - 2, currentIndex + 3};
  if (currentIndex - 2 < 0) {
    w = {0, 5};
  } else if (cardCount < w.to) {
    w.from += cardCount - w.to;
    w.to = cardCount;
    w.from = std::max(w.from, 0);
  }
  w.to = std::min(w.to, cardCount);
  return w;
}

// The resistance comes from the offset before this movement: at x = 0.5 a movement of 0.2 is
// divided by 2 and gives 0.6.
float DragRowStep(float x, float deltaX, float width) {
  const float moved = x + deltaX;
  if (moved >= -width && moved <= 0) return moved;
  if (moved < -width) return x + deltaX / (std::fabs(-width - x) * 2 + 1);
  return x + deltaX / (std::fabs(x) * 2 + 1);
}

// Frames before the completing one still return their own movement: with a buffer of 5, movements
// 1, 2, 3, 4, 5 come back as 1, 2, 3, 4, 3.
float EvenedDragDelta(float delta, int bufferFrames, int& framesCounted, float& sum) {
  if (framesCounted > bufferFrames) return delta;
  sum += delta;
  framesCounted += 1;
  if (framesCounted != bufferFrames) return delta;
  sum /= static_cast<float>(bufferFrames);
  return sum;
}

int FlickSign(float v) { return v >= 0 ? 1 : -1; }

CoastFrame CoastStep(CoastFrame from, float releaseDeltaX, float width, float frameTime) {
  const float maxStep = 4 * frameTime;
  const float towards = static_cast<float>(FlickSign(releaseDeltaX)) * maxStep;
  CoastFrame next;
  next.timer = std::clamp(from.timer + 6 * frameTime, 0.f, 1.f);
  // `maxStep` is both the target movement and the most it may change in a frame. At 0.02 s that is
  // 0.08, so 0.3 drops to 0.22, while 0.03 goes straight to 0.08.
  next.deltaX = std::fabs(towards - from.deltaX) <= maxStep ? towards
                                                            : from.deltaX + (towards > from.deltaX ? maxStep : -maxStep);
  next.x = std::clamp(from.x + next.deltaX, -width, 0.f);
  return next;
}

CentreChoice ChooseCardToCentre(float x, float width, const std::vector<float>& cardLocalX, int sign) {
  const int n = static_cast<int>(cardLocalX.size());
  CentreChoice choice;
  // Also keeps the division by `width` below from meeting zero.
  if (n == 0 || width == 0) return choice;
  const float p = std::fabs(x / width);
  const float ax = std::fabs(x);
  const auto distance = [&](int k) { return std::fabs(cardLocalX[static_cast<std::size_t>(k)]); };
  // With cards at 0, 2, 4, 6, 8 and x = -4.6 the search starts at card 2; card 3 is the first
  // beyond 4.6, but card 2 is nearer and wins. A tie goes to the right-hand card.
  if (sign == 0) {
    const int c = std::max(0, static_cast<int>(std::floor(p * static_cast<float>(n - 1))));
    choice.current = c;
    for (int k = c + 1; k <= c + 2 && k < n; ++k) {
      if (distance(k) <= ax) continue;
      choice.chosen = std::fabs(distance(k) - ax) > std::fabs(distance(k - 1) - ax) ? k - 1 : k;
      return choice;
    }
    return choice;
  }
  // In the same row this search starts at card 1 and takes card 3, the first beyond 4.6.
  if (sign < 0) {
    const int c = std::max(0, static_cast<int>(std::floor(p * static_cast<float>(n) - 1)));
    for (int k = c; k <= c + 2 && k < n; ++k)
      if (distance(k) > ax) return {-1, k};
    return choice;
  }
  // Searching downwards from card 2, the first card short of 4.6 is card 2 itself.
  const int c = std::max(0, static_cast<int>(std::ceil(p * static_cast<float>(n) - 1)));
  for (int k = std::min(c, n - 1); k >= std::max(c - 3, 0); --k)
    if (distance(k) < ax) return {-1, k};
  return choice;
}

// Both branches feed the easing 1 on the centre line and 0 at `scaleStartPosX`, which makes the
// two sides mirror each other.
float CardScaleAt(float cardX, float scaleStartPosX, float scaleCap, const engine::Curve& easing) {
  const float s = scaleStartPosX;
  const auto eased = [&](float t) { return std::clamp(easing.Evaluate(t), 0.f, 1.f); };
  if (-s <= cardX && cardX <= 0) return 1 + (scaleCap - 1) * eased(cardX / s + 1);
  if (0 <= cardX && cardX <= s) return 1 + (scaleCap - 1) * eased(1 - cardX / s);
  return 1;
}

}  // namespace lumevard
