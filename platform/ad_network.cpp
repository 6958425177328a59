/*
 * Simulates an advertisement network inside the process: loads and shows become timed tasks for
 * one worker thread, while each advert moves through Phase from IDLE to LOADING, LOADED and SHOWN.
 * Load and show calls change the phase under the network's mutex, let go of it, then queue their
 * reports with After. When a report falls due, Work runs it; it copies the event callbacks under
 * the lock and calls them without it, so a callback may call back into the network. A load
 * succeeds only if Initialize has accepted an application id by the time the load falls due.
 */
#include "platform/ad_network.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/log.h"

namespace platform {
namespace {

constexpr const char* kRewardType = "joker";
constexpr double kRewardAmount = 1;

// A new load is accepted in IDLE and in SHOWN; a show is accepted in LOADED alone.
enum class Phase { IDLE, LOADING, LOADED, SHOWN };

bool Digits(std::string_view text, std::size_t count) {
  return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The prefix, 16 digits, the separator and 10 digits.
bool IsId(std::string_view id, char separator) {
  if (!id.starts_with(AdNetwork::kAccountPrefix)) return false;
  id.remove_prefix(AdNetwork::kAccountPrefix.size());
  // With the prefix gone, 16 + 1 + 10 = 27 characters must remain, so the separator sits at index
  // 16 and the last digits start at 17. The size is tested first because the indexing and
  // substr(17) rely on it.
  return id.size() == 27 && id[16] == separator && Digits(id.substr(0, 16), 16) && Digits(id.substr(17), 10);
}

// Two parameter packs let the event's own signature fix Args while the given values convert to it;
// with one pack, a string literal for a std::string parameter would fail to deduce.
template <class... Args, class... Given>
void Report(const std::function<void(Args...)>& event, Given&&... args) {
  // Calling an empty std::function throws, so an event that nobody set is skipped here.
  if (event) event(std::forward<Given>(args)...);
}

// The end of a load: loaded, or failed with the network's message.
template <class Events>
void ReportLoad(const Events& events, bool loaded, const std::string& message) {
  if (loaded) {
    Report(events.onLoaded);
  } else {
    Report(events.onFailedToLoad, message);
  }
}

}  // namespace

// Held by the ad and by its queued tasks through shared_ptr, so a task may outlive the ad and
// still read it. The network's mutex guards the fields.
struct InterstitialAd::State {
  AdNetwork* network = nullptr;
  std::string adUnitId;
  InterstitialEvents events;
  Phase phase = Phase::IDLE;
  bool destroyed = false;
};

struct AdNetwork::Rewarded {
  RewardedVideoEvents events;
  std::string adUnitId;
  Phase phase = Phase::IDLE;
};

AdNetwork& AdNetwork::Instance() {
  static AdNetwork network;
  return network;
}

AdNetwork::AdNetwork() : rewarded_(std::make_shared<Rewarded>()) {}

AdNetwork::~AdNetwork() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that the worker cannot test the flag, miss the notification and then
    // sleep on. Tasks still queued are not run; the join waits for one already running.
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool AdNetwork::IsApplicationId(std::string_view id) { return IsId(id, '~'); }
bool AdNetwork::IsAdUnitId(std::string_view id) { return IsId(id, '/'); }

void AdNetwork::Configure(AdNetworkOptions options) {
  std::lock_guard lock(mutex_);
  options_ = options;
}

AdNetworkOptions AdNetwork::options() const {
  std::lock_guard lock(mutex_);
  return options_;
}

void AdNetwork::SetPresenter(AdPresenter* presenter) {
  std::lock_guard lock(mutex_);
  presenter_ = presenter;
}

bool AdNetwork::Initialize(std::string_view applicationId) {
  const bool valid = IsApplicationId(applicationId);
  if (!valid) engine::Log::Error("Advertisements: \"" + std::string(applicationId) + "\" is no application id");
  std::lock_guard lock(mutex_);
  // A malformed id also undoes an earlier successful call, so later loads fail until a valid id is
  // given.
  initialized_ = valid;
  return valid;
}

void AdNetwork::Reset() {
  std::lock_guard lock(mutex_);
  ++generation_;
  tasks_.clear();
  options_ = {};
  presenter_ = nullptr;
  initialized_ = false;
  // A new object replaces the old one instead of being cleared in place: a task already running
  // keeps its own pointer and changes only the old video.
  rewarded_ = std::make_shared<Rewarded>();
}

double AdNetwork::Now() {
  using namespace std::chrono;
  // The steady clock keeps due times unaffected by changes to the system time.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Takes the mutex itself, so callers must have released it first.
void AdNetwork::After(float seconds, std::function<void()> run) {
  {
    std::lock_guard lock(mutex_);
    // A delay of 2 at clock time 100 falls due at 102; a negative delay counts as 0. The order
    // number separates tasks with equal due times.
    tasks_.push_back({Now() + std::max(0.f, seconds), nextOrder_++, generation_, std::move(run)});
    // A running task may queue another: working_ is still true then, so the worker never tries to
    // join itself.
    if (!working_) {
      if (worker_.joinable()) worker_.join();  // it has let go of the lock and is ending
      working_ = true;
      worker_ = std::thread([this] { Work(); });
    }
  }
  wake_.notify_all();
}

// The network's own thread while anything is pending: every task in the order it falls due, one
// at a time. With nothing left to do it ends, and the next task starts it again.
void AdNetwork::Work() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (tasks_.empty()) {
      working_ = false;
      return;
    }
    // The queue is unsorted, so each round scans it for the earliest due time; of two tasks due at
    // 102 with orders 4 and 5, the one with 4 runs first.
    const auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    const double wait = next->due - Now();
    if (wait > 0) {
      wake_.wait_for(lock, std::chrono::duration<double>(wait));
      // The wait released the lock, so tasks_ may have changed and the iterator may be stale.
      // Choosing afresh also lets a newly added, earlier task go first and covers spurious
      // wake-ups.
      continue;
    }
    Task task = std::move(*next);
    tasks_.erase(next);
    if (task.generation != generation_) continue;
    // Tasks lock this same mutex, which is not recursive, so running one with the lock held would
    // deadlock.
    lock.unlock();
    task.run();
    lock.lock();
  }
}

// Called with the lock held.
bool AdNetwork::LoadAllowed(std::string_view adUnitId, std::string* message) const {
  // The first reason that applies is the one reported, so a missing initialisation hides a bad ad
  // unit id. On success the message is left untouched.
  if (!initialized_) {
    *message = "the network is not initialised";
  } else if (!IsAdUnitId(adUnitId)) {
    *message = "no such ad unit";
  } else if (options_.fault == AdNetworkFault::FAIL_TO_LOAD) {
    *message = "no fill: the network cannot be reached";
  } else {
    return true;
  }
  return false;
}

// The advert covers the screen until the player closes it; with no presenter it runs unseen and
// closes by itself at its end.
bool AdNetwork::Present(AdKind kind, std::function<void(bool ranToEnd)> closed) {
  AdPresenter* presenter = nullptr;
  float seconds = 0;
  {
    std::lock_guard lock(mutex_);
    presenter = presenter_;
    seconds = options_.videoSeconds;
  }
  // The presenter is called without the lock because `closed` leads back into After, which takes
  // it.
  if (presenter) {
    presenter->Present(kind, seconds, std::move(closed));
  } else {
    After(seconds, [closed = std::move(closed)] { closed(true); });
  }
  return true;
}

std::unique_ptr<InterstitialAd> AdNetwork::CreateInterstitial(std::string adUnitId) {
  auto state = std::make_shared<InterstitialAd::State>();
  state->network = this;
  state->adUnitId = std::move(adUnitId);
  // The constructor is private and open to AdNetwork as a friend, which std::make_unique is not.
  // The ad unit id is not checked here but when a load falls due.
  return std::unique_ptr<InterstitialAd>(new InterstitialAd(std::move(state)));
}

InterstitialAd::~InterstitialAd() { Destroy(); }

void InterstitialAd::SetEvents(InterstitialEvents events) {
  std::lock_guard lock(state_->network->mutex_);
  state_->events = std::move(events);
}

void InterstitialAd::Destroy() {
  std::lock_guard lock(state_->network->mutex_);
  // Nothing sets this back, so the ad can no longer load or show, and a task that finds it set
  // returns before reporting.
  state_->destroyed = true;
  state_->events = {};
}

void InterstitialAd::Load() {
  AdNetwork& network = *state_->network;
  float seconds = 0;
  {
    std::lock_guard lock(network.mutex_);
    // A load under way or an advert not yet shown makes this call a no-op, with no event. After a
    // failed load or a show, the ad can be loaded again.
    if (state_->destroyed || state_->phase == Phase::LOADING || state_->phase == Phase::LOADED) return;
    state_->phase = Phase::LOADING;
    seconds = network.options_.loadSeconds;
  }
  network.After(seconds, [state = state_] {
    InterstitialEvents events;
    std::string message;
    bool loaded = false;
    {
      std::lock_guard lock(state->network->mutex_);
      if (state->destroyed) return;
      // The fault, the initialisation and the id are judged now, at the end of the delay, whereas
      // the delay itself was fixed when Load was called.
      loaded = state->network->LoadAllowed(state->adUnitId, &message);
      state->phase = loaded ? Phase::LOADED : Phase::IDLE;
      events = state->events;
    }
    ReportLoad(events, loaded, message);
  });
}

bool InterstitialAd::IsLoaded() const {
  std::lock_guard lock(state_->network->mutex_);
  return !state_->destroyed && state_->phase == Phase::LOADED;
}

bool InterstitialAd::IsLoading() const {
  std::lock_guard lock(state_->network->mutex_);
  return !state_->destroyed && state_->phase == Phase::LOADING;
}

bool InterstitialAd::Show() {
  AdNetwork& network = *state_->network;
  {
    std::lock_guard lock(network.mutex_);
    if (state_->destroyed || state_->phase != Phase::LOADED) return false;
    // A refused show uses the advert up: the next one must be loaded again.
    state_->phase = network.options_.fault == AdNetworkFault::FAIL_TO_SHOW ? Phase::IDLE : Phase::SHOWN;
    if (state_->phase == Phase::IDLE) return false;
  }
  // Queued before the advert is presented, so that the opening is reported ahead of the closing
  // even if the presenter closes at once.
  network.After(0, [state = state_] {
    InterstitialEvents events;
    {
      std::lock_guard lock(state->network->mutex_);
      if (state->destroyed) return;
      events = state->events;
    }
    Report(events.onOpening);
  });
  return network.Present(AdKind::INTERSTITIAL, [state = state_](bool) {
    AdNetwork& owner = *state->network;
    // The presenter calls back on the main thread; the extra hop through After moves the report to
    // the network's thread.
    owner.After(0, [state] {
      InterstitialEvents events;
      {
        std::lock_guard lock(state->network->mutex_);
        if (state->destroyed || state->network->options_.fault == AdNetworkFault::NEVER_CLOSE) return;
        events = state->events;
      }
      Report(events.onClosed);
    });
  });
}

void AdNetwork::SetRewardedVideoEvents(RewardedVideoEvents events) {
  std::lock_guard lock(mutex_);
  rewarded_->events = std::move(events);
}

void AdNetwork::LoadRewardedVideo(std::string adUnitId) {
  float seconds = 0;
  std::shared_ptr<Rewarded> video;
  {
    std::lock_guard lock(mutex_);
    video = rewarded_;
    // An ignored call also leaves the ad unit id of the earlier load in place.
    if (video->phase == Phase::LOADING || video->phase == Phase::LOADED) return;
    video->phase = Phase::LOADING;
    video->adUnitId = std::move(adUnitId);
    seconds = options_.loadSeconds;
  }
  After(seconds, [this, video] {
    RewardedVideoEvents events;
    std::string message;
    bool loaded = false;
    {
      std::lock_guard lock(mutex_);
      loaded = LoadAllowed(video->adUnitId, &message);
      video->phase = loaded ? Phase::LOADED : Phase::IDLE;
      events = video->events;
    }
    ReportLoad(events, loaded, message);
  });
}

bool AdNetwork::IsRewardedVideoLoaded() const {
  std::lock_guard lock(mutex_);
  return rewarded_->phase == Phase::LOADED;
}

bool AdNetwork::IsRewardedVideoLoading() const {
  std::lock_guard lock(mutex_);
  return rewarded_->phase == Phase::LOADING;
}

bool AdNetwork::ShowRewardedVideo() {
  std::shared_ptr<Rewarded> video;
  {
    std::lock_guard lock(mutex_);
    video = rewarded_;
    if (video->phase != Phase::LOADED) return false;
    video->phase = options_.fault == AdNetworkFault::FAIL_TO_SHOW ? Phase::IDLE : Phase::SHOWN;
    if (video->phase == Phase::IDLE) return false;
  }
  // Capturing the video instead of reading rewarded_ later ties the reports to the advert that was
  // shown, even if Reset swaps in a new one.
  After(0, [this, video] {
    RewardedVideoEvents events;
    {
      std::lock_guard lock(mutex_);
      events = video->events;
    }
    Report(events.onOpening);
    Report(events.onStarted);
  });
  return Present(AdKind::REWARDED_VIDEO, [this, video](bool ranToEnd) {
    After(0, [this, video, ranToEnd] {
      RewardedVideoEvents events;
      bool reportsClosing = false;
      {
        std::lock_guard lock(mutex_);
        video->phase = Phase::IDLE;
        events = video->events;
        reportsClosing = options_.fault != AdNetworkFault::NEVER_CLOSE;
      }
      // An advert that ran to its end reports completed, then rewarded with 1 and "joker", then
      // closed; one closed early reports the closing alone. NEVER_CLOSE holds back only that last
      // report, not the reward.
      if (ranToEnd) {
        Report(events.onCompleted);
        Report(events.onRewarded, kRewardAmount, std::string(kRewardType));
      }
      if (reportsClosing) Report(events.onClosed);
    });
  });
}

// Names match exactly, including case. An unknown name returns false and leaves *fault as it was,
// so the caller's default survives.
bool ParseAdNetworkFault(std::string_view name, AdNetworkFault* fault) {
  static constexpr std::pair<std::string_view, AdNetworkFault> kNames[] = {
      {"none", AdNetworkFault::NONE},
      {"fail-to-load", AdNetworkFault::FAIL_TO_LOAD},
      {"fail-to-show", AdNetworkFault::FAIL_TO_SHOW},
      {"never-close", AdNetworkFault::NEVER_CLOSE},
  };
  for (const auto& [known, value] : kNames) {
    if (known != name) continue;
    *fault = value;
    return true;
  }
  return false;
}

}  // namespace platform
