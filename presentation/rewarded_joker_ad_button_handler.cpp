/*
 * Drives a row of button and text parts as one control: Update derives a shared phase from the
 * advertising service once a second, and GivePhase passes it on with the preset index. Pointer
 * events go to the parts only while the row is enabled; a click then also shows the video and
 * disables the row.
 */
#include "presentation/rewarded_joker_ad_button_handler.h"

#include "engine/time.h"
#include "presentation/game_analytics.h"
#include "presentation/google_mobile_advertising.h"
#include "presentation/settings_manager.h"
#include "presentation/sound_effect.h"

namespace lumevard {
namespace {

bool VideoLoaded() {
  const GoogleMobileAdvertising* ads = GoogleMobileAdvertising::Instance();
  return ads && ads->IsRewardLoaded();
}

}  // namespace

// The callable is generic because the two lists hold different part types. The pointers are
// dereferenced without a test, so the lists must hold no null entries.
template <class Each>
void RewardedJokerAdButtonHandler::ForEachPart(Each each) {
  for (SimpleButtonHandlerCustom2* part : buttons) each(*part);
  for (SimpleButtonHandlerForTextCustom2* part : textButtons) each(*part);
}

void RewardedJokerAdButtonHandler::UpdateTheme(int _themeIndex) {
  if (_themeIndex < 0) return;
  ForEachPart([_themeIndex](auto& part) { part.UpdateTheme(_themeIndex); });
  currentThemeIndex = _themeIndex;
}

void RewardedJokerAdButtonHandler::OnEnable() { GivePhase(); }

void RewardedJokerAdButtonHandler::GivePhase() {
  ForEachPart([this](auto& part) {
    // The phase is set first because UpdateTheme makes the part recolour.
    part.buttonPhase = buttonPhase;
    part.UpdateTheme(currentThemeIndex);
  });
}

void RewardedJokerAdButtonHandler::Update() {
  cooldown -= engine::Time::deltaTime;
  if (cooldown > 0) return;
  cooldown = 1;
  buttonPhase = VideoLoaded() ? ButtonPhase::ACTIVE : ButtonPhase::DISABLED;
  GivePhase();
}

void RewardedJokerAdButtonHandler::OnPointerDown() {
  if (buttonPhase == ButtonPhase::DISABLED) return GivePhase();
  ForEachPart([](auto& part) { part.OnPointerDown(); });
  if (settingsMan) settingsMan->PlaySFX(SoundEffect::BUTTON_CLICK);
}

void RewardedJokerAdButtonHandler::OnPointerUp() {
  if (buttonPhase == ButtonPhase::DISABLED) return GivePhase();
  ForEachPart([](auto& part) { part.OnPointerUp(); });
}

void RewardedJokerAdButtonHandler::OnPointerClick() {
  if (buttonPhase == ButtonPhase::DISABLED) return GivePhase();
  ForEachPart([](auto& part) { part.OnPointerClick(); });
  // The phase may be up to a second old, so the video is checked again at the click.
  if (!VideoLoaded()) return;
  // The row is disabled before the video is shown, so a second click is turned away until Update
  // finds a video loaded.
  buttonPhase = ButtonPhase::DISABLED;
  GivePhase();
  LogEvent("Ads", "Rewarded", "Popup Button");
  GoogleMobileAdvertising::Instance()->ShowRewardBasedVideo();
}

}  // namespace lumevard
