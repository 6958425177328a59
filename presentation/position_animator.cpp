/*
 * Runs a move of animObj as a routine: Play ends the move in progress and starts Animate, which
 * drives a progress value from 0 to 1 and places the object through the easing curve. The end
 * points and the direction are handed to the routine as arguments, so changing those fields
 * affects the next play, while speed, curve and space are read at each step.
 */
#include "presentation/position_animator.h"

#include "engine/object.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace lumevard {

void PositionAnimator::OnEnable() {
  if (playOnEnable) Play(true);
}

void PositionAnimator::Play(bool _isforward) {
  isForward = _isforward;
  Stop();
  if (!animObj || !object().activeInHierarchy()) return;
  engine::Vector3 from = fromPos, to = toPos;
  // Both ends take the present z, so the snap to the start keeps it too.
  if (skipZaxis) from.z = to.z = Position().z;
  play = StartRoutine(Animate(from, to, isForward));
}

void PositionAnimator::Stop() {
  StopRoutine(play);
  play = {};
}

void PositionAnimator::SetPositionTo_From() {
  if (animObj) Place(fromPos);
}

void PositionAnimator::SetPositionTo_To() {
  if (animObj) Place(toPos);
}

engine::Vector3 PositionAnimator::Position() const { return isLocal ? animObj->localPosition : animObj->position(); }

void PositionAnimator::Place(engine::Vector3 at) const {
  if (isLocal) {
    animObj->localPosition = at;
  } else {
    animObj->SetPosition(at);
  }
}

engine::Routine PositionAnimator::Animate(engine::Vector3 from, engine::Vector3 to, bool forward) {
  Place(forward ? from : to);
  const float wait = forward ? delay : reverseDelay;
  if (wait > 0) co_await engine::WaitSeconds{wait};
  float t = 0;
  // t is tested before each step, so the step that reaches the end shows for one frame.
  while (t < 1) {
    // With animSpeed 2 and a smoothed frame time of 0.02 s, t grows by 0.04 a frame and the move
    // takes about half a second.
    t = engine::mathf::Clamp01(t + engine::Time::smoothDeltaTime * animSpeed);
    // A reverse play reads the same curve backwards: at t = 0.25 it evaluates 0.75.
    const float e = easing.Evaluate(forward ? t : 1 - t);
    engine::Vector3 p{Lerp(from.x, to.x, e), Lerp(from.y, to.y, e), Lerp(from.z, to.z, e)};
    if (skipZaxis) p.z = Position().z;
    Place(p);
    co_await engine::NextFrame{};
  }
  play = {};
  if (forward ? disableAfterForwardPlay : disableAfterReversePlay) animObj->object().SetActive(false);
}

}  // namespace lumevard
