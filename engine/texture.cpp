#include "engine/texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::uint64_t gNextTextureId = 0;
std::uint32_t ToByte(float v) { return static_cast<std::uint32_t>(std::lround(mathf::Clamp01(v) * 255.f)); }
}  // namespace

Pixel PremultipliedPixel(Color c) {
  const float a = mathf::Clamp01(c.a);
  return ToByte(c.r * a) | ToByte(c.g * a) << 8 | ToByte(c.b * a) << 16 | ToByte(a) << 24;
}

Color StraightColor(Pixel p) {
  const float a = static_cast<float>(p >> 24) / 255.f;
  if (a <= 0) return {0, 0, 0, 0};
  auto channel = [&](int shift) { return std::min(1.f, static_cast<float>((p >> shift) & 0xff) / 255.f / a); };
  return {channel(0), channel(8), channel(16), a};
}

Texture::Texture(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0),
      runs_(static_cast<std::size_t>(height_), Run{0, width_}),
      id_(++gNextTextureId) {}

void Texture::SetPixel(int x, int y, Color straight) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
      PremultipliedPixel(straight);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  return StraightColor(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]);
}

void Texture::Apply() {
  ++version_;
  opaque_ = std::all_of(pixels_.begin(), pixels_.end(), [](Pixel p) { return (p >> 24) == 0xff; });
  uniform_ = std::all_of(pixels_.begin(), pixels_.end(), [&](Pixel p) { return p == pixels_.front(); });
  uniformRows_ = true;
  for (int y = 0; y < height_; ++y) {
    const Pixel* row = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    Run& longest = runs_[static_cast<std::size_t>(y)];
    longest = {};
    for (int from = 0, to = 0; from < width_; from = to) {
      while (to < width_ && row[to] == row[from]) ++to;
      if (to - from > longest.to - longest.from) longest = {from, to};
    }
    uniformRows_ = uniformRows_ && longest.to - longest.from == width_;
  }
}

}  // namespace engine
