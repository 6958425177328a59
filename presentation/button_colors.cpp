/*
 * Chooses button colours without touching any button: a caller finds the tier with FindButtonTier,
 * then asks for the colour of an occasion. An empty result means the present colour stays, which
 * is different from returning the resting colour.
 */
#include "presentation/button_colors.h"

#include <string>

#include "engine/log.h"

namespace lumevard {

using Tier = ThemeContainer::ButtonEventColors;

std::optional<engine::Color> ThemedButtonColor(const Tier& tier, ButtonOccasion occasion) {
  switch (occasion) {
    case ButtonOccasion::POINTER_DOWN: return tier.pressed;
    // The click leaves the colour alone; the other occasions apart from the press, theme changes
    // included, give the active colour.
    case ButtonOccasion::POINTER_CLICK: return std::nullopt;
    default: return tier.active;
  }
}

engine::Color PhaseColor(const Tier& tier, ButtonPhase phase) {
  switch (phase) {
    case ButtonPhase::DEACTIVE: return tier.deactive;
    case ButtonPhase::DISABLED: return tier.disabled;
    default: return tier.active;
  }
}

std::optional<engine::Color> PhasedButtonColor(const Tier& tier, ButtonPhase phase, ButtonOccasion occasion) {
  const bool disabled = phase == ButtonPhase::DISABLED;
  switch (occasion) {
    case ButtonOccasion::POINTER_DOWN: return disabled ? tier.disabled : tier.pressed;
    // A click ends an active look even from DEACTIVE: the owner sets the next phase.
    case ButtonOccasion::POINTER_CLICK: return disabled ? tier.disabled : tier.active;
    // A theme change alone does not recolour a button with a phase; UPDATE_THEME falls to the
    // default and does.
    case ButtonOccasion::THEME_CHANGED: return std::nullopt;
    default: return PhaseColor(tier, phase);
  }
}

std::optional<engine::Color> SpecialCaseButtonColor(ButtonOccasion occasion) {
  switch (occasion) {
    case ButtonOccasion::CREATED:
    case ButtonOccasion::POINTER_UP: return engine::Color{};
    case ButtonOccasion::POINTER_DOWN: return kSpecialCasePressed;
    // Enabling, a click and both theme occasions leave the colour as it is.
    default: return std::nullopt;
  }
}

const Tier* FindButtonTier(const ThemeContainer::ThemePreset* preset, int buttonTier) {
  if (!preset) {
    engine::Log::Error("button: no theme preset to colour it with");
    return nullptr;
  }
  // The negative check has to come before the cast to size_t below, where -1 would turn into a
  // huge index. With three tiers, 0 to 2 pass. The pointer returned points into the preset, so it
  // is valid only as long as that vector is unchanged.
  if (buttonTier < 0 || buttonTier >= static_cast<int>(preset->buttonEventColors.size())) {
    engine::Log::Error("button: theme " + preset->themeId + " has no button tier " + std::to_string(buttonTier));
    return nullptr;
  }
  return &preset->buttonEventColors[static_cast<std::size_t>(buttonTier)];
}

}  // namespace lumevard
