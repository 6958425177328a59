#pragma once
#include "engine/behaviour.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "presentation/button_colors.h"

namespace lumevard {

// A part of a composite button (the joker popup's rewarded-video row): coloured from a preset it
// is given and by the phase its owner sets, which also forwards its pointer events here.
template <class Tinted>
class PhasedPresetButton : public engine::Behaviour {
 public:
  int buttonTier = 0;
  int currentThemeIndex = -1;
  ButtonPhase buttonPhase = ButtonPhase::ACTIVE;

  void OnPointerDown() { Colour(ButtonOccasion::POINTER_DOWN); }
  void OnPointerUp() { Colour(ButtonOccasion::POINTER_UP); }
  void OnPointerClick() { Colour(ButtonOccasion::POINTER_CLICK); }
  // Recolours at once with preset `themeIndex` in the current phase; a negative index is ignored.
  void UpdateTheme(int themeIndex);

 protected:
  void Awake() override;
  void OnEnable() override { Colour(ButtonOccasion::ENABLED); }

 private:
  void Colour(ButtonOccasion occasion);

  Tinted* tinted = nullptr;
};

class SimpleButtonHandlerCustom2 final : public PhasedPresetButton<engine::SpriteRenderer> {};
class SimpleButtonHandlerForTextCustom2 final : public PhasedPresetButton<engine::TextMesh> {};

}  // namespace lumevard
