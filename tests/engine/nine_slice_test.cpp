#include "engine/nine_slice.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::SpriteDrawMode;

engine::Sprite MakeSprite(float size, float border) {
  engine::Sprite s;
  s.rect = {0, 0, size, size};
  s.border = {border, border, border, border};
  return s;
}

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-4) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-4) << what;
}

struct PieceCase {
  const char* name;
  float spriteSize, border;
  SpriteDrawMode mode;
  engine::Vector2 size;
  std::size_t pieces;
  std::size_t probe;  // which piece to check
  Rect local, texels;
};

void PrintTo(const PieceCase& c, std::ostream* os) { *os << c.name; }

class SpritePiecesTest : public ::testing::TestWithParam<PieceCase> {};

TEST_P(SpritePiecesTest, LaysPiecesOutAsTheModeSays) {
  const PieceCase& c = GetParam();
  const auto pieces = engine::SpritePieces(MakeSprite(c.spriteSize, c.border), c.mode, c.size);
  ASSERT_EQ(pieces.size(), c.pieces);
  ExpectRect(pieces[c.probe].local, c.local, "local");
  ExpectRect(pieces[c.probe].texels, c.texels, "texels");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SpritePiecesTest,
    ::testing::Values(
        // Simple ignores the size and keeps the pivot at the centre.
        PieceCase{"simple", 40, 10, SpriteDrawMode::SIMPLE, {3, 3}, 1, 0, {-0.2f, -0.2f, 0.4f, 0.4f}, {0, 0, 40, 40}},
        // Sliced 1 × 0.5: piece 4 is the stretched centre; texture rows run downwards.
        PieceCase{"sliced centre", 30, 10, SpriteDrawMode::SLICED, {1, 0.5f}, 9, 4, {-0.4f, -0.15f, 0.8f, 0.3f},
                  {10, 10, 10, 10}},
        // Piece 0 is the lower left corner: the bottom rows of the texture.
        PieceCase{"sliced corner", 30, 10, SpriteDrawMode::SLICED, {1, 0.5f}, 9, 0, {-0.5f, -0.25f, 0.1f, 0.1f},
                  {0, 20, 10, 10}},
        // Borders wider than the size shrink together; the middle disappears.
        PieceCase{"sliced small", 30, 10, SpriteDrawMode::SLICED, {0.1f, 0.1f}, 4, 3, {0, 0, 0.05f, 0.05f},
                  {20, 0, 10, 10}},
        // Tiled without borders: 0.5 wide in tiles of 0.2, the last cut to half a tile.
        PieceCase{"tiled cut", 20, 0, SpriteDrawMode::TILED, {0.5f, 0.2f}, 3, 2, {0.15f, -0.1f, 0.1f, 0.2f},
                  {0, 0, 10, 20}}),
    [](const auto& testCase) {
      std::string n = testCase.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(SpritePieces, HugeTiledAreaStaysBounded) {
  const auto pieces = engine::SpritePieces(MakeSprite(1, 0), SpriteDrawMode::TILED, {1000, 1000});
  EXPECT_LE(pieces.size(), 256u * 256u);
  float covered = 0;
  for (const auto& p : pieces) covered += p.local.width * p.local.height;
  EXPECT_NEAR(covered, 1000.f * 1000.f, 1000.f);
}

}  // namespace
