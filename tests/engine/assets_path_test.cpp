/*
 * Checks that the assets folder comes from LUMEVARD_ASSETS when that holds a path and from the
 * source tree when it is unset or empty; it must be unset at the start.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets_path.h"

namespace {

TEST(AssetsPathTest, TheEnvironmentPointsAnInstalledGameElsewhereAndEmptyMeansTheSourceTree) {
  ASSERT_EQ(std::getenv("LUMEVARD_ASSETS"), nullptr);
  EXPECT_EQ(engine::AssetsFolder(), std::filesystem::path(LUMEVARD_SOURCE_ASSETS));
  setenv("LUMEVARD_ASSETS", "/opt/lumevard/assets", 1);
  EXPECT_EQ(engine::AssetsFolder(), std::filesystem::path("/opt/lumevard/assets"));
  setenv("LUMEVARD_ASSETS", "", 1);
  EXPECT_EQ(engine::AssetsFolder(), std::filesystem::path(LUMEVARD_SOURCE_ASSETS));
  unsetenv("LUMEVARD_ASSETS");
}

}  // namespace
