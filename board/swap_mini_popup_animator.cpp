/*
 * Fades and bobs a popup at once: a routine moves the transform while LateUpdate advances the
 * fade. Fade-in and fade-out share one timer, with fadeIN choosing the direction; playFadeAnim
 * lets LateUpdate run, and isPlaying holds off the delayed close. A finished fade-out deactivates
 * the object, and OnDisable then resets the state.
 */
#include "board/swap_mini_popup_animator.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "presentation/back_and_forth_animator.h"

namespace lumevard {

void SwapMiniPopupAnimator::OnEnable() {
  if (isPlaying) return;
  if (!sr) sr = GetComponent<engine::SpriteRenderer>();
  if (!tm && object().childCount() > 0) tm = object().child(0)->GetComponent<engine::TextMesh>();
  StopRoutine(bobbing);
  PlayAnim();
  if (closeDelay > 0) {
    // Restarting the countdown keeps a single close pending. closeDelay has to outlast the
    // fade-in, 1 / speedAlpha = 0.5 s by default, because the one call does nothing while
    // isPlaying is set.
    CancelInvoke(&SwapMiniPopupAnimator::StopAnimWithDelay);
    Invoke(&SwapMiniPopupAnimator::StopAnimWithDelay, closeDelay);
  }
}

void SwapMiniPopupAnimator::OnDisable() {
  StopRoutine(bobbing);
  bobbing = {};
  playFadeAnim = false;
  isPlaying = false;
  CancelInvoke(&SwapMiniPopupAnimator::StopAnimWithDelay);
}

void SwapMiniPopupAnimator::PlayAnim() {
  isPlaying = true;
  SetTouchArea(true);
  playFadeAnim = true;
  timer = 0;
  fadeIN = true;
  SetAlpha(0);
  bobbing = StartRoutine(Bobbing());
}

void SwapMiniPopupAnimator::StopAnim() {
  isPlaying = true;
  SetTouchArea(false);
  playFadeAnim = true;
  timer = 0;
  fadeIN = false;
  SetAlpha(1);
}

void SwapMiniPopupAnimator::StopAnimWithDelay() {
  if (!isPlaying && object().activeInHierarchy()) StopAnim();
}

engine::Routine SwapMiniPopupAnimator::Bobbing() {
  engine::Transform& placed = transform();
  placed.localPosition = fromPos;
  float t = 0;
  while (true) {
    t += engine::Time::smoothDeltaTime * speed;
    const float e = engine::mathf::Clamp01(easing.Evaluate(BackAndForth(t)));
    // Only x and y are blended; z keeps the value taken from fromPos, and toPos.z is not read.
    placed.localPosition = {fromPos.x + (toPos.x - fromPos.x) * e, fromPos.y + (toPos.y - fromPos.y) * e,
                            placed.localPosition.z};
    co_await engine::NextFrame{};
  }
}

// After the frame's other updates, so that what the hint's texts were tinted with meanwhile is faded too.
void SwapMiniPopupAnimator::LateUpdate() {
  if (!playFadeAnim) return;
  // The clamp lands timer on exactly 1, which the end test below relies on: at speedAlpha 2 a 0.02
  // s frame adds 0.04, so a fade takes about 25 frames.
  timer = std::clamp(timer + engine::Time::deltaTime * speedAlpha, 0.f, 1.f);
  SetAlpha(fadeIN ? timer : 1 - timer);
  if (timer < 1) return;
  playFadeAnim = false;
  isPlaying = false;
  if (!fadeIN) object().SetActive(false);
}

void SwapMiniPopupAnimator::SetAlpha(float value) {
  alpha = value;
  if (sr) sr->color.a = value;
  if (tm) tm->color.a = value;
}

void SwapMiniPopupAnimator::SetTouchArea(bool on) {
  if (auto* area = GetComponent<engine::Collider>()) area->SetEnabled(on);
}

}  // namespace lumevard
