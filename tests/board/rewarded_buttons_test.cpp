/*
 * Drives the two rewarded-video buttons through a real game screen: without a video, with one that
 * is watched to its end, and left idle until the gift wiggles. Build starts the scene over an
 * advertisement network with the wanted fault and fills the shared pointers, so it must come first
 * in a test. Loading and showing a video need real time as well as frames, which StepUntil
 * supplies; the plain frame steps count at 60 to the second.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "board_scene.h"
#include "engine/main_thread.h"
#include "engine/time.h"
#include "presentation/button_colors.h"
#include "presentation/fade_group_animator.h"
#include "presentation/google_mobile_advertising.h"
#include "presentation/rewarded_ad_button_handler.h"
#include "presentation/rewarded_joker_ad_button_handler.h"
#include "presentation/sound_effect.h"

namespace lumevard::board_test {
namespace {

// The game screen's gift button and the joker popup's row over an advertisement network that
// loads at once (or never), with the player's profile.
class RewardedButtonsTest : public ::testing::Test {
 protected:
  // The network and the main-thread queue outlive a scene, so both are emptied before the new
  // scene exists; otherwise a callback from an earlier test could reach it.
  void Build(platform::AdNetworkFault fault) {
    platform::AdNetwork::Instance().Reset();
    engine::MainThread::Clear();
    s = std::make_unique<BoardScene>(std::vector{Level("0|3x3|123456789|1_2:0|213456789")}, 360, 640, true);
    ads = s->manager->GetComponent<GoogleMobileAdvertising>();
    ads->settings.network = {0.01f, 0.05f, fault};  // before it starts
    s->Start();
    ASSERT_TRUE(s->Open(0, kTheme));
    s->driver.Step(100);
    gift = s->board->rewardButton;
    row = s->board->rewardJokerRow;
    ShowFadingIn(*s->board->jokerStorePopup);  // as the plus button opens it
  }
  // The scene goes first, while the network it uses is still in place. The queue is cleared last,
  // so that nothing posted up to the network's reset is left for the next test.
  void TearDown() override {
    s.reset();
    platform::AdNetwork::Instance().Reset();
    engine::MainThread::Clear();
  }
  // Tests the condition before the first frame, so one that already holds costs no step. Otherwise
  // it alternates a 2 ms sleep with one frame and gives up after five seconds of real time, so a
  // video that never comes fails the test instead of hanging it.
  bool StepUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      s->driver.Step();
    }
    return true;
  }
  const ThemeContainer::ButtonEventColors& Tier(int tier) const {
    return ThemeHandler::PresetAt(kTheme)->buttonEventColors[static_cast<std::size_t>(tier)];
  }
  // Read from the renderer and not from the phase, so a button that changes state without
  // repainting is caught.
  engine::Color GiftColour() const { return gift->GetComponent<engine::SpriteRenderer>()->color; }
  engine::Color RowFaceColour() const { return row->buttons.front()->GetComponent<engine::SpriteRenderer>()->color; }
  std::size_t Sounds() const { return s->PlayedSounds().size(); }

  static constexpr int kTheme = 3;
  std::unique_ptr<BoardScene> s;
  GoogleMobileAdvertising* ads = nullptr;
  RewardedAdButtonHandler* gift = nullptr;
  RewardedJokerAdButtonHandler* row = nullptr;
};

TEST_F(RewardedButtonsTest, WithoutAVideoBothLookDisabledInTheLevelsThemeAndAClickDoesNothing) {
  Build(platform::AdNetworkFault::FAIL_TO_LOAD);
  s->driver.Step(70);
  EXPECT_EQ(gift->currentThemeIndex, kTheme);
  EXPECT_EQ(GiftColour(), Tier(gift->buttonTier).disabled);
  EXPECT_EQ(RowFaceColour(), Tier(row->buttons.front()->buttonTier).disabled);
  gift->UpdateTheme(-1);
  EXPECT_EQ(gift->currentThemeIndex, kTheme) << "a negative preset is ignored";

  const std::size_t sounds = Sounds();
  gift->OnPointerDown();
  gift->OnPointerUp();
  gift->OnPointerClick();
  EXPECT_EQ(Sounds(), sounds) << "no click sound";
  EXPECT_EQ(GiftColour(), Tier(gift->buttonTier).disabled);
  // A running video moves the time scale away from 1, so 1 here means that the click started none.
  EXPECT_EQ(engine::Time::timeScale, 1) << "no video";
  // Sixteen seconds, one more than an enabled gift waits before it swings.
  s->driver.Step(16 * 60);
  EXPECT_EQ(gift->transform().localRotation, 0) << "no wiggle";
}

TEST_F(RewardedButtonsTest, ALoadedVideoEnablesBothWithinASecondAndAClickShowsItForOneJoker) {
  Build(platform::AdNetworkFault::NONE);
  ASSERT_TRUE(StepUntil([&] { return ads->IsRewardLoaded(); }));
  // Just over one second of frames: the buttons may notice the loaded video with that much delay,
  // but no more.
  s->driver.Step(61);
  EXPECT_EQ(gift->buttonPhase, ButtonPhase::ACTIVE);
  EXPECT_EQ(GiftColour(), Tier(gift->buttonTier).active);
  EXPECT_EQ(row->buttonPhase, ButtonPhase::ACTIVE);
  EXPECT_EQ(RowFaceColour(), Tier(row->buttons.front()->buttonTier).active);
  EXPECT_EQ(row->textButtons.front()->buttonPhase, ButtonPhase::ACTIVE);

  const int jokers = s->profile->GetUserJokerAmount();
  const std::size_t sounds = Sounds();
  gift->OnPointerDown();
  EXPECT_EQ(GiftColour(), Tier(gift->buttonTier).pressed);
  EXPECT_EQ(s->PlayedSounds().back(), BoardScene::SoundName(SoundEffect::BUTTON_CLICK));
  EXPECT_EQ(Sounds(), sounds + 1);
  gift->OnPointerClick();
  // No frame is stepped after the click, so the button has to disable itself inside the click
  // handler and not at its next look at the network.
  EXPECT_EQ(gift->buttonPhase, ButtonPhase::DISABLED) << "at once";
  EXPECT_EQ(GiftColour(), Tier(gift->buttonTier).disabled);
  // The video covers the game until the player closes it.
  engine::Object* close = s->scene.Find("House Advert")->FindChild("Panel/Content/Close");
  // The close button may still be inactive when it is looked up; a tap counts only once it is
  // shown.
  ASSERT_TRUE(StepUntil([&] { return close->activeInHierarchy(); }));
  s->driver.Tap(close->transform().position().xy());
  ASSERT_TRUE(StepUntil([&] { return s->profile->GetUserJokerAmount() == jokers + 1; }));
  EXPECT_EQ(s->board->jokerAmountText->text, std::to_string(jokers + 1));
  ASSERT_TRUE(StepUntil([] { return engine::Time::timeScale == 1; }));
  // Half a second more, in which a reward granted twice would show up in the joker count.
  s->driver.Step(30);
  EXPECT_EQ(s->profile->GetUserJokerAmount(), jokers + 1) << "one joker a video";
}

TEST_F(RewardedButtonsTest, TheGiftWigglesFifteenSecondsAfterItIsShownAndComesBackStraight) {
  Build(platform::AdNetworkFault::NONE);
  ASSERT_TRUE(StepUntil([&] { return ads->IsRewardLoaded(); }));
  engine::Object& giftObject = gift->object();
  // Switching the object off and on restarts its waiting time, which makes the frame counts below
  // independent of the time Build and the loading took.
  giftObject.SetActive(false);
  giftObject.SetActive(true);  // the wiggles count from here
  s->driver.Step(14 * 60);
  EXPECT_EQ(gift->transform().localRotation, 0);
  float lowest = 0, highest = 0;
  // The window runs from frame 840 to frame 990, that is from 14 to 16.5 seconds, so the whole
  // wiggle has to start and finish inside it. The extremes are gathered frame by frame because the
  // rotation is 0 both before and after.
  for (int frame = 0; frame < 150; ++frame) {
    s->driver.Step();
    lowest = std::min(lowest, gift->transform().localRotation);
    highest = std::max(highest, gift->transform().localRotation);
  }
  EXPECT_GE(highest, 10) << "it swings one way";
  EXPECT_LE(lowest, -10) << "and the other";
  EXPECT_LE(highest, 25);
  EXPECT_EQ(gift->transform().localRotation, 0) << "the last swing comes back to 0";
}

}  // namespace
}  // namespace lumevard::board_test
