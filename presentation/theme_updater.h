#pragma once
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "presentation/theme_tint.h"

namespace lumevard {

// Tints its object's sprite or text with an entry of the theme in use's colour pool and follows
// every theme change while it is enabled, at once or blending from the old theme's colour over
// half a second.
class ThemeUpdater : public engine::Behaviour {
 public:
  static constexpr float kBlendSpeed = 2;  // of the whole blend per second of scaled time

  RendererTypeForTheme rendererType = RendererTypeForTheme::SPRITE_RENDERER;
  int colorPoolIndex = 0;
  bool isLerpAnimation = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ThemeChanged();
  void TintWithCurrentTheme();
  engine::Routine Blend(int preIndex);

  int currentThemeIndex = -1;  // the preset whose colour was applied last
  engine::RoutineHandle blend;
  bool isEventAdded = false;
  engine::Event<>::Token themeChanged = 0;
};

}  // namespace lumevard
