#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/sprite_renderer.h"
#include "engine/texture.h"
#include "screens/level_manager.h"
#include "support/temp_dir.h"
#include "game_scene_run.h"

namespace lumevard {
namespace {

using screens_testing::GameSceneRun;

// How opaque a sprite is at a point given in shares of its width and height, from its top left.
float AlphaAt(const engine::SpritePtr& sprite, float across, float down) {
  const engine::Texture& texture = *sprite->texture;
  return texture.GetPixel(static_cast<int>(across * static_cast<float>(texture.width() - 1)),
                          static_cast<int>(down * static_cast<float>(texture.height() - 1)))
      .a;
}

class LikeIcons : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.StepUntilHome());
    levels = run.switcher()->levelMan;
  }
  testing_support::TempDir data;
  GameSceneRun run{data.path()};
  LevelManager* levels = nullptr;
};

// An outline is clear in its middle and the filled shape solid there; neither is a plain disc:
// a heart dips between its lobes at the top, a star has no body between its two lower points.
TEST_F(LikeIcons, LikeIsAHeartAndFavouriteAStarOutlinedUntilChosen) {
  struct Case {
    std::string what;
    std::array<engine::SpritePtr, 2> pair;
    float clearAcross, clearDown;  // where a disc would be solid and the shape is not
  };
  for (const Case& c : std::vector<Case>{{"like", levels->likeSprites, 0.5f, 0.12f},
                                         {"favourite", levels->favoriteSprites, 0.5f, 0.95f}}) {
    ASSERT_TRUE(c.pair[0] && c.pair[1]) << c.what;
    EXPECT_LT(AlphaAt(c.pair[0], 0.5f, 0.5f), 0.1f) << c.what << ": the outline is hollow";
    EXPECT_GT(AlphaAt(c.pair[1], 0.5f, 0.5f), 0.9f) << c.what << ": the chosen one is filled";
    EXPECT_LT(AlphaAt(c.pair[1], c.clearAcross, c.clearDown), 0.1f) << c.what << ": not a disc";
  }
}

// The screens toggle between one pair, so each must start from a picture of it.
TEST_F(LikeIcons, EveryScreenShowsTheSameLikePair) {
  struct Case {
    const char* screen;
    engine::SpriteRenderer* like;
  };
  for (const Case& c : std::vector<Case>{{"level", levels->likeSR},
                                         {"weekly", levels->weeklyLikeSR},
                                         {"explore", levels->exploreLikeSR},
                                         {"favourites", levels->favoriteLikeSR}}) {
    ASSERT_NE(c.like, nullptr) << c.screen;
    EXPECT_EQ(c.like->sprite, levels->likeSprites[0]) << c.screen << ": not liked yet";
  }
  EXPECT_EQ(levels->exploreFavoriteSR->sprite, levels->favoriteSprites[0]);
}

}  // namespace
}  // namespace lumevard
