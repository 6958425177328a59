#pragma once
#include "engine/behaviour.h"
#include "engine/curve.h"
#include "presentation/button_phase.h"

namespace engine {
class SpriteRenderer;
}

namespace lumevard {

class SettingsManager;

// The game screen's gift button: a rewarded video for a joker. It looks enabled only while a
// video is loaded (looked at once a second of scaled time), shows the video on a click and
// wiggles every 15 s to draw the eye. Coloured from the preset the game screen gives it.
class RewardedAdButtonHandler : public engine::Behaviour {
 public:
  static constexpr float kWiggleEvery = 15;

  // Set in the scene.
  SettingsManager* settingsMan = nullptr;  // for the click sound
  ButtonPhase buttonPhase = ButtonPhase::DISABLED;
  int buttonTier = 0;
  int currentThemeIndex = -1;  // none yet
  engine::Curve easing = engine::Curve::EaseInOut(0, 0, 1, 1);

  // Ignored when negative; else colours with that preset and starts the wiggles anew.
  void UpdateTheme(int _themeIndex);
  void OnPointerDown();
  void OnPointerUp();
  void OnPointerClick();
  // One wiggle, and the next one 15 s later.
  void PlayRotationAnim();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine Wiggle();
  void StopWiggle();
  void Recolour();
  void Colour(ButtonPhase phase);
  void ScheduleWiggles();

  engine::SpriteRenderer* sr = nullptr;
  float cooldown = 1;
  engine::RoutineHandle wiggle;
};

}  // namespace lumevard
