/*
 * Turns a level's shape into a small in-memory picture. GenerateTexture sizes the picture from the
 * grid, turns the filled cells into a list of dot centres, draws the lines between them and
 * finally stamps the tinted reference disc on top. Lines name dots by their place in that list, so
 * it must be complete before a stroke is made. DrawLine keeps no state and returns a layer as
 * large as the picture, which is merged pixel by pixel.
 */
#include "editors/authoring/shape_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/log.h"

namespace lumevard {
namespace {

// A board larger than any the game shows gets a blank picture instead of a huge one.
constexpr int kMaxThumbnailCellsPerSide = 16;

// Clamping keeps the cast in range: 0.5 becomes 128, and a channel above 1 stays at 255 instead of
// wrapping.
std::uint8_t ColorByte(float channel) {
  return static_cast<std::uint8_t>(std::clamp(std::nearbyint(channel * 255.f), 0.f, 255.f));
}

}  // namespace

ThumbnailImage ReferenceDot(int diameter) {
  ThumbnailImage dot{diameter, diameter, std::vector<ThumbnailPixel>(static_cast<std::size_t>(diameter * diameter))};
  const float radius = diameter / 2.f;
  for (int y = 0; y < diameter; ++y)
    for (int x = 0; x < diameter; ++x) {
      const float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
      // Alpha falls from full to none across one pixel at the rim. With diameter 4 the corner
      // pixel's centre lies 2.12 from the middle, so coverage is 2 - 2.12 + 0.5 = 0.38 and alpha
      // 97.
      const float coverage = std::clamp(radius - distance + 0.5f, 0.f, 1.f);
      dot.pixels[static_cast<std::size_t>(x + y * diameter)] = {255, 255, 255, ColorByte(coverage)};
    }
  return dot;
}

// The colours are copied, so the span need not outlive the constructor.
ShapeGenerator::ShapeGenerator(ThumbnailImage refCircle, std::span<const engine::Color> circleIndexColors)
    : refCircle_(std::move(refCircle)), circleIndexColors_(circleIndexColors.begin(), circleIndexColors.end()) {}

std::vector<ThumbnailPixel> ShapeGenerator::DrawLine(int x0, int y0, int x1, int y1, int th, int width, int height) {
  std::vector<ThumbnailPixel> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const auto set = [&](int x, int y, int value) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<std::size_t>(x + y * width)] = {255, 255, 255, static_cast<std::uint8_t>(value & 0xff)};
  };
  const int dx = std::abs(x1 - x0);
  const int dy = std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  const int len = static_cast<int>(std::nearbyint(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy)));
  // A zero length would divide by zero below. The layer returned here is fully transparent, so
  // merging it changes nothing.
  if (th <= 1 || len == 0) {
    engine::Log::Warning("It is not a line!");
    return pixels;
  }
  // Scales the steps so that err stays an integer in alpha units: a line of 30 by 40 has len 50, f
  // 5 and steps of 150 and 200.
  const int f = std::max(255 / len, 1);
  const int dxf = dx * f;
  const int dyf = dy * f;
  const int thick = 255 * (th - 1);
  if (dxf < dyf) {  // steep: one run across x for every y
    // Backs x up by about half the thickness to centre the run on the line. A vertical line of
    // length 10 and thickness 6 has dyf 250, so o = 647 / 250 = 2 and err = 500 - 637 = -137.
    const int o = (len + thick / 2) / dyf;
    int err = o * dyf - thick / 2;
    int x = x0 - o * sx;
    for (int y = y0;; y += sy) {
      set(x, y, 255 - err);
      // In that example e2 starts at -888, four full pixels bring it to 112, and the far edge gets
      // alpha 143.
      int e2 = dyf - err - thick;
      int x2 = x;
      for (; e2 + dyf < 255; e2 += dyf) set(x2 += sx, y, 255);
      set(x2 + sx, y, 255 - e2);
      if (y == y1) break;
      err += dxf;
      if (err > 255) {
        err -= dyf;
        x += sx;
      }
    }
  } else {  // flat: one run across y for every x
    // dxf is not zero here, since the length is not zero and dx is at least dy.
    const int o = (len + thick / 2) / dxf;
    int err = o * dxf - thick / 2;
    int y = y0 - o * sy;
    for (int x = x0;; x += sx) {
      set(x, y, 255 - err);
      int e2 = dxf - err - thick;
      int y2 = y;
      for (; e2 + dxf < 255; e2 += dxf) set(x, y2 += sy, 255);
      set(x, y2 + sy, 255 - e2);
      if (x == x1) break;
      err += dyf;
      if (err > 255) {
        err -= dxf;
        y += sy;
      }
    }
  }
  return pixels;
}

ThumbnailImage ShapeGenerator::GenerateTexture(const GameData& gameData) const {
  const int rows = gameData.row;
  const int columns = gameData.column;
  if (rows < 1 || columns < 1 || rows > kMaxThumbnailCellsPerSide || columns > kMaxThumbnailCellsPerSide)
    return {1, 1, {ThumbnailPixel{}}};
  const int rw = refCircle_.width;
  const int rh = refCircle_.height;
  ThumbnailImage picture;
  picture.width = columns * rw + 2 * borderOffset + spaceOffset * (columns - 1);
  picture.height = rows * rh + 2 * borderOffset + spaceOffset * (rows - 1);
  picture.pixels.assign(static_cast<std::size_t>(picture.width * picture.height), ThumbnailPixel{});

  struct Dot {
    int x, y, code;
  };
  std::vector<Dot> dots;
  const std::size_t cells = std::min(gameData.shapeData.size(), static_cast<std::size_t>(rows * columns));
  for (std::size_t i = 0; i < cells; ++i) {
    const int code = gameData.shapeData[i];
    // Empty cells take no dot number, so line ends count filled cells only, row by row from 1.
    if (code <= 0) continue;
    const int r = static_cast<int>(i) / columns;
    const int c = static_cast<int>(i) % columns;
    const int lowered = gameData.orientation > 0 && c % 2 == 1 ? (spaceOffset + rh) / 2 : 0;
    // Rows count from the top but pixels from the bottom, hence the subtraction from the height.
    dots.push_back({borderOffset + c * (rw + spaceOffset) + rw / 2,
                    picture.height - borderOffset - (rh + spaceOffset) * r - rh / 2 - lowered, code});
  }

  const int dotCount = static_cast<int>(dots.size());
  for (const GameData::Line& line : gameData.lines) {
    if (line.lineFrom < 1 || line.lineFrom > dotCount || line.lineTo < 1 || line.lineTo > dotCount) continue;
    const Dot& from = dots[static_cast<std::size_t>(line.lineFrom - 1)];
    const Dot& to = dots[static_cast<std::size_t>(line.lineTo - 1)];
    const std::vector<ThumbnailPixel> stroke =
        DrawLine(from.x, from.y, to.x, to.y, lineThickness, picture.width, picture.height);
    // Keeping the stronger alpha stops one stroke's soft edge from cutting into another where they
    // cross.
    for (std::size_t j = 0; j < stroke.size(); ++j)
      if (picture.pixels[j].a < stroke[j].a) picture.pixels[j] = stroke[j];
  }

  for (const Dot& dot : dots) {
    // Skipped only now, because dropping such a dot earlier would shift the numbers the lines use.
    if (dot.code >= static_cast<int>(circleIndexColors_.size())) continue;
    const engine::Color& tint = circleIndexColors_[static_cast<std::size_t>(dot.code)];
    const ThumbnailPixel colour{ColorByte(tint.r), ColorByte(tint.g), ColorByte(tint.b), 0};
    for (int cy = 0; cy < rh; ++cy)
      for (int cx = 0; cx < rw; ++cx) {
        const std::uint8_t alpha = refCircle_.At(cx, cy).a;
        const int x = dot.x - rw / 2 + cx;
        const int y = dot.y - rh / 2 + cy;
        // Skipping clear disc pixels leaves the strokes visible around the dot; elsewhere the disc
        // replaces them without blending.
        if (alpha == 0 || x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
        ThumbnailPixel& pixel = picture.pixels[static_cast<std::size_t>(x + y * picture.width)];
        pixel = colour;
        pixel.a = alpha;
      }
  }
  return picture;
}

}  // namespace lumevard
