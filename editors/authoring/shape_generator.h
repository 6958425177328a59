#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "board/game_data.h"
#include "engine/math.h"

namespace lumevard {

// One pixel of a thumbnail: red, green, blue and alpha bytes.
struct ThumbnailPixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const ThumbnailPixel&) const = default;
};

// A picture stored row by row from the bottom row up: pixel (x, y) at x + y * width.
struct ThumbnailImage {
  int width = 0;
  int height = 0;
  std::vector<ThumbnailPixel> pixels;
  ThumbnailPixel At(int x, int y) const { return pixels[static_cast<std::size_t>(x + y * width)]; }
};

// A white disc whose alpha is the dot's shape, with a soft edge: the tool's reference dot.
ThumbnailImage ReferenceDot(int diameter);

// Paints the thumbnail of a level's target shape on each level button of the authoring tool:
// the lines as anti-aliased white strokes and, over them, the reference dot tinted by its code.
class ShapeGenerator {
 public:
  ShapeGenerator(ThumbnailImage refCircle, std::span<const engine::Color> circleIndexColors);

  // Strokes and dots that would fall outside the picture are clipped, and lines to dots the
  // shape lacks or codes without a colour are left out, so a bad level still gets a picture.
  ThumbnailImage GenerateTexture(const GameData& gameData) const;

  // One white stroke of thickness th on transparent black, clipped to the picture.
  static std::vector<ThumbnailPixel> DrawLine(int x0, int y0, int x1, int y1, int th, int width, int height);

  int borderOffset = 6;
  int spaceOffset = 16;
  int lineThickness = 6;

 private:
  ThumbnailImage refCircle_;
  std::vector<engine::Color> circleIndexColors_;
};

}  // namespace lumevard
