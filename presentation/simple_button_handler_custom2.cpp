/*
 * Colours a button part from the current theme's preset. Awake and UpdateTheme both end in Colour,
 * which finds the button tier, then the colour for the current phase and occasion. Where either
 * lookup gives nothing, the old colour stays.
 */
#include "presentation/simple_button_handler_custom2.h"

#include "engine/object.h"
#include "presentation/theme_handler.h"

namespace lumevard {

template <class Tinted>
void PhasedPresetButton<Tinted>::Awake() {
  if (!tinted) tinted = GetComponent<Tinted>();
  Colour(ButtonOccasion::CREATED);
}

template <class Tinted>
void PhasedPresetButton<Tinted>::UpdateTheme(int themeIndex) {
  // A negative index is dropped before it is stored, so the earlier theme stays in force.
  if (themeIndex < 0) return;
  if (!tinted) tinted = GetComponent<Tinted>();
  currentThemeIndex = themeIndex;
  Colour(ButtonOccasion::UPDATE_THEME);
}

template <class Tinted>
void PhasedPresetButton<Tinted>::Colour(ButtonOccasion occasion) {
  if (!tinted || currentThemeIndex < 0) return;
  if (const auto* tier = FindButtonTier(ThemeHandler::PresetAt(currentThemeIndex), buttonTier))
    if (const auto color = PhasedButtonColor(*tier, buttonPhase, occasion)) tinted->color = *color;
}

// The member bodies are in this source file, so another renderer type needs its own instantiation
// here to link.
template class PhasedPresetButton<engine::SpriteRenderer>;
template class PhasedPresetButton<engine::TextMesh>;

}  // namespace lumevard
