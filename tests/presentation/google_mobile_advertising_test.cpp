#include "presentation/google_mobile_advertising.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/headless_driver.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "support/log_capture.h"

namespace lumevard {
namespace {

// A loaded interstitial that shows or refuses as told and never closes by itself.
class StandInInterstitial : public Interstitial {
 public:
  explicit StandInInterstitial(bool shows) : shows_(shows) {}
  bool IsLoaded() const override { return true; }
  bool Show() override { return shows_; }

 private:
  bool shows_;
};

class InterstitialTimeTest : public ::testing::Test {
 protected:
  InterstitialTimeTest() {
    ads = driver.CreateScene().CreateObject("Manager")->AddComponent<GoogleMobileAdvertising>();
    ads->closeTimeLimit = 2;
    driver.Step();
  }
  ~InterstitialTimeTest() override { engine::Time::timeScale = 1; }

  // Stops the game's time as the game screen does and asks for the interstitial.
  bool Show(bool networkShows) {
    ads->interstitial = std::make_unique<StandInInterstitial>(networkShows);
    engine::Time::timeScale = 0;
    return ads->ShowInterstitial();
  }
  int Warnings() const {
    int count = 0;
    for (const auto& [level, text] : log.lines) count += level == engine::LogLevel::WARNING;
    return count;
  }

  testing_support::LogCapture log;
  engine::HeadlessDriver driver;
  GoogleMobileAdvertising* ads = nullptr;
};

TEST_F(InterstitialTimeTest, AnInterstitialThatNeverClosesGivesTheTimeBackAfterTheLimitOfRealTime) {
  ASSERT_TRUE(Show(true));
  driver.Step(60);  // one second
  EXPECT_EQ(engine::Time::timeScale, 0) << "still covering the screen";
  EXPECT_EQ(engine::Time::deltaTime, 0);
  driver.Step(75);
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_EQ(Warnings(), 1);
  driver.Step();
  EXPECT_GT(engine::Time::deltaTime, 0) << "the game's time runs again";
}

TEST_F(InterstitialTimeTest, AnInterstitialTheNetworkRefusesGivesTheTimeBackAtOnce) {
  EXPECT_FALSE(Show(false));
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_EQ(Warnings(), 1);
  driver.Step(200);
  EXPECT_EQ(Warnings(), 1) << "no later watchdog";
}

TEST_F(InterstitialTimeTest, AClosingInTimeEndsTheWatch) {
  ASSERT_TRUE(Show(true));
  driver.Step(30);
  ads->HandleInterstitialClosed();
  EXPECT_EQ(engine::Time::timeScale, 1);
  // Something else that stops the time later is not the interstitial's to undo.
  engine::Time::timeScale = 0;
  driver.Step(200);
  EXPECT_EQ(engine::Time::timeScale, 0);
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(InterstitialTimeTest, WithNoInterstitialLoadedNothingIsShown) {
  ads->interstitial.reset();
  EXPECT_FALSE(ads->ShowInterstitial());
  ASSERT_FALSE(log.lines.empty());
  EXPECT_EQ(log.lines.back().second, "Interstitial is not ready yet");
}

}  // namespace
}  // namespace lumevard
