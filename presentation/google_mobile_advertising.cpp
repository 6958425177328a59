#include "presentation/google_mobile_advertising.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"

namespace lumevard {

void GoogleMobileAdvertising::Awake() {
  if (++refCount > 1) {
    object().Destroy();
    return;
  }
  instance = this;
}

void GoogleMobileAdvertising::OnDestroy() {
  if (instance != this) return;
  // A later game scene makes its own; a game left behind an open interstitial goes on.
  if (coveringScreen_) RestartTime();
  instance = nullptr;
  refCount = 0;
}

bool GoogleMobileAdvertising::ShowInterstitial() {
  if (!IsInerstitialLoaded()) {
    engine::Log::Info("Interstitial is not ready yet");
    return false;
  }
  if (!interstitial->Show()) {
    engine::Log::Warning("The interstitial could not be shown; the game goes on");
    RestartTime();
    return false;
  }
  coveringScreen_ = true;
  shownAt_ = engine::Time::unscaledTime;
  return true;
}

void GoogleMobileAdvertising::HandleInterstitialClosed() {
  engine::Log::Info("HandleInterstitialClosed event received");
  RestartTime();
}

// Real time: the game's own time stands still while the interstitial covers the screen.
void GoogleMobileAdvertising::Update() {
  if (!coveringScreen_ || engine::Time::unscaledTime - shownAt_ < closeTimeLimit) return;
  engine::Log::Warning("The interstitial did not report closing in time; the game goes on");
  RestartTime();
}

void GoogleMobileAdvertising::RestartTime() {
  coveringScreen_ = false;
  engine::Time::timeScale = 1;
}

}  // namespace lumevard
