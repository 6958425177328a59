/*
 * Drives a house advert in a headless scene and checks how it takes over the screen: when its
 * close button appears, what the back key does and how the input switch is handed back. The
 * fixture builds the manager and the advert into an inactive scene, then activates it and steps
 * one frame. The tests present the advert, step frames, and read from `closed` what its callback
 * reported.
 */
#include "presentation/house_advert.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/camera.h"
#include "engine/headless_driver.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/text_mesh.h"
#include "presentation/custom_input_manager.h"
#include "presentation/house_advert_builder.h"
#include "presentation/theme_container.h"
#include "presentation/theme_handler.h"
#include "presentation/theme_presets.h"

namespace lumevard {
namespace {

// The house advert as the game scene builds it, over the touch dispatcher and the themes.
class HouseAdvertTest : public ::testing::Test {
 protected:
  HouseAdvertTest() {
    engine::Input::Reset();
    engine::Scene& scene = driver.CreateScene("Game", false);
    scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    engine::Object* manager = scene.CreateObject("Manager");
    manager->AddComponent<ThemeContainer>(BuiltInThemePresets());
    manager->AddComponent<ThemeHandler>();
    input = manager->AddComponent<CustomInputManager>();
    advert = BuildHouseAdvert(scene);
    scene.SetActive(true);
    driver.Step();
  }
  ~HouseAdvertTest() override {
    // The ad network and the input outlive the fixture, so both are reset lest an advert or a key
    // press carry into the next test.
    platform::AdNetwork::Instance().Reset();
    engine::Input::Reset();
  }
  void Present(float seconds) {
    // `closed` stays empty until the advert calls back, so a test can tell a running advert from
    // one closed early (false) or run to its end (true).
    advert->Present(platform::AdKind::REWARDED_VIDEO, seconds, [this](bool ranToEnd) { closed = ranToEnd; });
  }
  void TapClose() { driver.Tap(advert->closeButton->transform().position().xy()); }

  engine::HeadlessDriver driver{360, 640};
  CustomInputManager* input = nullptr;
  HouseAdvert* advert = nullptr;
  std::optional<bool> closed;
};

TEST_F(HouseAdvertTest, ItCoversTheGameCountsDownAndOnlyThenOffersItsCloseButton) {
  Present(2);
  EXPECT_TRUE(advert->panel->activeSelf());
  EXPECT_FALSE(input->allowInput) << "no touch reaches the game beneath";
  EXPECT_FALSE(advert->closeButton->activeSelf());
  driver.Step(30);
  EXPECT_EQ(advert->countdownText->text, "2");
  TapClose();  // where the button will be: nothing yet
  EXPECT_FALSE(closed.has_value());
  // The 2 seconds are still running after the first 30 frames and over after 130.
  driver.Step(100);
  ASSERT_TRUE(advert->closeButton->activeSelf());
  TapClose();
  EXPECT_EQ(closed, true);
  EXPECT_FALSE(advert->panel->activeSelf());
  EXPECT_TRUE(input->allowInput);
}

TEST_F(HouseAdvertTest, TheBackKeyClosesItEarlyAndGivesInputBackAsItWas) {
  input->allowInput = false;  // a transition that holds input off goes on after the advert
  Present(5);
  driver.Step(60);
  driver.PressKey(engine::KeyCode::ESCAPE);
  driver.Step();
  EXPECT_EQ(closed, false) << "closed before its end";
  EXPECT_FALSE(advert->panel->activeSelf());
  EXPECT_FALSE(input->allowInput);
}

}  // namespace
}  // namespace lumevard
