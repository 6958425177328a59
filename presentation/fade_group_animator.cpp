#include "presentation/fade_group_animator.h"

#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "presentation/custom_input_manager.h"

namespace lumevard {

// A fade that never ends would hold the input off for good.
FadeGroupAnimator::FadeGroupAnimator(float speed) : speed(speed), usable(speed > 0) {
  if (!usable)
    engine::Log::Error("A fade group's speed must be above 0, not " + std::to_string(speed) +
                       "; its fades end at once");
}

void FadeGroupAnimator::Awake() {
  for (const engine::SpriteRenderer* sr : spriteRenderers) initialSrAlphas.push_back(sr ? sr->color.a : 0);
  for (const engine::TextMesh* tm : textMeshes) initialTmAlphas.push_back(tm ? tm->color.a : 0);
}

void FadeGroupAnimator::OnEnable() { Play(true); }

void FadeGroupAnimator::OnDisable() {
  // The engine stops the fade with the object; what the fade took is given back.
  fade = {};
  GiveInputBack();
  isPlaying = false;
}

void FadeGroupAnimator::Play(bool fadeIn) {
  isFadeIn = fadeIn;
  StopRoutine(fade);
  fade = {};
  if (!object().activeInHierarchy()) return;
  if (!usable) {
    SetAlphas(fadeIn ? 1 : 0);
    EndFade();
    return;
  }
  fade = StartRoutine(Fade());
}

void FadeGroupAnimator::SetAlphas(float fraction) {
  for (std::size_t i = 0; i < spriteRenderers.size(); ++i)
    if (spriteRenderers[i]) spriteRenderers[i]->color.a = initialSrAlphas[i] * fraction;
  for (std::size_t i = 0; i < textMeshes.size(); ++i)
    if (textMeshes[i]) textMeshes[i]->color.a = initialTmAlphas[i] * fraction;
}

void FadeGroupAnimator::GiveInputBack() {
  if (!tookInput) return;
  tookInput = false;
  if (CustomInputManager* input = CustomInputManager::Instance()) input->allowInput = true;
}

void FadeGroupAnimator::EndFade() {
  GiveInputBack();
  isPlaying = false;
  if (!isFadeIn && disableThisObj) object().SetActive(false);
}

engine::Routine FadeGroupAnimator::Fade() {
  isPlaying = true;
  if (disableInputDuringAnim) {
    if (CustomInputManager* input = CustomInputManager::Instance()) {
      input->allowInput = false;
      tookInput = true;
    }
  }
  if (isFadeIn) {
    SetAlphas(0);
    co_await engine::WaitSeconds{delay};  // taken even at 0: the first step comes a frame later
  } else if (reverseDelay > 0) {
    co_await engine::WaitSeconds{reverseDelay};
  }
  float t = 0;
  // t is tested before each step, so the step that reaches the end shows for one frame.
  while (t < 1) {
    t = engine::mathf::Clamp01(t + engine::Time::deltaTime * speed);
    SetAlphas(isFadeIn ? t : 1 - t);
    co_await engine::NextFrame{};
  }
  fade = {};
  EndFade();
}

void ShowFadingIn(engine::Object& object) {
  object.SetActive(true);
  if (auto* fade = object.GetComponent<FadeGroupAnimator>()) fade->Play(true);
}

void HideFadingOut(engine::Object& object) {
  auto* fade = object.GetComponent<FadeGroupAnimator>();
  if (fade && object.activeInHierarchy()) {
    fade->Play(false);
  } else {
    object.SetActive(false);
  }
}

}  // namespace lumevard
