#pragma once
#include "engine/behaviour.h"
#include "engine/curve.h"
#include "engine/math.h"

namespace engine {
class Collider;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace lumevard {

// A small hint popup (a sprite with its text as its first child): shown by switching its object
// on, it fades in while it bobs between two places, closes itself `closeDelay` seconds later
// unless a fade is under way, and on StopAnim fades out and hides. Its touch area, a collider on
// its own object if it has one, is off while it fades out. Scaled time throughout.
class SwapMiniPopupAnimator : public engine::Behaviour {
 public:
  engine::Vector3 fromPos;  // the two ends of the bobbing, in the parent's space
  engine::Vector3 toPos;
  float speed = 1;       // bobbing progress per second: one way takes a second
  float speedAlpha = 2;  // fade progress per second
  float closeDelay = 5;  // seconds from showing to the self-close; 0 or less: never
  engine::Curve easing = engine::Curve::EaseInOut(0, 0, 1, 1);

  // Fades out and then hides; owners call it only while the popup is shown.
  void StopAnim();
  // A fade-in with bobbing, as showing the popup starts it.
  void PlayAnim();
  // The self-close: only when no fade is under way and the popup is still shown.
  void StopAnimWithDelay();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  engine::Routine Bobbing();
  void SetAlpha(float value);
  void SetTouchArea(bool on);

  engine::SpriteRenderer* sr = nullptr;
  engine::TextMesh* tm = nullptr;
  engine::RoutineHandle bobbing;
  bool isPlaying = false;
  bool fadeIN = false;
  bool playFadeAnim = false;
  float timer = 0;
  float alpha = 0;
};

}  // namespace lumevard
