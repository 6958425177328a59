/*
 * Draws textured rectangles and quads on the CPU into a buffer of premultiplied 32-bit pixels.
 * While a draw list is being recorded, the drawing calls just append commands; otherwise they draw
 * at once. Replay runs a list band by band through the same DrawImageNow and DrawQuadNow. These
 * compute colours and hand them to a sink, which blends them into the canvas or records them for a
 * cache that serves repeated drawings. Clip, reveal circle, frame counter and caches are state
 * shared by these steps, so the clip and circle must be set before the drawing they apply to.
 */
#include "engine/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/draw_list.h"

namespace engine {
namespace {

// Shared by the canvases, so a number handed out once is not handed out again, even to another
// canvas. The first one is 1.
std::uint64_t gNextGeneration = 0;

// The rows from `top` to `bottom` (in pixels, y down) that a drawing inside `clip` may touch.
RowSpan RowsWithin(float top, float bottom, PixelRect clip) {
  // Rounding outwards keeps partly covered rows: top 2.3 and bottom 4.1 give rows 2 up to, but not
  // including, 5. When the drawing misses the clip, the end is lifted to the start, so the span is
  // empty and not reversed.
  const int y0 = std::max(clip.y0, static_cast<int>(std::floor(top)));
  const int y1 = std::min(clip.y1, static_cast<int>(std::ceil(bottom)));
  return {y0, std::max(y0, y1)};
}

// A command of the list being recorded, with the clip, reveal and texture it is drawn with.
DrawCommand& Note(DrawList& list, DrawCommand::Kind kind, const Texture* texture, PixelRect clip,
                  const std::optional<RevealCircle>& reveal) {
  DrawCommand& c = list.commands.emplace_back();
  c.kind = kind;
  c.clip = clip;
  c.revealed = reveal.has_value();
  if (reveal) c.reveal = *reveal;
  c.texture = texture;
  // Id and version are noted as they are at recording time, with 0 for no texture. Replay draws
  // through the pointer, so the texture must still exist then.
  c.textureId = texture ? texture->id() : 0;
  c.textureVersion = texture ? texture->version() : 0;
  return c;
}

// A pixel's four channels as 16-bit lanes, and two pixels side by side; GCC's vector types, so
// the compiler uses the processor's vector instructions wherever it has them.
using Lanes = std::uint16_t __attribute__((vector_size(8)));
using LanePair = std::uint16_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(4)));
using BytePair = std::uint8_t __attribute__((vector_size(8)));
using Fixed4 = std::int32_t __attribute__((vector_size(16)));

// Sixteen bits leave room for a channel times a weight of up to 256 (255 × 256 = 65280). On a
// little-endian machine lane 3 is the top byte of the pixel, its alpha.
inline Lanes Widen(Pixel p) {
  Bytes b;
  std::memcpy(&b, &p, sizeof p);
  return __builtin_convertvector(b, Lanes);
}

// The conversion keeps just the low byte of a lane, so lanes must already be within 0..255 or they
// wrap.
inline Pixel Narrow(Lanes l) {
  const Bytes b = __builtin_convertvector(l, Bytes);
  Pixel p;
  std::memcpy(&p, &b, sizeof p);
  return p;
}

// Texels x0 and x1 of one row.
inline LanePair Pair(const Pixel* row, int x0, int x1) {
  BytePair b;
  // Neighbouring texels come in one eight-byte load. At the last texel x1 equals x0, and the same
  // load could run past the end of the row, so that texel is copied twice instead.
  if (x1 == x0 + 1) {
    std::memcpy(&b, row + x0, sizeof b);
  } else {
    const Pixel two[2] = {row[x0], row[x1]};
    std::memcpy(&b, two, sizeof b);
  }
  return __builtin_convertvector(b, LanePair);
}

// Bilinear blend of a 2 × 2 block, weights 0..256 towards the right and the bottom.
inline Lanes Bilinear(LanePair top, LanePair bottom, std::uint16_t fx, std::uint16_t fy) {
  // Rows are blended first, for both columns at once, then the columns. Each pair of weights adds
  // up to 256, so a sum stays within 65280 and fits its lane. With fy 64, values 100 above and 200
  // below give (100 × 192 + 200 × 64) >> 8 = 125.
  const LanePair v = (top * static_cast<std::uint16_t>(256 - fy) + bottom * fy) >> 8;
  const Lanes left = __builtin_shufflevector(v, v, 0, 1, 2, 3);
  const Lanes right = __builtin_shufflevector(v, v, 4, 5, 6, 7);
  return (left * static_cast<std::uint16_t>(256 - fx) + right * fx) >> 8;
}

inline Lanes Times(Lanes l, Lanes m) { return (l * m) >> 8; }  // l: 0..255, m: 0..256 per channel
inline Lanes Times(Lanes l, std::uint16_t m) { return (l * m) >> 8; }

// Premultiplied source over the opaque canvas: dst × (255 − a) / 255, rounded exactly, so the
// sum never passes 255, a clear source leaves the canvas as it is and alpha stays 255.
inline Pixel Over(Lanes src, Pixel dst) {
  // Adding 128 and then t >> 8 divides by 255 with rounding. Canvas 200 under alpha 128 gives t =
  // 200 × 127 + 128 = 25528, and (25528 + 99) >> 8 = 100. The bound on the sum rests on no source
  // channel being greater than the source's alpha.
  const Lanes t = Widen(dst) * static_cast<std::uint16_t>(255 - src[3]) + 128;
  return Narrow(src + ((t + (t >> 8)) >> 8));
}

// The same for two neighbouring pixels at once.
inline void OverPair(const Pixel* src, Pixel* dst) {
  BytePair s, d;
  std::memcpy(&s, src, sizeof s);
  std::memcpy(&d, dst, sizeof d);
  const LanePair source = __builtin_convertvector(s, LanePair);
  // Spreads each pixel's alpha over its own four lanes: lane 3 for the first pixel, lane 7 for the
  // second.
  const LanePair inverse = 255 - __builtin_shufflevector(source, source, 3, 3, 3, 3, 7, 7, 7, 7);
  const LanePair t = __builtin_convertvector(d, LanePair) * inverse + 128;
  const BytePair out = __builtin_convertvector(source + ((t + (t >> 8)) >> 8), BytePair);
  std::memcpy(dst, &out, sizeof out);
}

// Per-channel multipliers 0..256 of a premultiplied tint.
struct Tint {
  Lanes m{256, 256, 256, 256};
  bool white = true;
  static Tint Of(Color c) {
    // Alpha goes into the colour before scaling, because the texels it multiplies are
    // premultiplied. The colour (0.5, 1, 1, 0.5) becomes 64, 128, 128, 128. A scale of 256 keeps
    // full strength exact, as 255 × 256 >> 8 is 255 again.
    const float a = mathf::Clamp01(c.a);
    auto q = [](float v) { return static_cast<std::uint16_t>(std::lround(mathf::Clamp01(v) * 256.f)); };
    Tint t{{q(c.r * a), q(c.g * a), q(c.b * a), q(a)}, false};
    t.white = t.m[0] == 256 && t.m[1] == 256 && t.m[2] == 256 && t.m[3] == 256;
    return t;
  }
  Lanes Apply(Lanes l) const { return white ? l : Times(l, m); }
};

const Pixel kWhite[2] = {0xffffffffu, 0xffffffffu};  // no texture: white, wide enough for a pair

inline int CoverageOf(float lo, float hi) {  // overlap of a one-pixel span with [lo, hi], as 0..256
  return static_cast<int>(std::lround(std::clamp(hi - lo, 0.f, 1.f) * 256.f));
}

// Twice the signed area of the triangle a, b, p. The sign tells on which side of the line from a
// to b the point lies, and zero means it is on the line. For (0, 0), (4, 0), (0, 3) it is 12.
inline float EdgeFunction(Vector2 a, Vector2 b, Vector2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// A pixel centre exactly on an edge belongs to one of the two triangles that share it.
inline bool OwnsEdge(Vector2 a, Vector2 b) { return b.y > a.y || (b.y == a.y && b.x < a.x); }

}  // namespace

Canvas::Canvas(int width, int height) : width_(0), height_(0) { Resize(width, height); }

void Canvas::Resize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  // Old contents are dropped for opaque black. The canvas has to start opaque because Over assumes
  // an opaque destination.
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0xff000000u);
  ResetClip();
  NoteDirectDrawing();
}

// Takes a fresh number when pixels change by a route other than Replay, which leaves the
// generation as it is. A changed number therefore means that something was drawn directly or the
// canvas was resized.
void Canvas::NoteDirectDrawing() { generation_ = ++gNextGeneration; }

// Cut to the canvas, because the pixel loops index the buffer without a bounds check of their own.
void Canvas::SetClip(PixelRect clip) { clip_ = clip.Intersect({0, 0, width_, height_}); }
void Canvas::ResetClip() { clip_ = {0, 0, width_, height_}; }

Color Canvas::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  return StraightColor(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]);
}

// Falls from 256 to 0 across a band one pixel wide, centred on the circle's edge: with radius 10,
// distance 9.5 gives 256, 10 gives 128 and 10.5 gives 0. It reads reveal_ unchecked, so callers
// must test that a circle is set.
int Canvas::RevealWeight(float x, float y) const {
  const float d = Vector2::Distance({x, y}, reveal_->center);
  return static_cast<int>(std::clamp(reveal_->radius - d + 0.5f, 0.f, 1.f) * 256.f);
}

// Works out along one axis which two texels each destination pixel blends, with what weight, and
// how much of the pixel is covered. The destination size must be positive and `to` not below
// `from`; a negative source size reads the texels backwards.
void Canvas::BuildTaps(std::vector<Tap>& taps, int from, int to, float destStart, float destSize, float srcStart,
                       float srcSize, int textureSize) const {
  taps.resize(static_cast<std::size_t>(to - from));
  // Samples stay inside both the source rectangle and the texture, so texels next to the rectangle
  // do not bleed into the image's edges.
  const float lo = std::max(0.f, std::min(srcStart, srcStart + srcSize));
  const float hi = std::min(static_cast<float>(textureSize), std::max(srcStart, srcStart + srcSize));
  // Sample positions in texel-centre space: texel k sits at k.
  const float first = lo, last = std::max(lo, hi - 1.f);
  const float step = srcSize / destSize;
  for (int i = from; i < to; ++i) {
    // The two halves map pixel centres to texel centres. For 2 texels stretched over 4 pixels,
    // both from 0, the step is 0.5: pixel 1 gives 1.5 × 0.5 − 0.5 = 0.25, which is texels 0 and 1
    // with weight 64. Pixel 0 gives −0.25 and is clamped to 0.
    float s = srcStart + (static_cast<float>(i) + 0.5f - destStart) * step - 0.5f;
    s = std::clamp(s, first, last);
    const int i0 = static_cast<int>(s);
    const int i1 = std::min(i0 + 1, static_cast<int>(last));
    Tap& t = taps[static_cast<std::size_t>(i - from)];
    t.i0 = i0;
    t.i1 = std::max(i0, i1);
    t.weight = static_cast<int>((s - static_cast<float>(i0)) * 256.f);
    // With destStart at 2.25, pixel 2 is covered from 2.25 to 3 and gets 192 of 256, which gives
    // images soft edges at fractional positions.
    t.coverage = CoverageOf(std::max(static_cast<float>(i), destStart), std::min(static_cast<float>(i + 1), destStart + destSize));
  }
}

std::size_t Canvas::ImageKeyHash::operator()(const ImageKey& k) const {
  std::size_t h = std::hash<std::uint64_t>()(k.texture * 0x9e3779b97f4a7c15ull ^ k.version ^ (k.tint << 7));
  for (float f : {k.src[0], k.src[1], k.src[2], k.src[3], k.width, k.height, k.fractionX, k.fractionY}) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    h = h * 1099511628211ull ^ bits;
  }
  return h;
}

// Besides finding the map's bucket, this hash is what SeenBefore remembers of a quad before a key
// is stored.
std::size_t Canvas::QuadKeyHash::operator()(const QuadKey& k) const {
  std::size_t h = std::hash<std::uint64_t>()(k.texture * 0x9e3779b97f4a7c15ull ^ k.version);
  auto mix = [&](float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    h = h * 1099511628211ull ^ bits;
  };
  for (float f : k.values) mix(f);
  for (const Color& c : k.ramp) {
    mix(c.r);
    mix(c.g);
    mix(c.b);
    mix(c.a);
  }
  return h;
}

// Computes the colours of an image over `area` and passes them to the sink, as single
// premultiplied pixels or as runs. A run is opaque, fully covered and free of the reveal circle,
// so a sink may overwrite with it. Clear pixels may be left out, so a sink that records must begin
// with zeroed memory. The destination size must already be positive.
template <class Sink>
void Canvas::Resample(const Texture* texture, Rect dst, Rect src, Color tintColor, PixelRect area, Sink sink) {
  const Tint tint = Tint::Of(tintColor);
  const bool flat = !texture || texture->uniform();
  const bool rowsFlat = flat || texture->uniformRows();  // one colour per row: sample once a row
  BuildTaps(columns_, area.x0, area.x1, dst.x, dst.width, src.x, src.width, texture ? texture->width() : 1);
  BuildTaps(rows_, area.y0, area.y1, dst.y, dst.height, src.y, src.height, texture ? texture->height() : 1);
  for (int y = area.y0; y < area.y1; ++y) {
    const Tap& row = rows_[static_cast<std::size_t>(y - area.y0)];
    const Pixel* r0 = texture ? texture->row(row.i0) : kWhite;
    const Pixel* r1 = texture ? texture->row(row.i1) : kWhite;
    const auto fy = static_cast<std::uint16_t>(row.weight);
    Lanes rowColor{};
    int x = area.x0;
    if (rowsFlat) {
      // The row has one colour, so column 0 stands for the others and just the vertical blend is
      // left to do.
      rowColor = tint.Apply(Bilinear(Pair(r0, 0, 0), Pair(r1, 0, 0), 0, fy));
      // A row of one opaque colour: its fully covered middle is one run.
      if (rowColor[3] == 255 && row.coverage == 256 && !reveal_) {
        int first = area.x0, last = area.x1;
        while (first < last && columns_[static_cast<std::size_t>(first - area.x0)].coverage < 256) ++first;
        while (last > first && columns_[static_cast<std::size_t>(last - 1 - area.x0)].coverage < 256) --last;
        for (int edge = area.x0; edge < first; ++edge)
          sink(edge, y, Times(rowColor, static_cast<std::uint16_t>(columns_[static_cast<std::size_t>(edge - area.x0)].coverage)));
        // If no column is fully covered, first meets last and there is no run. Moving x to last
        // leaves the partly covered right edge to the general loop below.
        if (first < last) sink.Run(first, last, y, Narrow(rowColor));
        x = last;
      }
    }
    // Columns whose samples all fall in a run of one colour of both texel rows show that colour
    // as it is: bilinear sampling of equal texels gives them back exactly.
    Texture::Run run;
    if (!rowsFlat && !reveal_) {
      const Texture::Run a = texture->uniformRun(row.i0), b = texture->uniformRun(row.i1);
      // The part where both texel rows have a run. The rows may still differ in colour there, and
      // comparing one texel of each settles it.
      run = {std::max(a.from, b.from), std::min(a.to, b.to)};
      if (run.from >= run.to || r0[run.from] != r1[run.from]) run = {};
    }
    const Lanes runColor = run.from < run.to ? tint.Apply(Widen(r0[run.from])) : Lanes{};
    auto inRun = [&](const Tap& col) { return col.i0 >= run.from && col.i1 < run.to; };
    for (; x < area.x1; ++x) {
      const Tap& col = columns_[static_cast<std::size_t>(x - area.x0)];
      if (inRun(col) && runColor[3] == 255 && col.coverage == 256 && row.coverage == 256) {
        int end = x + 1;
        while (end < area.x1 && inRun(columns_[static_cast<std::size_t>(end - area.x0)]) &&
               columns_[static_cast<std::size_t>(end - area.x0)].coverage == 256)
          ++end;
        sink.Run(x, end, y, Narrow(runColor));
        // The loop's own ++x then moves on to `end`, the first pixel after the run.
        x = end - 1;
        continue;
      }
      // The coverages of the two axes multiply: half a column in half a row gives 128 × 128 >> 8 =
      // 64, a quarter of the pixel.
      int coverage = col.coverage * row.coverage >> 8;
      if (reveal_) coverage = coverage * RevealWeight(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) >> 8;
      Lanes color = rowColor;
      if (inRun(col)) {
        color = runColor;
      } else if (!rowsFlat) {
        const LanePair top = Pair(r0, col.i0, col.i1), bottom = Pair(r1, col.i0, col.i1);
        if (!(top[3] | top[7] | bottom[3] | bottom[7])) continue;  // clear texels add nothing
        color = tint.Apply(Bilinear(top, bottom, static_cast<std::uint16_t>(col.weight), fy));
      }
      if (coverage < 256) color = Times(color, static_cast<std::uint16_t>(coverage));
      if (color[3]) sink(x, y, color);
    }
  }
}

// Tells whether `pixels` more can be kept, sweeping out old images and quads when a limit is
// passed. Passing the entry limit sets off a sweep, but after it the pixel limit alone decides.
// The caller adds the new pixels to keptPixels_ itself.
bool Canvas::MakeRoom(std::size_t pixels) {
  constexpr std::size_t kMaxKept = 8192, kMaxPixels = 4u << 20;
  if (keptPixels_ + pixels <= kMaxPixels && kept_.size() + keptQuads_.size() <= kMaxKept) return true;
  if (lastEviction_ == frame_) return keptPixels_ + pixels <= kMaxPixels;  // one sweep a frame is enough
  lastEviction_ = frame_;
  auto stale = [&](const auto& entry) {
    // Entries used in this frame or the one before stay: in frame 10, those last used in frame 8
    // or earlier go. The pixel count is lowered here, while the entry still exists to tell its
    // size.
    const bool old = entry.second.lastUsed + 1 < frame_;
    if (old) keptPixels_ -= entry.second.pixels.size();
    return old;
  };
  std::erase_if(kept_, stale);
  std::erase_if(keptQuads_, stale);
  return keptPixels_ + pixels <= kMaxPixels;
}

// A cheap memory of hashes in a fixed table, where a newer hash replaces an older one in its slot.
// Mistakes cost little: a replaced hash delays keeping a drawing, and a shared one brings it
// forward. The caches compare full keys, so neither shows a wrong picture.
bool Canvas::SeenBefore(std::size_t hash) {
  constexpr std::size_t kSlots = 1 << 14;
  if (seen_.empty()) seen_.assign(kSlots, 0);
  hash |= 1;  // an empty slot holds 0
  std::size_t& slot = seen_[hash & (kSlots - 1)];
  if (slot == hash) return true;
  slot = hash;
  return false;
}

// Finds the finished tile of an image, or draws it when the image is seen again. Null means the
// caller must draw the image itself, which happens at first sight and when there is no room. The
// tile covers the whole image, not the clipped part, so it serves later drawings under other
// clips. A later sweep may erase it, so the pointer is for immediate use.
const Canvas::KeptImage* Canvas::Keep(const Texture* texture, Rect dst, Rect src, Color tint, PixelRect full) {
  const Tint t = Tint::Of(tint);
  std::uint64_t tintBits;
  std::memcpy(&tintBits, &t.m, sizeof tintBits);
  // Position counts just as an offset within the pixel grid: an image at x 10.25 and later at
  // 37.25 has offset 0.25 both times and shares a tile. The version keeps a tile from being used
  // once the texture has a new one.
  const ImageKey key{texture ? texture->id() : 0, texture ? texture->version() : 0, tintBits,
                     {src.x, src.y, src.width, src.height}, dst.width, dst.height,
                     dst.x - static_cast<float>(full.x0), dst.y - static_cast<float>(full.y0)};
  if (auto it = kept_.find(key); it != kept_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  if (!SeenBefore(ImageKeyHash{}(key))) return nullptr;
  // Drawn a second time: worth keeping, if there is room.
  const std::size_t size = static_cast<std::size_t>(full.x1 - full.x0) * static_cast<std::size_t>(full.y1 - full.y0);
  if (!MakeRoom(size)) return nullptr;
  KeptImage& fill = kept_[key];
  fill.lastUsed = frame_;
  // Zeroed first, since Resample may skip clear pixels and those have to read as clear in the
  // tile.
  fill.pixels.assign(size, 0);
  keptPixels_ += size;
  const int width = full.x1 - full.x0;
  struct Recorder {
    Pixel* tile;
    PixelRect full;
    int width;
    Pixel& At(int x, int y) const {
      return tile[static_cast<std::size_t>(y - full.y0) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x - full.x0)];
    }
    // Stored without blending, because what lies beneath differs from one drawing to the next;
    // DrawImageNow blends when it copies the tile.
    void operator()(int x, int y, Lanes color) const { At(x, y) = Narrow(color); }
    void Run(int x0, int x1, int y, Pixel p) const { std::fill_n(&At(x0, y), x1 - x0, p); }
  };
  Resample(texture, dst, src, tint, full, Recorder{fill.pixels.data(), full, width});
  return &fill;
}

void Canvas::DrawImage(const Texture* texture, Rect dst, Rect src, Color tint) {
  if (!recording_) {
    NoteDirectDrawing();
    DrawImageNow(texture, dst, src, tint);
    return;
  }
  if (tint.a <= 0) return;
  DrawCommand& c = Note(*recording_, DrawCommand::Kind::IMAGE, texture, clip_, reveal_);
  c.tint = tint;
  c.destination = dst;
  c.texels = src;
  // A negative height mirrors the image, so dst.y may be its lower edge. Replay uses these rows to
  // skip the command in bands it does not touch.
  c.rows = RowsWithin(std::min(dst.y, dst.yMax()), std::max(dst.y, dst.yMax()), clip_);
}

void Canvas::DrawImageNow(const Texture* texture, Rect dst, Rect src, Color tint) {
  // Turns a mirrored destination into an upright one that reads its source backwards, as BuildTaps
  // needs. With x 10 and width −4 it becomes x 6 and width 4, and a source from 0 with width 8
  // becomes one from 8 with width −8.
  if (dst.width < 0) {
    dst.x += dst.width;
    dst.width = -dst.width;
    src.x += src.width;
    src.width = -src.width;
  }
  if (dst.height < 0) {
    dst.y += dst.height;
    dst.height = -dst.height;
    src.y += src.height;
    src.height = -src.height;
  }
  // The negated comparisons also turn away a NaN size, which `dst.width <= 0` would let through to
  // the integer casts.
  if (!(dst.width > 0) || !(dst.height > 0) || tint.a <= 0) return;
  const PixelRect full{static_cast<int>(std::floor(dst.x)), static_cast<int>(std::floor(dst.y)),
                       static_cast<int>(std::ceil(dst.xMax())), static_cast<int>(std::ceil(dst.yMax()))};
  const PixelRect area = full.Intersect(clip_);
  if (area.empty()) return;
  // Large images (backgrounds, panels) are drawn straight; they are cheap per pixel already.
  const bool keepable = !reveal_ && (full.x1 - full.x0) * (full.y1 - full.y0) <= 256 * 256;
  if (const KeptImage* image = keepable ? Keep(texture, dst, src, tint, full) : nullptr) {
    const int width = full.x1 - full.x0;
    for (int y = area.y0; y < area.y1; ++y) {
      // Shifted back by full.x0, so that the same canvas x indexes both the tile and the canvas
      // row.
      const Pixel* from = image->pixels.data() + static_cast<std::size_t>(y - full.y0) * static_cast<std::size_t>(width) - full.x0;
      Pixel* out = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
      int x = area.x0;
      for (; x + 1 < area.x1; x += 2) {
        const Pixel a = from[x], b = from[x + 1];
        if ((a | b) == 0) continue;
        // Alpha is the top byte, so a value of at least 0xff000000 is opaque and can be copied
        // without blending.
        if (a >= 0xff000000u && b >= 0xff000000u) {
          out[x] = a;
          out[x + 1] = b;
        } else {
          OverPair(from + x, out + x);
        }
      }
      if (x < area.x1) out[x] = Over(Widen(from[x]), out[x]);
    }
    return;
  }
  struct Blender {
    Pixel* pixels;
    int width;
    Pixel& At(int x, int y) const {
      return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    void operator()(int x, int y, Lanes color) const {
      Pixel& out = At(x, y);
      // The area was cut to the clip beforehand, so x and y are inside the buffer here.
      out = color[3] == 255 ? Narrow(color) : Over(color, out);
    }
    void Run(int x0, int x1, int y, Pixel p) const { std::fill_n(&At(x0, y), x1 - x0, p); }
  };
  Resample(texture, dst, src, tint, area, Blender{pixels_.data(), width_});
}

void Canvas::DrawQuad(const Texture* texture, const CanvasVertex (&corners)[4], Rect bounds, const std::vector<Color>* ramp) {
  if (!recording_) {
    NoteDirectDrawing();
    DrawQuadNow(texture, corners, bounds, ramp);
    return;
  }
  DrawCommand& c = Note(*recording_, DrawCommand::Kind::QUAD, texture, clip_, reveal_);
  std::copy(std::begin(corners), std::end(corners), c.corners);
  c.texels = bounds;
  c.ramp = ramp ? recording_->AddRamp(*ramp) : -1;
  float top = corners[0].position.y, bottom = top;
  // The vertical extent is taken over the four corners because they may come in any order.
  for (const CanvasVertex& corner : corners) {
    top = std::min(top, corner.position.y);
    bottom = std::max(bottom, corner.position.y);
  }
  c.rows = RowsWithin(top, bottom, clip_);
}

void Canvas::DrawQuadNow(const Texture* texture, const CanvasVertex (&corners)[4], Rect bounds,
                         const std::vector<Color>* ramp) {
  // Unlike images, quads are kept under their exact corner positions, so one that moves is a new
  // drawing. A reveal circle is not part of the key, and such quads go straight to the rasterizer.
  if (!reveal_) {
    QuadKey key{texture ? texture->id() : 0, texture ? texture->version() : 0, {}, ramp ? *ramp : std::vector<Color>{}};
    float* value = key.values;
    // Eight floats for each of the four corners and four for the bounds make 36, which key.values
    // must have room for.
    for (const CanvasVertex& c : corners)
      for (float f : {c.position.x, c.position.y, c.texel.x, c.texel.y, c.color.r, c.color.g, c.color.b, c.color.a}) *value++ = f;
    for (float f : {bounds.x, bounds.y, bounds.width, bounds.height}) *value++ = f;
    auto it = keptQuads_.find(key);
    if (it == keptQuads_.end() && SeenBefore(QuadKeyHash{}(key))) {
      // Drawn a second time: record it over the whole canvas, so any clip can show it.
      KeptQuad recorded;
      RasterizeQuad(texture, corners, bounds, ramp, {0, 0, width_, height_}, [&](int x, int y, Lanes color) {
        // Adjoining pixels lengthen the last span; a gap or a new row opens another. Pixels 5, 6
        // and 9 of a row give one span at 5 of length 2 and one at 9 of length 1, whose pixels
        // start 2 later. This relies on RasterizeQuad going row by row from left to right.
        Span* span = recorded.spans.empty() ? nullptr : &recorded.spans.back();
        if (!span || span->y != y || span->x0 + span->length != x)
          span = &recorded.spans.emplace_back(Span{y, x, 0, recorded.pixels.size()});
        ++span->length;
        recorded.pixels.push_back(Narrow(color));
      });
      // The size is known only after recording. If there is no room, the recording is dropped and
      // the quad is drawn directly at the end of this method.
      if (MakeRoom(recorded.pixels.size())) {
        keptPixels_ += recorded.pixels.size();
        it = keptQuads_.emplace(std::move(key), std::move(recorded)).first;
      }
    }
    if (it != keptQuads_.end()) {
      KeptQuad& kept = it->second;
      kept.lastUsed = frame_;
      for (const Span& span : kept.spans) {
        if (span.y < clip_.y0 || span.y >= clip_.y1) continue;
        // For a span beside the clip x1 does not exceed x0, and neither loop below runs.
        const int x0 = std::max(span.x0, clip_.x0), x1 = std::min(span.x0 + span.length, clip_.x1);
        const Pixel* from = kept.pixels.data() + span.offset - span.x0;
        Pixel* out = pixels_.data() + static_cast<std::size_t>(span.y) * static_cast<std::size_t>(width_);
        int x = x0;
        for (; x + 1 < x1; x += 2) OverPair(from + x, out + x);
        if (x < x1) out[x] = Over(Widen(from[x]), out[x]);
      }
      return;
    }
  }
  RasterizeQuad(texture, corners, bounds, ramp, clip_, [&](int x, int y, Lanes color) {
    Pixel& out = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    out = Over(color, out);
  });
}

// Finds the pixels within `limit` whose centres lie in the quad and passes their non-clear colours
// to the sink, top row first and left to right. A centre must be on the inner side of each edge,
// so the corners have to form a convex outline in order. A quad of almost no area draws nothing.
template <class Sink>
void Canvas::RasterizeQuad(const Texture* texture, const CanvasVertex (&corners)[4], Rect bounds,
                           const std::vector<Color>* ramp, PixelRect limit, Sink sink) {
  // Corners counter-clockwise on the screen (y down), so every edge function is positive inside.
  CanvasVertex v[4] = {corners[0], corners[1], corners[2], corners[3]};
  float twiceArea = 0;
  for (int i = 0; i < 4; ++i) twiceArea += EdgeFunction({0, 0}, v[i].position, v[(i + 1) % 4].position);
  if (std::abs(twiceArea) < 1e-6f) return;
  // Swapping corners 1 and 3 reverses the direction round the quad. Whole vertices move, so texel
  // and colour stay with their position.
  if (twiceArea < 0) std::swap(v[1], v[3]);

  struct Edge {
    float a, b, c;  // a·x + b·y + c, positive inside
    bool owns;
    float At(float x, float y) const { return a * x + b * y + c; }
  };
  Edge edges[4];
  int edgeCount = 0;
  for (int i = 0; i < 4; ++i) {
    const Vector2 p = v[i].position, q = v[(i + 1) % 4].position;
    // Two equal corners make a triangle. Their edge would be zero everywhere and own nothing, so
    // keeping it would reject every pixel.
    if (p == q) continue;
    // EdgeFunction multiplied out, so testing a point takes two multiplications and the row loop
    // can solve for x.
    const float a = -(q.y - p.y), b = q.x - p.x;
    edges[edgeCount++] = {a, b, -(a * p.x + b * p.y), OwnsEdge(p, q)};
  }
  auto inside = [&](float x, float y) {
    for (int i = 0; i < edgeCount; ++i) {
      const float e = edges[i].At(x, y);
      if (e < 0 || (e == 0 && !edges[i].owns)) return false;
    }
    return true;
  };

  float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
  for (const CanvasVertex& c : v) {
    minX = std::min(minX, c.position.x);
    maxX = std::max(maxX, c.position.x);
    minY = std::min(minY, c.position.y);
    maxY = std::max(maxY, c.position.y);
  }
  const PixelRect box = PixelRect{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                                  static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY))}
                            .Intersect(limit);
  if (box.empty()) return;

  // Texel position and premultiplied tint (0..256) as planes through the three corners that span
  // the most area, in 16.16 fixed point.
  int i1 = 1, i2 = 2;
  float best = 0;
  for (int j = 1; j < 4; ++j)
    for (int k = j + 1; k < 4; ++k) {
      const float area = std::abs(EdgeFunction(v[0].position, v[j].position, v[k].position));
      if (area > best) {
        best = area;
        i1 = j;
        i2 = k;
      }
    }
  if (best < 1e-6f) return;
  const CanvasVertex& p0 = v[0];
  const CanvasVertex& p1 = v[i1];
  const CanvasVertex& p2 = v[i2];
  auto attributes = [](const CanvasVertex& c, float (&out)[6]) {
    const float a = c.color.a;
    // Half a texel is taken off so that whole numbers mean texel centres, as in BuildTaps.
    const float values[6] = {c.texel.x - 0.5f, c.texel.y - 0.5f, c.color.r * a * 256, c.color.g * a * 256,
                             c.color.b * a * 256, a * 256};
    std::copy(values, values + 6, out);
  };
  float f0[6], f1[6], f2[6];
  attributes(p0, f0);
  attributes(p1, f1);
  attributes(p2, f2);
  const Vector2 e1 = p1.position - p0.position, e2 = p2.position - p0.position;
  const float cross = e1.x * e2.y - e1.y * e2.x;
  float base[6], perX[6], perY[6];
  for (int k = 0; k < 6; ++k) {
    // Solves for the slopes that give the differences f1 − f0 along e1 and f2 − f0 along e2. With
    // e1 = (4, 0), e2 = (0, 2) and values 0, 8, 0, cross is 8, perX is 8 × 2 / 8 = 2 and perY is
    // 0. The area test above keeps cross away from zero.
    perX[k] = ((f1[k] - f0[k]) * e2.y - (f2[k] - f0[k]) * e1.y) / cross;
    perY[k] = ((f2[k] - f0[k]) * e1.x - (f1[k] - f0[k]) * e2.x) / cross;
    base[k] = f0[k] - perX[k] * p0.position.x - perY[k] * p0.position.y;
  }
  // 1.5 becomes 98304. Values must stay within about ±32768 to fit 32 bits.
  auto fixed = [](float value) { return static_cast<std::int32_t>(value * 65536.f); };
  const std::int32_t uStep = fixed(perX[0]), vStep = fixed(perX[1]);
  const Fixed4 tintStep{fixed(perX[2]), fixed(perX[3]), fixed(perX[4]), fixed(perX[5])};
  // Corners of one tint (a sprite, most lines) need no tint per pixel.
  const bool oneTint = p0.color == p1.color && p1.color == p2.color;
  const Tint cornerTint = Tint::Of(p0.color);

  const int tw = texture ? texture->width() : 1, th = texture ? texture->height() : 1;
  // Limits for sampling, at texel centres: bounds from 0 to 8 in a texture 16 wide give 0 and 7,
  // so the blend does not reach texel 8, outside the bounds.
  const float uLo = std::max(0.f, std::min(bounds.x, bounds.xMax()));
  const float uHi = std::max(uLo, std::min(static_cast<float>(tw), std::max(bounds.x, bounds.xMax())) - 1.f);
  const float vLo = std::max(0.f, std::min(bounds.y, bounds.yMax()));
  const float vHi = std::max(vLo, std::min(static_cast<float>(th), std::max(bounds.y, bounds.yMax())) - 1.f);
  const std::int32_t u0 = fixed(uLo), u1 = fixed(uHi), v0 = fixed(vLo), v1 = fixed(vHi);
  const int uLast = static_cast<int>(uHi), vLast = static_cast<int>(vHi);
  const bool revealed = reveal_.has_value();

  // The ramp as premultiplied multipliers (with the corners' tint when it is one), stepped along
  // u across the bounds in 16.16.
  std::vector<Lanes> rampLanes;
  std::int32_t rampScale = 0, rampOrigin = 0;
  if (ramp && !ramp->empty()) {
    const Color k = p0.color;
    for (const Color& c : *ramp)
      rampLanes.push_back(Tint::Of(oneTint ? Color{c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a} : c).m);
    // Five entries over bounds 8 wide give a scale of 4 / 8 = 0.5 entries a texel, so the index
    // runs from 0 at the left edge to 4 at the right. The origin lies half a texel lower because u
    // is measured from texel centres.
    const float span = std::max(1e-6f, std::abs(bounds.width));
    rampScale = fixed(static_cast<float>(rampLanes.size() - 1) / span);
    rampOrigin = fixed(std::min(bounds.x, bounds.xMax()) - 0.5f);
  }
  const int rampLast = static_cast<int>(rampLanes.size()) - 1;

  for (int y = box.y0; y < box.y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    // The span of pixel centres inside every edge, from where each edge crosses the row, settled
    // exactly at both ends.
    float from = static_cast<float>(box.x0), to = static_cast<float>(box.x1 - 1);
    bool empty = false;
    for (int i = 0; i < edgeCount; ++i) {
      const Edge& e = edges[i];
      const float rest = e.b * py + e.c;
      // A positive `a` bounds the row on the left, a negative one on the right. Rounding goes
      // outwards so no pixel is lost: with a = 1 and rest = −3.2 the start is floor(2.7) = 2, and
      // inside() then rejects centre 2.5 and settles on pixel 3.
      if (e.a > 0) {
        from = std::max(from, std::floor(-rest / e.a - 0.5f));
      } else if (e.a < 0) {
        to = std::min(to, std::ceil(-rest / e.a - 0.5f));
      } else if (rest < 0) {
        empty = true;
      }
    }
    if (empty || from > to) continue;
    int x = static_cast<int>(from), last = static_cast<int>(to);
    while (x <= last && !inside(static_cast<float>(x) + 0.5f, py)) ++x;
    while (last >= x && !inside(static_cast<float>(last) + 0.5f, py)) --last;
    if (x > last) continue;

    const float px = static_cast<float>(x) + 0.5f;
    // Evaluated afresh at each row's first pixel, so rounding errors from stepping do not build up
    // from row to row.
    auto at = [&](int k) { return fixed(base[k] + perX[k] * px + perY[k] * py); };
    std::int32_t u = at(0), w = at(1);
    Fixed4 tint{at(2), at(3), at(4), at(5)};
    // The product of two 16.16 numbers has 32 fraction bits, so it is formed in 64 bits and
    // shifted back to 16.
    std::int32_t rampAt = static_cast<std::int32_t>((static_cast<std::int64_t>(u - rampOrigin) * rampScale) >> 16);
    const std::int32_t rampStep = static_cast<std::int32_t>((static_cast<std::int64_t>(uStep) * rampScale) >> 16);
    for (; x <= last; ++x, u += uStep, w += vStep, tint += tintStep, rampAt += rampStep) {
      // Clamped copies are used for sampling, while u and w run on unclamped and stay linear along
      // the row.
      const std::int32_t su = std::clamp(u, u0, u1), sv = std::clamp(w, v0, v1);
      const int x0 = su >> 16, y0 = sv >> 16;
      const int x1 = std::min(x0 + 1, uLast), y1 = std::min(y0 + 1, vLast);
      const LanePair top = Pair(texture ? texture->row(y0) : kWhite, x0, x1);
      const LanePair bottom = Pair(texture ? texture->row(y1) : kWhite, x0, x1);
      if (!(top[3] | top[7] | bottom[3] | bottom[7])) continue;
      // The top eight fraction bits are the weight: position 2.75 is 180224 in fixed point, which
      // gives texel 2 and weight 192 towards texel 3.
      Lanes color = Bilinear(top, bottom, static_cast<std::uint16_t>((su >> 8) & 0xff), static_cast<std::uint16_t>((sv >> 8) & 0xff));
      if (!oneTint) {
        Fixed4 m = tint >> 16;
        // The planes can run past the ends of the range, and Times needs multipliers within
        // 0..256.
        m = m < 0 ? 0 : (m > 256 ? 256 : m);
        color = Times(color, __builtin_convertvector(m, Lanes));
      }
      // With one tint the ramp entries already contain it, and applying cornerTint as well would
      // tint twice.
      if (rampLast >= 0) {
        color = Times(color, rampLanes[static_cast<std::size_t>(std::clamp(rampAt >> 16, 0, rampLast))]);
      } else if (oneTint) {
        color = cornerTint.Apply(color);
      }
      if (revealed) color = Times(color, static_cast<std::uint16_t>(RevealWeight(static_cast<float>(x) + 0.5f, py)));
      if (color[3]) sink(x, y, color);
    }
  }
}

// Fills the whole canvas whatever the clip, and forces alpha to 1 because Over expects an opaque
// canvas. Drawn directly, it also begins a new frame for the caches; when recorded, Replay does
// that.
void Canvas::Clear(Color color) {
  if (recording_) {
    DrawCommand& c = recording_->commands.emplace_back();
    c.kind = DrawCommand::Kind::CLEAR;
    c.clip = {0, 0, width_, height_};
    c.tint = color.WithAlpha(1);
    c.rows = {0, height_};
    return;
  }
  NoteDirectDrawing();
  ++frame_;
  std::fill(pixels_.begin(), pixels_.end(), PremultipliedPixel(color.WithAlpha(1)));
}

// Redraws just the given rows, running the list in order for each span with the clip cut to it.
// Without a CLEAR command the drawings blend over what the rows already hold. The frame number
// rises once a call, not once a span, so the caches age by whole replays.
void Canvas::Replay(const DrawList& list, const std::vector<RowSpan>& rows) {
  ++frame_;
  for (const RowSpan& span : rows) {
    const int y0 = std::max(0, span.y0), y1 = std::min(height_, span.y1);
    if (y0 >= y1) continue;
    const PixelRect band{0, y0, width_, y1};
    for (const DrawCommand& c : list.commands) {
      // Row ends are exclusive: a command on rows 10 to 20 is skipped for a band from 20 to 30.
      if (c.rows.y1 <= y0 || c.rows.y0 >= y1) continue;
      if (c.kind == DrawCommand::Kind::CLEAR) {
        std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(y0) * width_,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(y1) * width_, PremultipliedPixel(c.tint));
        continue;
      }
      // The methods called below read clip_ and reveal_ from the canvas, so both are replaced for
      // each command.
      clip_ = c.clip.Intersect(band);
      reveal_ = c.revealed ? std::optional<RevealCircle>(c.reveal) : std::nullopt;
      if (c.kind == DrawCommand::Kind::IMAGE) {
        DrawImageNow(c.texture, c.destination, c.texels, c.tint);
      } else {
        DrawQuadNow(c.texture, c.corners, c.texels, list.Ramp(c.ramp));
      }
    }
  }
  // Keeps the last command's clip and circle from affecting later drawing. A clip or circle set
  // before the call is gone as well and must be set again.
  ResetClip();
  reveal_.reset();
}

}  // namespace engine
