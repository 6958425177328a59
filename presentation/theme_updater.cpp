/*
 * Keeps a widget's colour in step with ThemeHandler. Enabling subscribes and catches up on a theme
 * changed meanwhile; each later change tints at once or starts a blend, and disabling unsubscribes
 * and finishes a blend early.
 */
#include "presentation/theme_updater.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/time.h"
#include "presentation/theme_handler.h"

namespace lumevard {

void ThemeUpdater::OnEnable() {
  ThemeHandler* themes = ThemeHandler::Instance();
  if (!themes) return;
  themeChanged = themes->OnThemeChanged.Subscribe([this] { ThemeChanged(); });
  isEventAdded = true;
  // The index starts at -1, so a widget enabled for the first time is tinted as soon as the
  // handler has a theme.
  if (currentThemeIndex == themes->currentThemeIndex) return;
  currentThemeIndex = themes->currentThemeIndex;
  TintWithCurrentTheme();
}

void ThemeUpdater::OnDisable() {
  ThemeHandler* themes = ThemeHandler::Instance();
  if (!themes) return;
  if (isEventAdded) themes->OnThemeChanged.Unsubscribe(themeChanged);
  isEventAdded = false;
  // Hidden halfway through a blend: show the end of it when shown again.
  if (blend) {
    StopRoutine(blend);
    TintWithCurrentTheme();
  }
}

void ThemeUpdater::ThemeChanged() {
  // Kept before it is overwritten, as the blend needs the old theme's index.
  const int preIndex = currentThemeIndex;
  currentThemeIndex = ThemeHandler::Instance()->currentThemeIndex;
  if (isLerpAnimation) {
    // Two blends running together would overwrite each other's colour every frame.
    if (blend) StopRoutine(blend);
    blend = StartRoutine(Blend(preIndex));
  } else {
    TintWithCurrentTheme();
  }
}

void ThemeUpdater::TintWithCurrentTheme() {
  const ThemeHandler* themes = ThemeHandler::Instance();
  if (const auto color = PoolColor(themes ? themes->currentTheme : nullptr, colorPoolIndex))
    Tint(object(), rendererType, *color);
}

engine::Routine ThemeUpdater::Blend(int preIndex) {
  // From the colour of the theme applied before; a widget that never showed one starts from
  // the colour it has.
  const ThemeContainer::ThemePreset* previous = ThemeHandler::PresetAt(preIndex);
  const std::optional<engine::Color> from =
      previous ? PoolColor(previous, colorPoolIndex) : TintOf(object(), rendererType);
  float timer = 0;
  do {
    // A frame of 0.1 seconds adds 0.2, so five such frames complete the blend. The cap at 1 makes
    // the last tint exactly the target colour.
    timer = std::min(1.f, timer + kBlendSpeed * engine::Time::deltaTime);
    const ThemeHandler* themes = ThemeHandler::Instance();
    const auto to = PoolColor(themes ? themes->currentTheme : nullptr, colorPoolIndex);
    if (from && to) Tint(object(), rendererType, engine::mathf::Lerp(*from, *to, timer));
    co_await engine::NextFrame{};
  } while (timer < 1);
}

}  // namespace lumevard
