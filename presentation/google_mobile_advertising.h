#pragma once
#include <memory>

#include "engine/behaviour.h"

namespace lumevard {

// The network's interstitial as the wrapper sees it. The network answers on the main thread
// through the wrapper's handlers.
class Interstitial {
 public:
  virtual ~Interstitial() = default;
  virtual bool IsLoaded() const = 0;
  // Asks the network to cover the screen with it; false when the network refuses.
  virtual bool Show() = 0;
};

// The game's one link to the advertisement network. The game ships without a network, so no
// interstitial is ever loaded and asking to show one only leaves a log line. A second wrapper
// destroys its own object.
//
// The caller stops the game's time just before ShowInterstitial; the wrapper starts it again when
// the interstitial closes, when the network refuses to show it, or when `closeTimeLimit` seconds
// of real time pass without a closing, so the game never stays frozen behind a lost advertisement.
class GoogleMobileAdvertising : public engine::Behaviour {
 public:
  static GoogleMobileAdvertising* Instance() { return instance; }

  // The current interstitial, or none.
  std::unique_ptr<Interstitial> interstitial;
  // Real seconds an interstitial may keep the game's time stopped without reporting its closing.
  float closeTimeLimit = 90;

  bool IsInerstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }
  // Asks the network to show the loaded interstitial; false, with a log line, when none is or the
  // network refuses it.
  bool ShowInterstitial();
  // The network's report that the shown interstitial has closed.
  void HandleInterstitialClosed();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RestartTime();

  static inline int refCount = 0;  // wrappers created while the instance lives
  static inline GoogleMobileAdvertising* instance = nullptr;
  bool coveringScreen_ = false;  // an interstitial was shown and has not reported closing
  double shownAt_ = 0;           // real time of the show
};

}  // namespace lumevard
