/*
 * Ties the gift button's look, clicks and wiggle to one phase, which Update renews from the
 * advertising service and a click sets to DISABLED. Colours come from the preset and tier through
 * Colour, which does nothing until a preset index is known. The wiggle is a chain of delayed
 * calls: PlayRotationAnim queues its successor and then starts the routine, and disabling the
 * button breaks the chain.
 */
#include "presentation/rewarded_ad_button_handler.h"

#include <cmath>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/sprite_renderer.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "presentation/button_colors.h"
#include "presentation/game_analytics.h"
#include "presentation/google_mobile_advertising.h"
#include "presentation/settings_manager.h"
#include "presentation/sound_effect.h"
#include "presentation/theme_handler.h"

namespace lumevard {
namespace {

constexpr int kSwings = 11;          // the last one comes back to 0
constexpr float kSwingRate = 12;     // a swing takes a twelfth of a second
constexpr float kSmallestSwing = 10;  // degrees
constexpr float kLargestSwing = 25;

bool VideoLoaded() {
  const GoogleMobileAdvertising* ads = GoogleMobileAdvertising::Instance();
  return ads && ads->IsRewardLoaded();
}

// The angle `fraction` of the way from `from` to `to`, the shorter way round.
float TurnTowards(float from, float to, float fraction) {
  // fmod keeps the sign, so the difference lies between -360 and 360 before it is folded. From 350
  // to 10 it is -340, which becomes 20, and the turn goes forward through 360.
  float delta = std::fmod(to - from, 360.f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return from + delta * fraction;
}

}  // namespace

void RewardedAdButtonHandler::Awake() { sr = GetComponent<engine::SpriteRenderer>(); }

void RewardedAdButtonHandler::UpdateTheme(int _themeIndex) {
  if (_themeIndex < 0) return;
  currentThemeIndex = _themeIndex;
  Recolour();
  ScheduleWiggles();
}

void RewardedAdButtonHandler::OnEnable() {
  Recolour();
  ScheduleWiggles();
}

// The pending call is cancelled first, so a theme change restarts the wait instead of adding a
// second chain of wiggles.
void RewardedAdButtonHandler::ScheduleWiggles() {
  CancelInvoke(&RewardedAdButtonHandler::PlayRotationAnim);
  Invoke(&RewardedAdButtonHandler::PlayRotationAnim, kWiggleEvery);
}

void RewardedAdButtonHandler::OnDisable() {
  CancelInvoke(&RewardedAdButtonHandler::PlayRotationAnim);
  StopWiggle();
}

// The angle is put back to 0 because a routine stopped in the middle of a swing would leave the
// button tilted.
void RewardedAdButtonHandler::StopWiggle() {
  StopRoutine(wiggle);
  wiggle = {};
  transform().localRotation = 0;
}

void RewardedAdButtonHandler::Update() {
  cooldown -= engine::Time::deltaTime;
  if (cooldown > 0) return;
  cooldown = 1;
  buttonPhase = VideoLoaded() ? ButtonPhase::ACTIVE : ButtonPhase::DISABLED;
  // A wiggle already under way ends here when the video is no longer available.
  if (buttonPhase == ButtonPhase::DISABLED) StopWiggle();
  Recolour();
}

void RewardedAdButtonHandler::Colour(ButtonPhase phase) {
  if (!sr || currentThemeIndex < 0) return;
  const auto* tier = FindButtonTier(ThemeHandler::PresetAt(currentThemeIndex), buttonTier);
  if (!tier) return;
  sr->color = PhaseColor(*tier, phase);
}

void RewardedAdButtonHandler::Recolour() { Colour(buttonPhase); }

void RewardedAdButtonHandler::OnPointerDown() {
  if (buttonPhase == ButtonPhase::DISABLED) return Colour(ButtonPhase::DISABLED);
  // The pressed colour belongs to no phase, so it is taken from the tier directly; Recolour brings
  // the phase's colour back on release.
  if (sr && currentThemeIndex >= 0)
    if (const auto* tier = FindButtonTier(ThemeHandler::PresetAt(currentThemeIndex), buttonTier)) sr->color = tier->pressed;
  if (settingsMan) settingsMan->PlaySFX(SoundEffect::BUTTON_CLICK);
}

void RewardedAdButtonHandler::OnPointerUp() { Recolour(); }

void RewardedAdButtonHandler::OnPointerClick() {
  if (buttonPhase == ButtonPhase::DISABLED) return Colour(ButtonPhase::DISABLED);
  Colour(ButtonPhase::ACTIVE);
  // The phase can be up to a second old, so the service is asked again before anything is shown.
  if (!VideoLoaded()) return;
  // Further clicks are ignored from here until a check in Update finds a video loaded.
  buttonPhase = ButtonPhase::DISABLED;
  Colour(ButtonPhase::DISABLED);
  LogEvent("Ads", "Rewarded", "Gift Button");
  GoogleMobileAdvertising::Instance()->ShowRewardBasedVideo();
}

void RewardedAdButtonHandler::PlayRotationAnim() {
  // The next call is queued before this wiggle is tried, so the chain goes on even when Wiggle
  // returns at once for a disabled button.
  Invoke(&RewardedAdButtonHandler::PlayRotationAnim, kWiggleEvery);
  StopWiggle();
  if (object().activeInHierarchy()) wiggle = StartRoutine(Wiggle());
}

engine::Routine RewardedAdButtonHandler::Wiggle() {
  if (buttonPhase != ButtonPhase::ACTIVE) co_return;
  for (int swing = 0; swing < kSwings; ++swing) {
    float target = 0;
    // Swings 0 to 9 alternate, even ones to a positive angle and odd ones to a negative one; swing
    // 10 keeps the target 0 and so ends upright.
    if (swing < kSwings - 1) {
      const float amplitude = engine::Random::Range(kSmallestSwing, kLargestSwing);
      target = swing % 2 == 0 ? amplitude : -amplitude;
    }
    const float start = transform().localRotation;
    float p = 0;
    do {
      // At 60 frames a second p grows by 12/60 = 0.2 a frame, so a swing takes about five steps.
      p = engine::mathf::Clamp01(p + engine::Time::deltaTime * kSwingRate);
      // The curve's value is clamped, so a curve that overshoots cannot carry the button past the
      // target.
      transform().localRotation = TurnTowards(start, target, engine::mathf::Clamp01(easing.Evaluate(p)));
      co_await engine::NextFrame{};
    } while (p < 1);
    co_await engine::NextFrame{};
  }
}

}  // namespace lumevard
