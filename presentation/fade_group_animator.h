#pragma once
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class Object;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace lumevard {

// Fades a group of sprites and texts in or out, relative to the alphas they were built with. It
// fades in by itself each time its object is enabled; a fade-out can hide its object at the end.
// Runs on scaled time, so it stands still while an advertisement is open.
class FadeGroupAnimator : public engine::Behaviour {
 public:
  // A speed of 0 or less is refused here, as the scene is built: its fades end at once.
  explicit FadeGroupAnimator(float speed);

  std::vector<engine::SpriteRenderer*> spriteRenderers;
  std::vector<engine::TextMesh*> textMeshes;
  const float speed;       // progress per second
  float delay = 0;         // seconds before a fade-in starts
  float reverseDelay = 0;  // seconds before a fade-out starts
  bool disableThisObj = true;  // a finished fade-out deactivates this object
  bool disableInputDuringAnim = false;
  bool isPlaying = false;  // from a fade's start until its last step has been shown

  // Restarts from the new direction's start: a fade-in from alpha 0, a fade-out from the built
  // alphas. Nothing starts on an inactive object.
  void Play(bool fadeIn);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Fade();
  void SetAlphas(float fraction);
  void EndFade();
  void GiveInputBack();

  bool isFadeIn = false;
  const bool usable;       // false when the group cannot fade: each fade ends at once
  bool tookInput = false;  // this fade holds the touch dispatcher's input switch off
  engine::RoutineHandle fade;
  std::vector<float> initialSrAlphas;
  std::vector<float> initialTmAlphas;
};

// Shows `object` fading in from nothing with its FadeGroupAnimator, if it has one. Its pieces take
// their theme colours as they are shown, after the fade has begun, so the fade begins again once
// they have.
void ShowFadingIn(engine::Object& object);
// Fades `object` out and hides it at the end; one that is not on the screen, or has no fade, just goes.
void HideFadingOut(engine::Object& object);

}  // namespace lumevard
