#pragma once
#include "engine/behaviour.h"
#include "engine/event.h"

namespace lumevard {

// Draws its object's sprite as the theme in use draws the dots of one colour code (its picture
// and its colour), and follows every theme change while it is enabled.
class ThemeDotUpdater : public engine::Behaviour {
 public:
  int colorCode = 1;  // 0 is an empty cell

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void DrawWithCurrentTheme();

  bool isEventAdded = false;
  engine::Event<>::Token themeChanged = 0;
};

}  // namespace lumevard
