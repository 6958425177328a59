#include "presentation/google_mobile_advertising.h"

#include "engine/log.h"
#include "engine/object.h"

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
  // A later game scene makes its own.
  instance = nullptr;
  refCount = 0;
}

bool GoogleMobileAdvertising::ShowInterstitial() {
  if (!IsInerstitialLoaded()) {
    engine::Log::Info("Interstitial is not ready yet");
    return false;
  }
  return true;
}

}  // namespace lumevard
