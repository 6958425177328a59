/*
 * Looks up, crops, saves and compares frames of packed pixels. Both comparisons insist on
 * non-empty frames of one size before they walk the pixel arrays side by side, and both judge a
 * pair of pixels by the same tolerance per channel.
 */
#include "window/frame.h"

#include <algorithm>
#include <cstdlib>

#include "engine/sdl/png_writer.h"

namespace window_testing {

int Rgb::DistanceTo(Rgb o) const { return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)}); }

Rgb Frame::At(int x, int y) const {
  // A point outside moves to the nearest edge pixel. The frame must not be empty: a width of 0
  // would put the upper bound below the lower.
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  return {static_cast<int>(p & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>((p >> 16) & 0xff)};
}

Frame Frame::Crop(int x, int y, int half) const {
  // The size never shrinks at an edge, where At repeats the border pixels: a half of 12 gives 25
  // by 25 anywhere, so two such crops can be compared.
  Frame square{2 * half + 1, 2 * half + 1, {}};
  for (int dy = -half; dy <= half; ++dy)
    for (int dx = -half; dx <= half; ++dx) {
      const Rgb p = At(x + dx, y + dy);
      square.pixels.push_back(static_cast<std::uint32_t>(p.r) | static_cast<std::uint32_t>(p.g) << 8 |
                              static_cast<std::uint32_t>(p.b) << 16 | 0xff000000u);
    }
  return square;
}

bool Frame::Save(const std::string& path) const { return !empty() && engine::WritePng(pixels.data(), width, height, path); }

namespace {

bool Near(std::uint32_t p, std::uint32_t q) {
  constexpr int kLevels = 6;
  // Shifts 0, 8 and 16 cover the three colours; the top byte is ignored.
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)) > kLevels) return false;
  return true;
}

bool SameSize(const Frame& a, const Frame& b) { return a.width == b.width && a.height == b.height && !a.empty(); }

}  // namespace

double Likeness(const Frame& a, const Frame& b) {
  if (!SameSize(a, b)) return 0;
  std::size_t alike = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) alike += Near(a.pixels[i], b.pixels[i]) ? 1 : 0;
  return static_cast<double>(alike) / static_cast<double>(a.pixels.size());
}

double ChangeMade(const Frame& shown, const Frame& from, const Frame& to) {
  if (!SameSize(shown, from) || !SameSize(from, to)) return 0;
  std::size_t changed = 0, made = 0;
  for (std::size_t i = 0; i < to.pixels.size(); ++i) {
    // Pixels the change leaves alone do not count: with 200 that differ and 150 of them arrived,
    // the result is 0.75.
    if (Near(from.pixels[i], to.pixels[i])) continue;
    ++changed;
    made += Near(shown.pixels[i], to.pixels[i]) ? 1 : 0;
  }
  return changed == 0 ? 1 : static_cast<double>(made) / static_cast<double>(changed);
}

}  // namespace window_testing
