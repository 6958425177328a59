#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets_path.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "platform/ad_network.h"
#include "platform/advertising_settings.h"

namespace lumevard {

// The game's one link to the advertisement network: it keeps an interstitial and a rewarded
// video loaded, shows them on request and stops the game's time while one covers the screen. A
// second wrapper destroys its own object.
//
// The network reports on its own thread; every report is handed to the main thread and served
// there in order. The time stops at an advert's opening (for an interstitial the caller stops it
// just before ShowInterstitial) and runs again at its closing, when the network refuses to show
// it, or when `closeTimeLimit` seconds of real time pass without a closing, so that the game never
// stays frozen behind a lost advert.
class GoogleMobileAdvertising : public engine::Behaviour {
 public:
  static GoogleMobileAdvertising* Instance() { return instance; }

  // The ids of this release and the network's behaviour; read before Start.
  platform::AdvertisingSettings settings = platform::ReadAdvertisingSettings(engine::AssetsFolder());
  // Real seconds an advert may keep the game's time stopped without reporting its closing.
  float closeTimeLimit = 90;
  // Seconds of scaled time between two looks at what is loaded.
  static constexpr float kReloadPoll = 5;
  float _timer = kReloadPoll;

  std::unique_ptr<platform::InterstitialAd> interstitial;

  // Raised on the main thread: a rewarded video was watched to its end (one joker, however much
  // the network says it gave), and an interstitial has closed.
  engine::Event<> onRewardEarned;
  engine::Event<> onInterstitialClosed;

  bool IsInerstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }
  // Asks the network to show the loaded interstitial; false, with a log line, when none is or the
  // network refuses it.
  bool ShowInterstitial();
  bool IsRewardLoaded() const;
  // The same for the rewarded video.
  bool ShowRewardBasedVideo();

  // The network's reports, on the main thread.
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(double amount, const std::string& type);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedOnAdCompleted();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  void Covered();
  void RestartTime();
  // Hands a report of the network's thread to the main thread, where it runs while this wrapper lives.
  std::function<void(std::function<void(GoogleMobileAdvertising&)>)> HandOver() const;

  static inline int refCount = 0;  // wrappers created while the instance lives
  static inline GoogleMobileAdvertising* instance = nullptr;
  bool coveringScreen_ = false;  // an advert was shown and has not reported closing
  double shownAt_ = 0;           // real time of the show
  bool rewardDue_ = false;       // the shown video has not earned its joker yet
  std::shared_ptr<GoogleMobileAdvertising*> self_ = std::make_shared<GoogleMobileAdvertising*>(this);
};

}  // namespace lumevard
