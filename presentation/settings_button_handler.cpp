/*
 * Separates the choice of colour from its use: SettingsButtonColor decides from the tier, phase,
 * press type and occasion alone, and Colour looks up the tier and applies the answer to the
 * sprite. Pointer methods and theme changes both end in Colour. A click also flips a toggle's
 * phase and is then passed to the settings manager, which keeps the actual setting.
 */
#include "presentation/settings_button_handler.h"

#include <utility>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "presentation/theme_handler.h"

namespace lumevard {

using Tier = ThemeContainer::ButtonEventColors;

std::optional<engine::Color> SettingsButtonColor(const Tier* tier, bool social, ButtonPhase phase,
                                                 SettingsManager::ButtonPressType pressType, ButtonOccasion occasion) {
  const bool disabled = phase == ButtonPhase::DISABLED;
  const bool touch = occasion == ButtonOccasion::POINTER_DOWN || occasion == ButtonOccasion::POINTER_UP ||
                     occasion == ButtonOccasion::POINTER_CLICK;
  // This test comes before the split into sign-in and themed buttons, so it holds for both;
  // creation and theme changes still colour a disabled themed button.
  if (disabled && touch) return std::nullopt;
  if (social) {
    switch (occasion) {
      case ButtonOccasion::POINTER_DOWN: return kSpecialCasePressed;
      case ButtonOccasion::CREATED:
      case ButtonOccasion::POINTER_UP:
      case ButtonOccasion::POINTER_CLICK: return engine::Color{};
      // A theme change ends here, so a sign-in button keeps its colour.
      default: return std::nullopt;
    }
  }
  if (!tier) return std::nullopt;
  switch (occasion) {
    case ButtonOccasion::POINTER_DOWN: return tier->pressed;
    case ButtonOccasion::POINTER_CLICK:
      // A toggle shows the phase it has just flipped to, so one switched off takes the DEACTIVE
      // colour; a plain button goes to the active colour.
      return pressType == SettingsManager::ButtonPressType::TOGGLE ? PhaseColor(*tier, phase) : tier->active;
    default: return PhaseColor(*tier, phase);
  }
}

bool SettingsButtonHandler::IsSocial() const {
  return buttonType == SettingsButtonType::FACEBOOK || buttonType == SettingsButtonType::GOOGLE_PLUS;
}

void SettingsButtonHandler::Awake() {
  TakeSprite();
  Colour(ButtonOccasion::CREATED);
}

void SettingsButtonHandler::OnEnable() {
  if (IsSocial()) return;
  if (ThemeHandler* themes = ThemeHandler::Instance()) {
    themeChanged = themes->OnThemeChanged.Subscribe([this] { OnThemeChanged(); });
    subscribed = true;
  }
  // The theme may have changed while the button was disabled and not subscribed, so the colour is
  // brought up to date at once.
  OnThemeChanged();
}

void SettingsButtonHandler::OnDisable() {
  // The flag tells whether a token is held, since a button enabled without a theme handler never
  // subscribed.
  if (!subscribed) return;
  if (ThemeHandler* themes = ThemeHandler::Instance()) themes->OnThemeChanged.Unsubscribe(themeChanged);
  subscribed = false;
}

void SettingsButtonHandler::ButtonPressed() { Colour(ButtonOccasion::POINTER_DOWN); }

void SettingsButtonHandler::ButtonReleased() { Colour(ButtonOccasion::POINTER_UP); }

void SettingsButtonHandler::ButtonSelected() {
  if (buttonPhase == ButtonPhase::DISABLED) return;
  // The flip comes before Colour and the manager's call, so the click is coloured by the new
  // phase. The manager flips its own value instead of reading this one; the two agree because it
  // sets the phase from the stored value when it wakes.
  if (!IsSocial() && buttonPressType == ButtonPressType::TOGGLE)
    buttonPhase = buttonPhase == ButtonPhase::ACTIVE ? ButtonPhase::DEACTIVE : ButtonPhase::ACTIVE;
  Colour(ButtonOccasion::POINTER_CLICK);
  if (sm) {
    sm->ButtonClicked(this);
  } else {
    engine::Log::Error("Settings button " + object().name + " has no settings to act on");
  }
}

void SettingsButtonHandler::SetButtonPhase(ButtonPhase _phase) {
  if (IsSocial()) return;
  buttonPhase = _phase;
  // The sprite is fetched again here because the phase can be set before Awake has run.
  TakeSprite();
  OnThemeChanged();
}

void SettingsButtonHandler::OnThemeChanged() {
  if (!IsSocial()) Colour(ButtonOccasion::THEME_CHANGED);
}

void SettingsButtonHandler::ShowSprite(engine::SpritePtr sprite) {
  if (!sr) TakeSprite();
  if (sr) sr->sprite = std::move(sprite);
}

void SettingsButtonHandler::TakeSprite() {
  sr = GetComponent<engine::SpriteRenderer>();
  if (!sr) engine::Log::Error("Settings button " + object().name + " has no sprite to colour");
}

void SettingsButtonHandler::Colour(ButtonOccasion occasion) {
  if (!sr) return;
  const Tier* tier = nullptr;
  if (!IsSocial()) {
    const ThemeHandler* themes = ThemeHandler::Instance();
    // Without a theme handler or a matching tier the sprite keeps its present colour.
    tier = FindButtonTier(themes ? themes->currentTheme : nullptr, buttonTier);
  }
  if (auto color = SettingsButtonColor(tier, IsSocial(), buttonPhase, buttonPressType, occasion)) sr->color = *color;
}

}  // namespace lumevard
