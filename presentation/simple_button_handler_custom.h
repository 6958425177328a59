#pragma once
#include "engine/behaviour.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "presentation/button_colors.h"

namespace lumevard {

// Colours a button (its sprite or its text) from a preset it is given (`UpdateTheme`), such as the
// buttons of the game screen, which show the theme of the level being played. Colours nothing
// until it has a preset.
template <class Tinted>
class PresetButton : public engine::Behaviour {
 public:
  int buttonTier = 0;
  int currentThemeIndex = -1;

  void OnPointerDown() { Colour(ButtonOccasion::POINTER_DOWN); }
  void OnPointerUp() { Colour(ButtonOccasion::POINTER_UP); }
  void OnPointerClick() { Colour(ButtonOccasion::POINTER_CLICK); }
  // Recolours at once with preset `themeIndex`, shown or hidden; a negative index is ignored.
  void UpdateTheme(int themeIndex);

 protected:
  void Awake() override;
  void OnEnable() override { Colour(ButtonOccasion::ENABLED); }
  // The colour of one tier for a pointer event or state change; none keeps the current one.
  virtual std::optional<engine::Color> ColorFor(const ThemeContainer::ButtonEventColors& tier,
                                                ButtonOccasion occasion) const {
    return ThemedButtonColor(tier, occasion);
  }

 private:
  void Colour(ButtonOccasion occasion);

  Tinted* tinted = nullptr;
};

class SimpleButtonHandlerCustom final : public PresetButton<engine::SpriteRenderer> {};
class SimpleButtonHandlerForTextCustom final : public PresetButton<engine::TextMesh> {};

}  // namespace lumevard
