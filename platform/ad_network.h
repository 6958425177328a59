#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

// How the stand-in advertisement network misbehaves, for tests and by a setting.
enum class AdNetworkFault {
  NONE,
  FAIL_TO_LOAD,  // every load fails, as with no connection
  FAIL_TO_SHOW,  // loads, but refuses to show
  NEVER_CLOSE,   // shows, but never reports that the advert has closed
};

struct AdNetworkOptions {
  float loadSeconds = 2;   // how long a load takes
  float videoSeconds = 5;  // how long an advert runs before it may be closed
  AdNetworkFault fault = AdNetworkFault::NONE;
};

enum class AdKind { INTERSTITIAL, REWARDED_VIDEO };

// What covers the screen while an advert shows: the game draws it itself, on the main thread.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // Covers the screen for `seconds` of real time at least; calls `closed` on the main thread
  // once the player closes it, with whether it ran to its end.
  virtual void Present(AdKind kind, float seconds, std::function<void(bool ranToEnd)> closed) = 0;
};

// What an interstitial reports, on the network's own thread.
struct InterstitialEvents {
  std::function<void()> onLoaded;
  std::function<void(const std::string& message)> onFailedToLoad;
  std::function<void()> onOpening;
  std::function<void()> onClosed;
};

// What the rewarded video reports, on the network's own thread.
struct RewardedVideoEvents {
  std::function<void()> onLoaded;
  std::function<void(const std::string& message)> onFailedToLoad;
  std::function<void()> onOpening;
  std::function<void()> onStarted;
  std::function<void(double amount, const std::string& type)> onRewarded;
  std::function<void()> onClosed;
  std::function<void()> onCompleted;
};

class AdNetwork;

// One interstitial, made for an ad unit; it loads once and shows once.
class InterstitialAd {
 public:
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;
  ~InterstitialAd();

  // Set before Load; events of an ad that is destroyed are dropped.
  void SetEvents(InterstitialEvents events);
  void Load();
  bool IsLoaded() const;
  bool IsLoading() const;
  // Covers the screen with it; false when it is not loaded or the network refuses.
  bool Show();
  // Drops what it would still report.
  void Destroy();

 private:
  friend class AdNetwork;
  struct State;
  explicit InterstitialAd(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

// The advertisement network the game links to: a stand-in of our own that loads after a delay,
// shows adverts the game draws itself (`AdPresenter`) and reports every event on a thread of its
// own, in order. One per process.
class AdNetwork {
 public:
  static AdNetwork& Instance();

  // The fixed account prefix of every id: an application id is the prefix, 16 digits, "~" and
  // 10 digits; an ad unit id the prefix, 16 digits, "/" and 10 digits.
  static constexpr std::string_view kAccountPrefix = "lv-house-pub-";
  static bool IsApplicationId(std::string_view id);
  static bool IsAdUnitId(std::string_view id);

  // Tests and the game's settings tell it how to behave; it applies to loads and shows from now on.
  void Configure(AdNetworkOptions options);
  AdNetworkOptions options() const;
  void SetPresenter(AdPresenter* presenter);

  // False, with a log line, for an id of the wrong form: nothing loads then.
  bool Initialize(std::string_view applicationId);

  std::unique_ptr<InterstitialAd> CreateInterstitial(std::string adUnitId);

  // The single rewarded video.
  void SetRewardedVideoEvents(RewardedVideoEvents events);
  void LoadRewardedVideo(std::string adUnitId);
  bool IsRewardedVideoLoaded() const;
  bool IsRewardedVideoLoading() const;
  bool ShowRewardedVideo();

  // Forgets every advert, pending report and setting, as a fresh start.
  void Reset();

 private:
  AdNetwork();
  ~AdNetwork();
  friend class InterstitialAd;

  struct Task {
    double due;  // seconds on the network's own clock
    std::uint64_t order;
    std::uint64_t generation;  // tasks of an earlier Reset are dropped
    std::function<void()> run;
  };
  static double Now();
  // Runs `run` on the network's thread after `seconds`, after every task due before it.
  void After(float seconds, std::function<void()> run);
  void Work();
  bool LoadAllowed(std::string_view adUnitId, std::string* message) const;
  bool Present(AdKind kind, std::function<void(bool ranToEnd)> closed);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Task> tasks_;
  std::uint64_t nextOrder_ = 0;
  std::uint64_t generation_ = 0;
  bool stopping_ = false;
  bool working_ = false;  // the thread runs
  AdNetworkOptions options_;
  AdPresenter* presenter_ = nullptr;
  bool initialized_ = false;

  struct Rewarded;
  std::shared_ptr<Rewarded> rewarded_;
  std::thread worker_;
};

// Reads a fault's name ("none", "fail-to-load", "fail-to-show", "never-close"); none when unknown.
bool ParseAdNetworkFault(std::string_view name, AdNetworkFault* fault);

}  // namespace platform
