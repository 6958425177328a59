#pragma once
#include <optional>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/sprite.h"
#include "presentation/button_colors.h"
#include "presentation/button_phase.h"
#include "presentation/settings_manager.h"
#include "presentation/theme_container.h"

namespace engine {
class SpriteRenderer;
}

namespace lumevard {

// The colour a settings button takes on an occasion, or none when it keeps the colour it has.
// `phase` is the phase after the occasion (a toggle flips on its click). A themed settings button
// rests in its phase's colour and is pressed in the tier's `pressed`; the sign-in buttons are
// white, grey while held. A DISABLED button keeps its colour on every touch.
std::optional<engine::Color> SettingsButtonColor(const ThemeContainer::ButtonEventColors* tier, bool social,
                                                 ButtonPhase phase, SettingsManager::ButtonPressType pressType,
                                                 ButtonOccasion occasion);

// A button of the settings screen: colours itself by its phase from the theme in use (the two
// sign-in buttons ignore themes) and hands every click to the SettingsManager, which acts by the
// button's type. Its first three methods are bound to the button's CustomButtonEvent.
class SettingsButtonHandler : public engine::Behaviour {
 public:
  using SettingsButtonType = SettingsManager::SettingsButtonType;
  using ButtonPressType = SettingsManager::ButtonPressType;

  // Set by the SettingsManager for every listed button; in the scene for the others.
  SettingsManager* sm = nullptr;
  // Set in the scene.
  SettingsButtonType buttonType = SettingsButtonType::RATE;
  ButtonPhase buttonPhase = ButtonPhase::ACTIVE;  // for the music and sound toggles ACTIVE is on
  ButtonPressType buttonPressType = ButtonPressType::BUTTON;
  int buttonTier = 0;

  void ButtonPressed();
  void ButtonReleased();
  void ButtonSelected();
  void SetButtonPhase(ButtonPhase _phase);
  void OnThemeChanged();

  // The sign-in buttons, which ignore themes.
  bool IsSocial() const;
  // Shows `sprite` on the button's own sprite renderer, taken first when the button's object
  // has never been shown (the radios and the rate button show their state so).
  void ShowSprite(engine::SpritePtr sprite);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TakeSprite();
  void Colour(ButtonOccasion occasion);

  engine::SpriteRenderer* sr = nullptr;
  bool subscribed = false;
  engine::Event<>::Token themeChanged = 0;
};

}  // namespace lumevard
