#pragma once
#include "engine/behaviour.h"

namespace lumevard {

// The game's one link to the advertisement network. The game ships without a network, so no
// interstitial is ever loaded and asking to show one only leaves a log line. A second wrapper
// destroys its own object.
class GoogleMobileAdvertising : public engine::Behaviour {
 public:
  static GoogleMobileAdvertising* Instance() { return instance; }

  // Whether the network reports a loaded interstitial.
  bool interstitialLoaded = false;

  bool IsInerstitialLoaded() const { return interstitialLoaded; }
  // Asks the network to show the loaded interstitial; false, with a log line, when none is.
  bool ShowInterstitial();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline int refCount = 0;  // wrappers created while the instance lives
  static inline GoogleMobileAdvertising* instance = nullptr;
};

}  // namespace lumevard
