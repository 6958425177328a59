/*
 * Loops a hand hint through one routine: the base class advances t and sets the alpha, while the
 * subclasses turn the eased value into a position or a scale. Enabling starts the loop and
 * disabling stops it.
 */
#include "board/tutorial_hand_animators.h"

#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/time.h"

namespace lumevard {

void TutorialHandAnimator::Play() {
  // An earlier routine ends first, so that two loops don't write to the same hand.
  Stop();
  if (object().activeInHierarchy()) running = StartRoutine(Animate());
}

void TutorialHandAnimator::Stop() {
  if (running) StopRoutine(running);
  running = {};
}

float TutorialHandAnimator::Lerp(float start, float end, float value) const { return end * value + (1 - value) * start; }

void TutorialHandAnimator::SetAlpha(float alpha) {
  if (handSR) handSR->color.a = alpha;
}

engine::Routine TutorialHandAnimator::Animate() {
  if (!animObj) co_return;
  SetStartPose();
  SetAlpha(0);
  if (delay > 0) co_await engine::WaitSeconds{delay};
  float t = 0;
  for (;;) {
    t = engine::mathf::Clamp01(t + engine::Time::smoothDeltaTime * animSpeed);
    SetBlendedPose(easing.Evaluate(t));
    SetAlpha(engine::mathf::Clamp01(fadeEasing.Evaluate(t)));
    co_await engine::NextFrame{};
    // Tested after the yield, so the pose at t = 1 is held for a frame and then through loopDelay;
    // later runs skip the initial delay.
    if (t >= 1) {
      if (loopDelay > 0) co_await engine::WaitSeconds{loopDelay};
      t = 0;
    }
  }
}

void TutorialHandFadeAndPositionAnimator::SetStartPose() { animObj->localPosition = fromPos; }

void TutorialHandFadeAndPositionAnimator::SetBlendedPose(float e) {
  engine::Vector3& at = animObj->localPosition;
  at = {Lerp(fromPos.x, toPos.x, e), Lerp(fromPos.y, toPos.y, e), at.z};
}

void TutorialHandFadeAndScaleAnimator::SetStartPose() { animObj->localScale = fromScale; }

void TutorialHandFadeAndScaleAnimator::SetBlendedPose(float e) {
  engine::Vector3& scale = animObj->localScale;
  scale = {Lerp(fromScale.x, toScale.x, e), Lerp(fromScale.y, toScale.y, e), scale.z};
}

}  // namespace lumevard
