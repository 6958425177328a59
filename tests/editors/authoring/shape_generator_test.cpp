#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "authoring_fixture.h"
#include "board/level_text.h"
#include "editors/authoring/authoring_palette.h"
#include "editors/authoring/shape_generator.h"
#include "support/case_name.h"

namespace lumevard {
namespace {

// A small generator so that a golden picture stays a few lines of text.
ShapeGenerator SmallGenerator() {
  ShapeGenerator generator(ReferenceDot(5), kCircleIndexColors);
  generator.borderOffset = 2;
  generator.spaceOffset = 3;
  generator.lineThickness = 3;
  return generator;
}

// Top row first; a pixel is three characters: "." transparent, "w" a white stroke or the dot's
// colour code, then its alpha in hex.
std::string PictureText(const ThumbnailImage& image) {
  std::string text = std::to_string(image.width) + "x" + std::to_string(image.height) + "\n";
  constexpr char kHex[] = "0123456789abcdef";
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const ThumbnailPixel p = image.At(x, y);
      char kind = '?';
      if (p.a == 0) kind = '.';
      else if (p.r == 255 && p.g == 255 && p.b == 255) kind = 'w';
      for (std::size_t code = 1; code < kCircleIndexColors.size() && kind == '?'; ++code) {
        const ThumbnailPixel tint = SmallGenerator().GenerateTexture({"", 0, 0, 1, 1, {static_cast<int>(code)}, {}, {}})
                                        .At(1 + 2, 1 + 2);  // the middle of a lone dot
        if (p.r == tint.r && p.g == tint.g && p.b == tint.b) kind = static_cast<char>('0' + code);
      }
      text += kind;
      text += kHex[p.a >> 4];
      text += kHex[p.a & 15];
    }
    text += '\n';
  }
  return text;
}

struct GoldenCase {
  std::string what;
  std::string level;  // in the level text form
};

class ShapeGeneratorGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

// LUMEVARD_REMAKE_GOLDEN=1 writes the pictures anew; look at them before committing.
TEST_P(ShapeGeneratorGoldenTest, PaintsTheGoldenPicture) {
  GameData level;
  ASSERT_EQ(ReadLevelText(GetParam().level, level), LevelTextError::NONE);
  const std::string actual = PictureText(SmallGenerator().GenerateTexture(level));
  const std::filesystem::path golden =
      std::filesystem::path(LUMEVARD_TEST_SOURCE) / "editors/authoring/golden" / (GetParam().what + ".txt");
  if (const char* remake = std::getenv("LUMEVARD_REMAKE_GOLDEN"); remake && std::string(remake) == "1")
    authoring_test::WriteWhole(golden, actual);
  EXPECT_EQ(actual, authoring_test::ReadWhole(golden)) << golden;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ShapeGeneratorGoldenTest,
    ::testing::Values(GoldenCase{"linear_crossing_lines", "0|3x3|102030405|1_5:0,2_4:0,1_3:1|000000000"},
                      GoldenCase{"diagonal_lowered_odd_column", "1|3x3|111111101|1_2:0,2_3:0,4_5:1|000000000"},
                      GoldenCase{"dots_without_lines", "0|2x3|500105|1_1:0|000000"}),
    testing_support::CaseName<GoldenCase>);

TEST(ShapeGeneratorTest, AStrokeHasOpaqueMiddlesAndSoftEdgesAcrossItsDirection) {
  const auto at = [](const std::vector<ThumbnailPixel>& pixels, int x, int y) { return pixels[x + y * 20].a; };
  const auto flat = ShapeGenerator::DrawLine(0, 10, 10, 10, 6, 20, 20);
  const auto steep = ShapeGenerator::DrawLine(10, 0, 10, 10, 6, 20, 20);
  for (int i = 0; i <= 10; ++i) {
    EXPECT_EQ(at(flat, i, 12), 136) << i;
    EXPECT_EQ(at(flat, i, 7), 143) << i;
    EXPECT_EQ(at(steep, 12, i), 136) << i;
    EXPECT_EQ(at(steep, 7, i), 143) << i;
    for (int across = 8; across <= 11; ++across) {
      EXPECT_EQ(at(flat, i, across), 255);
      EXPECT_EQ(at(steep, across, i), 255);
    }
  }
  EXPECT_EQ(at(flat, 11, 10), 0);
  EXPECT_EQ(at(flat, 5, 13), 0);
}

TEST(ShapeGeneratorTest, NoStrokeForAPointOrAThinLine) {
  for (const auto& pixels : {ShapeGenerator::DrawLine(3, 3, 3, 3, 6, 8, 8), ShapeGenerator::DrawLine(0, 0, 7, 7, 1, 8, 8)})
    for (const ThumbnailPixel& p : pixels) ASSERT_EQ(p.a, 0);
}

TEST(ShapeGeneratorTest, ABadLevelStillGetsAPictureAndNothingIsPaintedOutsideIt) {
  // A line to a dot the shape lacks, a code without a colour, a shape shorter than its size,
  // strokes reaching past the edge of a tiny picture and a board no game holds.
  ShapeGenerator generator = SmallGenerator();
  generator.lineThickness = 40;
  const ThumbnailImage bad = generator.GenerateTexture({"", 1, 0, 3, 3, {12, 1, 1, 1}, {{1, 9, 0}, {2, 4, 0}}, {}});
  EXPECT_EQ(bad.width, 25);
  EXPECT_EQ(bad.pixels.size(), 25u * 25u);
  EXPECT_EQ(generator.GenerateTexture({"", 0, 0, 1000, 1000, {}, {}, {}}).pixels.size(), 1u);
  EXPECT_EQ(generator.GenerateTexture({"", 0, 0, -3, 2, {}, {}, {}}).pixels.size(), 1u);
}

}  // namespace
}  // namespace lumevard
