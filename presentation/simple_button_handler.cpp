/*
 * Colours a button's sprite or text from the current theme's tier. `Colour` does the work for
 * every occasion, and enabling subscribes it to theme changes until disabling ends that. A missing
 * tier leaves the colour as it was.
 */
#include "presentation/simple_button_handler.h"

#include "engine/object.h"
#include "presentation/theme_handler.h"

namespace lumevard {

template <class Tinted>
void ThemeFollowingButton<Tinted>::Awake() {
  tinted = GetComponent<Tinted>();
  Colour(ButtonOccasion::CREATED);
}

template <class Tinted>
void ThemeFollowingButton<Tinted>::OnEnable() {
  if (isSpecialCase) return;
  if (ThemeHandler* themes = ThemeHandler::Instance()) {
    themeChanged = themes->OnThemeChanged.Subscribe([this] { Colour(ButtonOccasion::THEME_CHANGED); });
    subscribed = true;
  }
  Colour(ButtonOccasion::ENABLED);
}

template <class Tinted>
void ThemeFollowingButton<Tinted>::OnDisable() {
  if (!subscribed) return;
  // The theme handler is looked up again instead of kept, as it may be gone by the time the button
  // is disabled.
  if (ThemeHandler* themes = ThemeHandler::Instance()) themes->OnThemeChanged.Unsubscribe(themeChanged);
  subscribed = false;
}

template <class Tinted>
void ThemeFollowingButton<Tinted>::Colour(ButtonOccasion occasion) {
  if (!tinted) return;
  std::optional<engine::Color> color;
  if (isSpecialCase) {
    color = SpecialCaseButtonColor(occasion);
  } else {
    const ThemeHandler* themes = ThemeHandler::Instance();
    if (const auto* tier = FindButtonTier(themes ? themes->currentTheme : nullptr, buttonTier))
      color = ThemedButtonColor(*tier, occasion);
  }
  if (color) tinted->color = *color;
}

template class ThemeFollowingButton<engine::SpriteRenderer>;
template class ThemeFollowingButton<engine::TextMesh>;

}  // namespace lumevard
