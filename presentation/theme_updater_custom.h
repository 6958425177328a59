#pragma once
#include "engine/behaviour.h"
#include "presentation/theme_tint.h"

namespace lumevard {

// Tints its object's sprite or text with an entry of the colour pool of a preset it is given
// (`UpdateTheme`), such as the game screen's panels, which show the theme of the level being
// played. It does not follow theme changes.
class ThemeUpdaterCustom : public engine::Behaviour {
 public:
  RendererTypeForTheme rendererType = RendererTypeForTheme::SPRITE_RENDERER;
  int colorPoolIndex = 0;
  int currentThemeIndex = -1;  // none given yet

  // Tints at once with preset `themeIndex`, shown or hidden; a negative index is ignored.
  void UpdateTheme(int themeIndex);

 protected:
  void OnEnable() override { TintWithGivenTheme(); }

 private:
  void TintWithGivenTheme();
};

}  // namespace lumevard
