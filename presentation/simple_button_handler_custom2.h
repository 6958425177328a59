#pragma once
#include "presentation/simple_button_handler_custom.h"

namespace lumevard {

// A part of a composite button (the joker popup's rewarded-video row): coloured from a preset it
// is given and by the phase its owner sets, which also forwards its pointer events here.
template <class Tinted>
class PhasedPresetButton : public PresetButton<Tinted> {
 public:
  ButtonPhase buttonPhase = ButtonPhase::ACTIVE;

 protected:
  std::optional<engine::Color> ColorFor(const ThemeContainer::ButtonEventColors& tier,
                                        ButtonOccasion occasion) const override {
    return PhasedButtonColor(tier, buttonPhase, occasion);
  }
};

class SimpleButtonHandlerCustom2 final : public PhasedPresetButton<engine::SpriteRenderer> {};
class SimpleButtonHandlerForTextCustom2 final : public PhasedPresetButton<engine::TextMesh> {};

}  // namespace lumevard
