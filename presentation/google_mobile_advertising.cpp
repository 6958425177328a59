/*
 * Requests an interstitial and a rewarded video, shows them when asked, and stops the game's time
 * while one is open. Network callbacks go through HandOver to the main thread and end in the
 * Handle methods. Start registers the rewarded video's handlers and makes the first requests;
 * Update asks again for an advert that is neither loaded nor loading. A successful show marks the
 * screen as covered until RestartTime, which the close events and the time limit both reach.
 */
#include "presentation/google_mobile_advertising.h"

#include <sstream>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/object.h"
#include "engine/time.h"

namespace lumevard {

void GoogleMobileAdvertising::Awake() {
  if (++refCount > 1) {
    // The duplicate never becomes the instance, so its OnDestroy returns early and leaves the
    // first one's adverts, handlers and count alone.
    object().Destroy();
    return;
  }
  instance = this;
}

void GoogleMobileAdvertising::OnDestroy() {
  if (instance != this) return;
  // A later game scene makes its own; a game left behind an open advert goes on.
  if (coveringScreen_) RestartTime();
  if (interstitial) interstitial->Destroy();
  platform::AdNetwork::Instance().SetRewardedVideoEvents({});
  instance = nullptr;
  refCount = 0;
}

std::function<void(std::function<void(GoogleMobileAdvertising&)>)> GoogleMobileAdvertising::HandOver() const {
  // The callbacks hold only a weak pointer, locked when the posted work runs rather than when it
  // is posted. Work still queued when self_ is released is dropped instead of reaching a dead
  // component.
  return [alive = std::weak_ptr<GoogleMobileAdvertising*>(self_)](std::function<void(GoogleMobileAdvertising&)> work) {
    engine::MainThread::Post([alive, work = std::move(work)] {
      if (const auto self = alive.lock()) work(**self);
    });
  };
}

void GoogleMobileAdvertising::Start() {
  platform::AdNetwork& network = platform::AdNetwork::Instance();
  network.Configure(settings.network);
  network.Initialize(settings.applicationId);
  const auto post = HandOver();
  // The handlers are in place before the first video is requested below, so its result cannot
  // arrive unheard.
  network.SetRewardedVideoEvents({
      [post] { post([](GoogleMobileAdvertising& ads) { ads.HandleRewardBasedVideoLoaded(); }); },
      [post](const std::string& message) {
        // The message is captured by value, since the posted work can run after the callback's
        // reference has ended.
        post([message](GoogleMobileAdvertising& ads) { ads.HandleRewardBasedVideoFailedToLoad(message); });
      },
      [post] { post([](GoogleMobileAdvertising& ads) { ads.HandleRewardBasedVideoOpened(); }); },
      [post] { post([](GoogleMobileAdvertising& ads) { ads.HandleRewardBasedVideoStarted(); }); },
      [post](double amount, const std::string& type) {
        post([amount, type](GoogleMobileAdvertising& ads) { ads.HandleRewardBasedVideoRewarded(amount, type); });
      },
      [post] { post([](GoogleMobileAdvertising& ads) { ads.HandleRewardBasedVideoClosed(); }); },
      [post] { post([](GoogleMobileAdvertising& ads) { ads.HandleRewardBasedOnAdCompleted(); }); },
  });
  RequestInterstitial();
  RequestRewardBasedVideo();
}

void GoogleMobileAdvertising::RequestInterstitial() {
  engine::Log::Info("ANDORID INTERSTITIAL");
  // The old interstitial is destroyed before its pointer is replaced. The new one gets its events
  // before Load, so an early result is heard too.
  if (interstitial) interstitial->Destroy();
  interstitial = platform::AdNetwork::Instance().CreateInterstitial(settings.interstitialUnitId);
  const auto post = HandOver();
  interstitial->SetEvents({
      [post] { post([](GoogleMobileAdvertising& ads) { ads.HandleInterstitialLoaded(); }); },
      [post](const std::string& message) {
        post([message](GoogleMobileAdvertising& ads) { ads.HandleInterstitialFailedToLoad(message); });
      },
      [post] { post([](GoogleMobileAdvertising& ads) { ads.HandleInterstitialOpened(); }); },
      [post] { post([](GoogleMobileAdvertising& ads) { ads.HandleInterstitialClosed(); }); },
  });
  interstitial->Load();
}

void GoogleMobileAdvertising::RequestRewardBasedVideo() {
  engine::Log::Info("ANDORID REWARDED");
  platform::AdNetwork::Instance().LoadRewardedVideo(settings.rewardedVideoUnitId);
}

// A load still under way is left to finish: started again, a slow one would never end.
void GoogleMobileAdvertising::Update() {
  // Scaled time, so the poll stands still while an open advert holds the time scale at 0.
  _timer -= engine::Time::deltaTime;
  if (_timer < 0) {
    // This poll is also the retry after a failed load, as the failure handlers only log. Loaded or
    // loading adverts are left alone.
    if (!IsInerstitialLoaded() && !(interstitial && interstitial->IsLoading())) RequestInterstitial();
    const platform::AdNetwork& network = platform::AdNetwork::Instance();
    if (!network.IsRewardedVideoLoaded() && !network.IsRewardedVideoLoading()) RequestRewardBasedVideo();
    _timer = kReloadPoll;
  }
  // Real time: the game's own time stands still while an advert covers the screen.
  if (coveringScreen_ && engine::Time::unscaledTime - shownAt_ >= closeTimeLimit) {
    engine::Log::Warning("The advert did not report closing in time; the game goes on");
    // Only the clock and the cover mark are reset. rewardDue_ stays set, so a reward reported
    // late, but before the close, still counts.
    RestartTime();
  }
}

bool GoogleMobileAdvertising::ShowInterstitial() {
  if (!IsInerstitialLoaded()) {
    engine::Log::Info("Interstitial is not ready yet");
    return false;
  }
  // A refused show puts the time scale back to 1 and returns false, which tells the caller that no
  // advert covers the screen.
  if (!interstitial->Show()) {
    engine::Log::Warning("The interstitial could not be shown; the game goes on");
    RestartTime();
    return false;
  }
  Covered();
  return true;
}

bool GoogleMobileAdvertising::IsRewardLoaded() const { return platform::AdNetwork::Instance().IsRewardedVideoLoaded(); }

bool GoogleMobileAdvertising::ShowRewardBasedVideo() {
  if (!IsRewardLoaded()) {
    engine::Log::Info("Reward based video ad is not ready yet");
    return false;
  }
  if (!platform::AdNetwork::Instance().ShowRewardedVideo()) {
    engine::Log::Warning("The rewarded video could not be shown; the game goes on");
    RestartTime();
    return false;
  }
  // Armed only once the show has succeeded, so a refused video can earn nothing.
  rewardDue_ = true;
  Covered();
  return true;
}

void GoogleMobileAdvertising::Covered() {
  // Marked at the show rather than at the opened event, so the time limit also catches an advert
  // that never reports opening.
  coveringScreen_ = true;
  shownAt_ = engine::Time::unscaledTime;
}

void GoogleMobileAdvertising::RestartTime() {
  // Clearing the mark keeps Update from running into the time limit again on the next frame.
  coveringScreen_ = false;
  engine::Time::timeScale = 1;
}

void GoogleMobileAdvertising::HandleInterstitialLoaded() { engine::Log::Info("HandleInterstitialLoaded event received"); }

void GoogleMobileAdvertising::HandleInterstitialFailedToLoad(const std::string& message) {
  engine::Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
}

void GoogleMobileAdvertising::HandleInterstitialOpened() {
  engine::Time::timeScale = 0;
  engine::Log::Info("HandleInterstitialOpened event received");
}

void GoogleMobileAdvertising::HandleInterstitialClosed() {
  engine::Log::Info("HandleInterstitialClosed event received");
  // Time runs again before the listeners are told, so whatever they start is not frozen. The next
  // interstitial is requested last, which destroys the one just closed.
  RestartTime();
  onInterstitialClosed.Raise();
  RequestInterstitial();
}

void GoogleMobileAdvertising::HandleRewardBasedVideoLoaded() {
  engine::Log::Info("HandleRewardBasedVideoLoaded event received");
}

void GoogleMobileAdvertising::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  engine::Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void GoogleMobileAdvertising::HandleRewardBasedVideoOpened() {
  engine::Time::timeScale = 0;
  engine::Log::Info("HandleRewardBasedVideoOpened event received");
}

void GoogleMobileAdvertising::HandleRewardBasedVideoStarted() {
  engine::Log::Info("HandleRewardBasedVideoStarted event received");
}

// One joker for the shown video, whatever the network says it gave and however often it says so.
void GoogleMobileAdvertising::HandleRewardBasedVideoRewarded(double amount, const std::string& type) {
  std::ostringstream line;
  line << "HandleRewardBasedVideoRewarded event received for " << amount << " " << type;
  engine::Log::Info(line.str());
  if (!rewardDue_) return;
  // Cleared before the event is raised, so a second report for the same video finds nothing due,
  // even if it comes while listeners run.
  rewardDue_ = false;
  onRewardEarned.Raise();
}

void GoogleMobileAdvertising::HandleRewardBasedVideoClosed() {
  engine::Log::Info("HandleRewardBasedVideoClosed event received");
  // A video closed without a reward leaves nothing due that a later report could claim.
  rewardDue_ = false;
  RestartTime();
  RequestRewardBasedVideo();
}

void GoogleMobileAdvertising::HandleRewardBasedOnAdCompleted() {
  // Completion is only logged; the reward depends on the rewarded event alone.
  engine::Log::Info("HandleRewardBasedOnAdCompleted event received");
}

}  // namespace lumevard
