/*
 * Moves a set of flakes down each frame and swings them sideways about a fixed middle. AddFlake
 * draws each one's place, speed and phase once; Update then works from those values and one shared
 * sway clock.
 */
#include "presentation/snow_fall.h"

#include <cmath>

#include "engine/random.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace lumevard {
namespace {

constexpr float kSlowest = 0.35f, kFastest = 0.9f;  // units a second
constexpr float kSway = 0.15f;                      // units either side
constexpr float kSwaySpeed = 1.3f;                  // radians a second
constexpr float kTwoPi = 6.2831853f;

}  // namespace

// Keeps only a pointer and never drops it, so the transform must live as long as Update runs.
void SnowFall::AddFlake(engine::Transform& flake) {
  const float x = engine::Random::Range(-area.x * 0.5f, area.x * 0.5f);
  const float y = engine::Random::Range(-area.y * 0.5f, area.y * 0.5f);
  flakes.push_back({&flake, x, engine::Random::Range(kSlowest, kFastest), engine::Random::Range(0.f, kTwoPi)});
  flake.localPosition = {x, y, flake.localPosition.z};
}

void SnowFall::Update() {
  const float dt = engine::Time::deltaTime;
  // Sine repeats after a full turn, so wrapping moves no flake and keeps the float precise in a
  // long run.
  swayTime = std::fmod(swayTime + dt * kSwaySpeed, kTwoPi);
  const float top = area.y * 0.5f;
  for (Flake& flake : flakes) {
    engine::Vector3& at = flake.transform->localPosition;
    at.y -= flake.fallSpeed * dt;
    // Adding the whole height keeps the overshoot: with a height of 11, a flake at -5.6 goes to
    // 5.4.
    if (at.y < -top) at.y += area.y;
    at.x = flake.x + std::sin(swayTime + flake.swayPhase) * kSway;
  }
}

}  // namespace lumevard
