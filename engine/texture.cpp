/*
 * Keeps premultiplied pixels along with the facts the drawing shortcuts read. Rows are reached
 * through rowStart_, which lets Apply() fold equal neighbouring rows into one copy, while
 * Unshare() restores the full grid before a write. Writes leave the flags, runs and version as
 * they were, so a batch of changes has to end with Apply().
 */
#include "engine/texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::uint64_t gNextTextureId = 0;
std::uint32_t ToByte(float v) { return static_cast<std::uint32_t>(std::lround(mathf::Clamp01(v) * 255.f)); }
}  // namespace

// Half-transparent red (1, 0, 0, 0.5) becomes 0x80000080: 0.5 * 255 rounds to 128 in both the red
// and alpha bytes.
Pixel PremultipliedPixel(Color c) {
  const float a = mathf::Clamp01(c.a);
  return ToByte(c.r * a) | ToByte(c.g * a) << 8 | ToByte(c.b * a) << 16 | ToByte(a) << 24;
}

Color StraightColor(Pixel p) {
  const float a = static_cast<float>(p >> 24) / 255.f;
  if (a <= 0) return {0, 0, 0, 0};
  // The cap matters for pixels written through mutableData(), where a colour byte may exceed the
  // alpha byte.
  auto channel = [&](int shift) { return std::min(1.f, static_cast<float>((p >> shift) & 0xff) / 255.f / a); };
  return {channel(0), channel(8), channel(16), a};
}

// The initialisers read width_ and height_, so those two must stay declared before the vectors.
Texture::Texture(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0),
      rowStart_(static_cast<std::size_t>(height_)),
      runs_(static_cast<std::size_t>(height_), Run{0, width_}),
      id_(++gNextTextureId) {
  for (int y = 0; y < height_; ++y) rowStart_[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(y * width_);
}

// Gives each row its own pixels again; otherwise a write to one row would show in the rows sharing
// its copy. Pointers got earlier from row() do not survive this.
void Texture::Unshare() {
  if (!rowsShared_) return;
  std::vector<Pixel> whole(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    std::copy_n(row(y), width_, whole.begin() + static_cast<std::ptrdiff_t>(y) * width_);
    rowStart_[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(y * width_);
  }
  pixels_ = std::move(whole);
  rowsShared_ = false;
}

// The pointer holds until the next Apply(), which replaces the storage.
Pixel* Texture::mutableData() {
  Unshare();
  return pixels_.data();
}

void Texture::SetPixel(int x, int y, Color straight) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Unshare();
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
      PremultipliedPixel(straight);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  return StraightColor(row(y)[x]);
}

// Reads through row() throughout, so it may run again on rows that are already shared.
void Texture::Apply() {
  ++version_;
  const Pixel first = row(0)[0];
  opaque_ = uniform_ = uniformRows_ = true;
  std::size_t distinct = 0;  // rows unlike the row above them
  for (int y = 0; y < height_; ++y) {
    const Pixel* pixels = row(y);
    const Pixel* end = pixels + width_;
    opaque_ = opaque_ && std::all_of(pixels, end, [](Pixel p) { return (p >> 24) == 0xff; });
    uniform_ = uniform_ && std::all_of(pixels, end, [&](Pixel p) { return p == first; });
    Run& longest = runs_[static_cast<std::size_t>(y)];
    longest = {};
    for (int from = 0, to = 0; from < width_; from = to) {
      while (to < width_ && pixels[to] == pixels[from]) ++to;
      // Strictly longer, so the leftmost of equal runs wins. A row A A B B B gives {2, 5}.
      if (to - from > longest.to - longest.from) longest = {from, to};
    }
    uniformRows_ = uniformRows_ && longest.to - longest.from == width_;
    if (y == 0 || !std::equal(pixels, end, row(y - 1))) ++distinct;
  }
  // One copy of each run of rows alike.
  std::vector<Pixel> kept;
  kept.reserve(distinct * static_cast<std::size_t>(width_));
  std::vector<std::uint32_t> starts(static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    const Pixel* pixels = row(y);
    // Only neighbours are compared: rows A A B A of width 4 keep three copies, with starts 0, 0,
    // 4, 8.
    if (y > 0 && std::equal(pixels, pixels + width_, row(y - 1))) {
      starts[static_cast<std::size_t>(y)] = starts[static_cast<std::size_t>(y) - 1];
      continue;
    }
    starts[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(kept.size());
    kept.insert(kept.end(), pixels, pixels + width_);
  }
  // Swapped in only now, because row() was still reading the old pixels and starts in the loop
  // above.
  pixels_ = std::move(kept);
  rowStart_ = std::move(starts);
  rowsShared_ = true;
}

}  // namespace engine
