#pragma once
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "presentation/button_colors.h"

namespace lumevard {

// Colours a button (its sprite or its text) from the theme in use and follows every theme change
// while it is enabled: the tier's `active` colour at rest, `pressed` while held. Its pointer
// methods are bound to the button's CustomButtonEvent.
template <class Tinted>
class ThemeFollowingButton : public engine::Behaviour {
 public:
  int buttonTier = 0;
  // A plain white button that ignores themes, grey while held.
  bool isSpecialCase = false;

  void OnPointerDown() { Colour(ButtonOccasion::POINTER_DOWN); }
  void OnPointerUp() { Colour(ButtonOccasion::POINTER_UP); }
  void OnPointerClick() { Colour(ButtonOccasion::POINTER_CLICK); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Colour(ButtonOccasion occasion);

  Tinted* tinted = nullptr;
  bool subscribed = false;
  engine::Event<>::Token themeChanged = 0;
};

class SimpleButtonHandler final : public ThemeFollowingButton<engine::SpriteRenderer> {};
class SimpleButtonHandlerForText final : public ThemeFollowingButton<engine::TextMesh> {};

}  // namespace lumevard
