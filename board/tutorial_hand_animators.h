#pragma once
#include "engine/behaviour.h"
#include "engine/curve.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace lumevard {

// A tutorial's hand hint: the hand fades in and out while it moves (or grows) from one pose to
// the other, and starts over after a pause, for as long as it is shown. Each showing starts from
// the first pose, unseen, after `delay`. Runs on scaled time.
class TutorialHandAnimator : public engine::Behaviour {
 public:
  engine::Transform* animObj = nullptr;       // (scene) the hand that moves or grows
  engine::SpriteRenderer* handSR = nullptr;   // (scene) the hand's picture, whose alpha is animated
  float animSpeed = 2;                        // progress per second
  engine::Curve easing;                       // (scene) progress to the motion's blend
  engine::Curve fadeEasing;                   // (scene) progress to the alpha
  float delay = 0;                            // (scene) seconds before the first run
  float loopDelay = 0;                        // (scene) seconds between two runs

  void Play();
  void Stop();
  // end × value + (1 − value) × start.
  float Lerp(float start, float end, float value) const;

 protected:
  void OnEnable() override { Play(); }
  void OnDisable() override { Stop(); }
  // The first pose, all three coordinates.
  virtual void SetStartPose() = 0;
  // The pose at blend `e` between the two ends; z stays as it is.
  virtual void SetBlendedPose(float e) = 0;

 private:
  engine::Routine Animate();
  void SetAlpha(float alpha);

  engine::RoutineHandle running;
};

// Moves the hand across the board: a drag to copy.
class TutorialHandFadeAndPositionAnimator : public TutorialHandAnimator {
 public:
  engine::Vector3 fromPos;  // (scene) local positions
  engine::Vector3 toPos;

 protected:
  void SetStartPose() override;
  void SetBlendedPose(float e) override;
};

// Presses the hand down on one place: a tap to copy.
class TutorialHandFadeAndScaleAnimator : public TutorialHandAnimator {
 public:
  engine::Vector3 fromScale{1, 1, 1};  // (scene) local scales
  engine::Vector3 toScale{1, 1, 1};

 protected:
  void SetStartPose() override;
  void SetBlendedPose(float e) override;
};

}  // namespace lumevard
