#pragma once
#include <vector>

#include "engine/behaviour.h"
#include "presentation/button_phase.h"
#include "presentation/simple_button_handler_custom2.h"

namespace lumevard {

class SettingsManager;

// The joker popup's rewarded-video row: its parts look enabled only while a video is loaded
// (looked at once a second of scaled time), and a click shows the video. It gives its phase and
// the preset the game screen gives it to its parts, and forwards its pointer events to them.
class RewardedJokerAdButtonHandler : public engine::Behaviour {
 public:
  // Set in the scene.
  SettingsManager* settingsMan = nullptr;  // for the click sound
  ButtonPhase buttonPhase = ButtonPhase::DISABLED;
  int buttonTier = 0;
  int currentThemeIndex = -1;  // none yet
  std::vector<SimpleButtonHandlerCustom2*> buttons;
  std::vector<SimpleButtonHandlerForTextCustom2*> textButtons;

  // Ignored when negative; else every part takes that preset.
  void UpdateTheme(int _themeIndex);
  void OnPointerDown();
  void OnPointerUp();
  void OnPointerClick();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // Gives every part the row's phase and has it recolour.
  void GivePhase();
  template <class Each>
  void ForEachPart(Each each);

  float cooldown = 1;
};

}  // namespace lumevard
