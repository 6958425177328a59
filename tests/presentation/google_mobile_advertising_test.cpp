/*
 * Drives the advert wrapper through loading, showing, rewarding and closing against an ad network
 * with chosen faults. Start builds a fresh scene for each run, StepUntil mixes frames with short
 * real waits because the network works in real time, and PlayerAtTheScreen keeps the callback with
 * which a test closes the advert. The checks centre on the time scale, which is 0 while an advert
 * is open and must be 1 again after each ending, and on the number of jokers given.
 */
#include "presentation/google_mobile_advertising.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/headless_driver.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/object.h"
#include "engine/time.h"
#include "support/log_capture.h"

namespace lumevard {
namespace {

using platform::AdNetworkFault;

// Stands in for the house advert: remembers the advert it covers the screen with, for the test to
// close as the player would.
class PlayerAtTheScreen : public platform::AdPresenter {
 public:
  // Nothing closes by itself: the advert stays up until the test calls `close`. Calling it before
  // an advert was presented would throw, as an empty std::function does.
  void Present(platform::AdKind kind, float, std::function<void(bool)> closed) override {
    shownKind = kind;
    close = std::move(closed);
  }
  platform::AdKind shownKind = platform::AdKind::INTERSTITIAL;
  std::function<void(bool ranToEnd)> close;
};

class AdvertisementTest : public ::testing::Test {
 protected:
  AdvertisementTest() { platform::AdNetwork::Instance().Reset(); }
  // The body runs while `player` still exists, so the network is reset before the presenter it was
  // given goes. The main thread's queue and the time scale are global as well and would reach into
  // the next test.
  ~AdvertisementTest() override {
    platform::AdNetwork::Instance().Reset();
    engine::MainThread::Clear();
    engine::Time::timeScale = 1;
  }

  // A fresh game scene whose wrapper starts the network with `options`.
  void Start(platform::AdNetworkOptions options) {
    // The order matters when a test calls this again: the old wrapper goes first, then the network
    // is reset and callbacks still queued are dropped, so that they do not run in the new scene.
    if (scene_) driver.runtime().UnloadScene(*scene_);
    platform::AdNetwork::Instance().Reset();
    engine::MainThread::Clear();
    scene_ = &driver.CreateScene();
    engine::Object* manager = scene_->CreateObject("Manager");
    ads = manager->AddComponent<GoogleMobileAdvertising>();
    // Set before the first frame, in which the wrapper starts the network.
    ads->settings.network = options;
    ads->closeTimeLimit = 2;
    ads->onRewardEarned.Subscribe([this] { ++jokers; });
    ads->onInterstitialClosed.Subscribe([this] { ++interstitialsClosed; });
    platform::AdNetwork::Instance().SetPresenter(&player);
    driver.Step();
  }
  // Frames, with the network's real time let pass, until `done` or a few seconds.
  bool StepUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before a frame is stepped, so one that holds already costs no frame.
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      driver.Step();
    }
    return true;
  }
  int Logged(const std::string& text) const {
    int count = 0;
    // Compares whole lines, so a text has to match the log letter for letter.
    for (const auto& [level, line] : log.lines) count += line == text;
    return count;
  }

  testing_support::LogCapture log;
  engine::HeadlessDriver driver;
  engine::Scene* scene_ = nullptr;
  GoogleMobileAdvertising* ads = nullptr;
  PlayerAtTheScreen player;
  int jokers = 0;
  int interstitialsClosed = 0;
};

constexpr float kQuick = 0.02f;

TEST_F(AdvertisementTest, ARewardedVideoGivesOneJokerOnlyWhenWatchedAndTheTimeRunsAfterEveryEnd) {
  enum class End { WATCHED, CLOSED_EARLY, NOTHING_REPORTED };
  struct Case {
    const char* name;
    AdNetworkFault fault;
    bool shows;
    End end;
    int jokers;
  } cases[] = {
      {"watched", AdNetworkFault::NONE, true, End::WATCHED, 1},
      {"closed early", AdNetworkFault::NONE, true, End::CLOSED_EARLY, 0},
      {"watched, closing never reported", AdNetworkFault::NEVER_CLOSE, true, End::WATCHED, 1},
      {"refused", AdNetworkFault::FAIL_TO_SHOW, false, End::NOTHING_REPORTED, 0},
  };
  for (const Case& c : cases) {
    jokers = 0;
    // Forgets the last case's advert, so that its callback cannot be taken for this one's.
    player.close = nullptr;
    Start({kQuick, 1, c.fault});
    ASSERT_TRUE(StepUntil([&] { return ads->IsRewardLoaded(); })) << c.name;
    EXPECT_EQ(ads->ShowRewardBasedVideo(), c.shows) << c.name;
    if (!c.shows) {
      EXPECT_EQ(engine::Time::timeScale, 1) << c.name;
      driver.Step(10);
      EXPECT_EQ(jokers, 0) << c.name;
      continue;
    }
    ASSERT_TRUE(StepUntil([&] { return engine::Time::timeScale == 0; })) << c.name << ": the opening stops the time";
    EXPECT_EQ(player.shownKind, platform::AdKind::REWARDED_VIDEO);
    player.close(c.end == End::WATCHED);
    if (c.fault == AdNetworkFault::NEVER_CLOSE) {
      // The reward does not wait for the closing: the joker is there while the time still stands.
      ASSERT_TRUE(StepUntil([&] { return jokers > 0; })) << c.name;
      EXPECT_EQ(engine::Time::timeScale, 0) << c.name << ": until the limit of real time";
      // Enough frames to pass the closeTimeLimit of 2, which cannot be counted in scaled time
      // because that stands still here.
      driver.Step(130);
    } else {
      ASSERT_TRUE(StepUntil([&] { return engine::Time::timeScale == 1; })) << c.name;
    }
    EXPECT_EQ(engine::Time::timeScale, 1) << c.name;
    driver.Step(10);
    EXPECT_EQ(jokers, c.jokers) << c.name;
    ASSERT_TRUE(StepUntil([&] { return ads->IsRewardLoaded(); })) << c.name << ": the next video loads";
  }
}

TEST_F(AdvertisementTest, AVideoReportedAsRewardedTwiceStillGivesOneJoker) {
  Start({kQuick, 1, AdNetworkFault::NONE});
  ASSERT_TRUE(StepUntil([&] { return ads->IsRewardLoaded(); }));
  ASSERT_TRUE(ads->ShowRewardBasedVideo());
  // Calls the handler directly, as two reports for one showing. Both are logged, but one showing
  // is worth one joker.
  ads->HandleRewardBasedVideoRewarded(10, "coins");
  ads->HandleRewardBasedVideoRewarded(10, "coins");
  EXPECT_EQ(jokers, 1);
  EXPECT_EQ(Logged("HandleRewardBasedVideoRewarded event received for 10 coins"), 2);
}

TEST_F(AdvertisementTest, FailedLoadsAreTriedAgainEveryFiveSecondsOfScaledTime) {
  Start({kQuick, 1, AdNetworkFault::FAIL_TO_LOAD});
  const std::string why = "event received with message: no fill: the network cannot be reached";
  ASSERT_TRUE(StepUntil([&] {
    return Logged("HandleRewardBasedVideoFailedToLoad " + why) == 1 && Logged("HandleInterstitialFailedToLoad " + why) == 1;
  }));
  // One such line is logged for each load requested, so the count tells how many tries were made.
  EXPECT_EQ(Logged("ANDORID INTERSTITIAL"), 1);
  engine::Time::timeScale = 0;  // the poll stands still meanwhile
  driver.Step(400);
  EXPECT_EQ(Logged("ANDORID REWARDED"), 1);
  engine::Time::timeScale = 1;
  driver.Step(300);
  EXPECT_EQ(Logged("ANDORID INTERSTITIAL"), 2);
  EXPECT_EQ(Logged("ANDORID REWARDED"), 2);
  EXPECT_FALSE(ads->ShowInterstitial());
  EXPECT_FALSE(ads->ShowRewardBasedVideo());
  EXPECT_EQ(Logged("Interstitial is not ready yet"), 1);
  EXPECT_EQ(Logged("Reward based video ad is not ready yet"), 1);
}

TEST_F(AdvertisementTest, ALoadStillUnderWayWhenThePollComesIsLeftToFinish) {
  Start({0.6f, 1, AdNetworkFault::NONE});
  // These frames run without waiting, so the poll comes round in next to no real time. The counts
  // of 1 show that it asked for no second load.
  driver.Step(320);  // the poll, long before the network's six tenths of a second
  EXPECT_EQ(Logged("ANDORID INTERSTITIAL"), 1);
  EXPECT_EQ(Logged("ANDORID REWARDED"), 1);
  ASSERT_TRUE(StepUntil([&] { return ads->IsInerstitialLoaded() && ads->IsRewardLoaded(); }));
}

TEST_F(AdvertisementTest, AnInterstitialStopsTheTimeUntilItClosesOrTheLimitPasses) {
  struct Case {
    const char* name;
    AdNetworkFault fault;
    bool shows;
    // Zero for an advert that ends by the limit: the time runs again, but onInterstitialClosed is
    // not raised.
    int closings;
  } cases[] = {
      {"closes", AdNetworkFault::NONE, true, 1},
      {"never reports closing", AdNetworkFault::NEVER_CLOSE, true, 0},
      {"refused", AdNetworkFault::FAIL_TO_SHOW, false, 0},
  };
  for (const Case& c : cases) {
    interstitialsClosed = 0;
    Start({kQuick, 1, c.fault});
    ASSERT_TRUE(StepUntil([&] { return ads->IsInerstitialLoaded(); })) << c.name;
    engine::Time::timeScale = 0;  // as the game screen does just before it asks
    // If the showing is refused, no closing will follow, so the wrapper has to set the time scale
    // back to 1 itself, as the check after this block expects.
    EXPECT_EQ(ads->ShowInterstitial(), c.shows) << c.name;
    if (c.shows) {
      player.close(true);
      if (c.closings) {
        ASSERT_TRUE(StepUntil([&] { return interstitialsClosed == 1; })) << c.name;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // what the network would report
        driver.Step(30);
        EXPECT_EQ(engine::Time::timeScale, 0) << c.name << ": until the limit of real time";
        driver.Step(120);
      }
    }
    EXPECT_EQ(engine::Time::timeScale, 1) << c.name;
    EXPECT_EQ(interstitialsClosed, c.closings) << c.name;
    ASSERT_TRUE(StepUntil([&] { return ads->IsInerstitialLoaded(); })) << c.name << ": the next one loads";
  }
}

TEST_F(AdvertisementTest, ASecondWrapperDestroysItsOwnObject) {
  Start({kQuick, 1, AdNetworkFault::NONE});
  scene_->CreateObject("Second")->AddComponent<GoogleMobileAdvertising>();
  // After this frame the second object can no longer be found, while the first wrapper keeps its
  // place as the instance.
  driver.Step();
  EXPECT_EQ(GoogleMobileAdvertising::Instance(), ads);
  EXPECT_EQ(scene_->FindAll<GoogleMobileAdvertising>().size(), 1u);
  EXPECT_EQ(scene_->Find("Second"), nullptr);
}

}  // namespace
}  // namespace lumevard
