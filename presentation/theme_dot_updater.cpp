/*
 * Keeps one dot's picture and tint matched to the theme in use, drawing on each enable and again
 * whenever the handler announces a change, until it is disabled.
 */
#include "presentation/theme_dot_updater.h"

#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "presentation/theme_handler.h"

namespace lumevard {

void ThemeDotUpdater::OnEnable() {
  if (ThemeHandler* themes = ThemeHandler::Instance(); themes && !isEventAdded) {
    themeChanged = themes->OnThemeChanged.Subscribe([this] { DrawWithCurrentTheme(); });
    isEventAdded = true;
  }
  // Drawn on every enable, since a change announced while the object was disabled went unheard.
  DrawWithCurrentTheme();
}

void ThemeDotUpdater::OnDisable() {
  if (!isEventAdded) return;
  if (ThemeHandler* themes = ThemeHandler::Instance()) themes->OnThemeChanged.Unsubscribe(themeChanged);
  isEventAdded = false;
}

void ThemeDotUpdater::DrawWithCurrentTheme() {
  const ThemeHandler* themes = ThemeHandler::Instance();
  const ThemeContainer::ThemePreset* theme = themes ? themes->currentTheme : nullptr;
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  if (!theme || !renderer) return;
  const auto code = static_cast<std::size_t>(colorCode);
  // Both lists are checked before either write, so a code outside them leaves the old picture and
  // tint together.
  if (colorCode < 0 || code >= theme->circleSprites.size() || code >= theme->circleColors.size()) {
    engine::Log::Error("theme " + theme->themeId + " draws no dots of colour code " + std::to_string(colorCode));
    return;
  }
  renderer->sprite = theme->circleSprites[code];
  renderer->color = theme->circleColors[code];
}

}  // namespace lumevard
