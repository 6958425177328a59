/*
 * Watches a busy indicator frame by frame and checks which dot carries the second toggle sprite.
 * The fixture builds the indicator in its own small scene, and the tests compare the sequence of
 * lit dots with the one the timing calls for, also across hiding and showing it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/headless_driver.h"
#include "engine/sprite_renderer.h"
#include "engine/texture_factory.h"
#include "screens/loading_handler.h"

namespace lumevard {
namespace {

// Three busy dots stepped at 20 frames a second, so 0.35 s is 7 frames.
class LoadingHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Object* indicator = scene.CreateObject("Indicator");
    // Inactive until the sprites and dots are in place, so the handler is not enabled with empty
    // lists.
    indicator->SetActive(false);
    busy = indicator->AddComponent<LoadingHandler>();
    busy->toggleSprites = {engine::TextureFactory::Circle(8), engine::TextureFactory::Circle(12)};
    for (int i = 0; i < 3; ++i)
      busy->circles.push_back(indicator->CreateChild("Dot")->AddComponent<engine::SpriteRenderer>());
    indicator->SetActive(true);
  }
  int Lit() const {
    int lit = -1;
    for (std::size_t i = 0; i < busy->circles.size(); ++i) {
      if (busy->circles[i]->sprite == busy->toggleSprites[1]) {
        EXPECT_EQ(lit, -1) << "one dot at a time";
        lit = static_cast<int>(i);
      }
    }
    return lit;
  }
  // The lit dot at every frame of `frames`.
  std::vector<int> Watch(int frames) {
    std::vector<int> seen;
    for (int i = 0; i < frames; ++i) {
      // Read before stepping, so the first entry is the state before this watch moves time on.
      seen.push_back(Lit());
      driver.Step();
    }
    return seen;
  }

  engine::HeadlessDriver driver{16, 16, 1.f / 20};
  engine::Scene& scene = driver.CreateScene();
  LoadingHandler* busy = nullptr;
};

TEST_F(LoadingHandlerTest, TheLitDotMovesOnEvery035SecondsRoundTheRow) {
  const std::vector<int> seen = Watch(29);
  std::vector<int> expected;
  // Frames 0 to 6 give dot 0, 7 to 13 dot 1, 14 to 20 dot 2; frame 28 is dot 1 again.
  for (int i = 0; i < 29; ++i) expected.push_back((i / 7) % 3);
  EXPECT_EQ(seen, expected);
}

TEST_F(LoadingHandlerTest, ShowingItAgainStartsAtTheFirstDotAndHiddenItStandsStill) {
  Watch(10);
  ASSERT_EQ(Lit(), 1);
  busy->object().SetActive(false);
  driver.Step(20);
  EXPECT_EQ(Lit(), 1) << "not animated while hidden";
  busy->object().SetActive(true);
  // Ten frames left dot 1 three frames into its turn. Seven full frames of dot 0 show that the
  // timer restarts along with the row.
  EXPECT_EQ(Watch(8), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1}));
}

}  // namespace
}  // namespace lumevard
