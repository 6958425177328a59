/*
 * Builds each picture from distance formulas: a helper measures how far a pixel lies from a
 * shape's edge, Edge or SmoothStep turns that into coverage, and Grey makes the colour, mostly
 * white with coverage as its alpha. The lambdas are handed to TextureFactory::Painted, with
 * coordinates measured from the picture's centre and y pointing up, while plain circles, rings and
 * rounded boxes come from the factory directly. Distances are negative inside a shape, so callers
 * flip the sign before passing them to Edge. Overlapping parts are joined with max on coverage or
 * min on distance, which keeps alpha from adding up where they cross.
 */
#include "presentation/theme_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/texture_factory.h"

namespace lumevard {
namespace {

using engine::Color;
using engine::SpritePtr;
using engine::TextureFactory;
using engine::mathf::Clamp01;

constexpr float kDotRadius = ThemeSprites::kDotSize * 0.5f;
constexpr float kTargetRadius = ThemeSprites::kTargetSize * 0.5f;

// Coverage of a pixel `inside` pixels within an edge: a one-pixel soft edge.
float Edge(float inside) { return Clamp01(inside + 0.5f); }

// Eases from 0 at `from` to 1 at `to`, flat at both ends, and holds those values outside. The two
// bounds must differ, as their difference is the divisor.
float SmoothStep(float from, float to, float x) {
  const float t = Clamp01((x - from) / (to - from));
  return t * t * (3 - 2 * t);
}

// Distance from a rounded box of half size (hx, hy) and corner radius r; negative inside.
float BoxDistance(float x, float y, float hx, float hy, float r) {
  // Folding by abs leaves one quadrant to solve. With half size 46 and radius 22, the point (46,
  // 0) gives qx = 22 and qy = -24, so the result is 22 + 0 - 22 = 0, exactly on the edge. The
  // radius must not exceed either half size.
  const float qx = std::abs(x) - (hx - r), qy = std::abs(y) - (hy - r);
  return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

// Only alpha is clamped; the brightness goes through as given, so each formula has to keep it
// within 0 to 1 itself.
Color Grey(float value, float alpha) { return {value, value, value, Clamp01(alpha)}; }

// How far a point faces the light from the upper left, 0 (away) to 1 (towards).
float Lit(float x, float y, float radius) { return Clamp01(0.5f + 0.5f * (-0.45f * x + 0.89f * y) / radius); }

SpritePtr Dot(const char* name, const std::function<Color(float, float)>& colorAt) {
  return TextureFactory::Painted(name, ThemeSprites::kDotSize, ThemeSprites::kDotSize, {}, colorAt);
}

SpritePtr Target(const char* name, const std::function<Color(float, float)>& colorAt) {
  return TextureFactory::Painted(name, ThemeSprites::kTargetSize, ThemeSprites::kTargetSize, {}, colorAt);
}

// A tile that repeats without seams: `valueAt` sees coordinates within one 64-pixel period.
SpritePtr Tile(const char* name, const std::function<float(float, float)>& valueAt) {
  return TextureFactory::Painted(name, 64, 64, {}, [&](float x, float y) { return Grey(valueAt(x, y), 1); });
}

}  // namespace

SpritePtr ThemeSprites::FlatDot() { return TextureFactory::Circle(kDotSize); }

SpritePtr ThemeSprites::ShadedDot() {
  return Dot("shaded dot", [](float x, float y) {
    // The radius stops a pixel short of the picture's half width, so the soft edge reaches zero at
    // 47.5, before the texture ends at 48.
    const float r = kDotRadius - 1, d = std::hypot(x, y);
    float v = 0.8f + 0.16f * Lit(x, y, r);
    const float glint = 1 - SmoothStep(0, 0.3f * r, std::hypot(x + 0.34f * r, y - 0.4f * r));
    // Moves the brightness 90% of the way to white rather than adding to it, so the glint cannot
    // push it past 1. The centre lies outside the glint and stays at 0.8 + 0.16 * 0.5 = 0.88.
    v += (1 - v) * 0.9f * glint;
    v *= 1 - 0.08f * SmoothStep(0.78f * r, r, d);
    return Grey(v, Edge(r - d));
  });
}

SpritePtr ThemeSprites::BubbleDot() {
  return Dot("bubble dot", [](float x, float y) {
    const float r = kDotRadius - 1, d = std::hypot(x, y);
    // The body is more opaque towards its border: alpha 0.34 in the middle, rising to 0.74 at the
    // edge. The rim then covers the outer four pixels fully.
    const float body = (0.34f + 0.4f * SmoothStep(0.3f * r, r, d)) * Edge(r - d);
    const float rim = Edge(r - d) * Edge(d - (r - 4));
    const float glint = Edge(0.15f * r - std::hypot(x + 0.4f * r, y - 0.42f * r));
    return Grey(1, std::max({body, rim, glint}));
  });
}

SpritePtr ThemeSprites::NeonDot() {
  return Dot("neon dot", [](float x, float y) {
    const float d = std::hypot(x, y), tubeRadius = 35;
    const float tube = Edge(4.5f - std::abs(d - tubeRadius));
    // The glow falls off as a bell curve on both sides of the tube. At radius 47 it is down to
    // about 0.03, so cutting it there to stay within the picture hardly shows.
    const float glow = 0.6f * std::exp(-std::pow((d - tubeRadius) / 7.f, 2.f)) * Edge(kDotRadius - 1 - d);
    const float core = 0.18f * Edge(tubeRadius - 5 - d);
    return Grey(1, std::max({tube, glow, core}));
  });
}

SpritePtr ThemeSprites::FrostDot() {
  return Dot("frost dot", [](float x, float y) {
    const float r = kDotRadius - 2, d = std::hypot(x, y);
    // The ring is cut out of alpha, not painted, so whatever lies behind the dot shows through a
    // gap 3.2 pixels wide at radius 32.2. The disc inside it is brighter than the band outside.
    const float cut = Edge(1.6f - std::abs(d - 0.7f * r));
    const float v = d < 0.7f * r ? 0.95f + 0.05f * Lit(x, y, r) : 0.86f + 0.12f * Lit(x, y, r);
    return Grey(v, Edge(r - d) * (1 - cut));
  });
}

SpritePtr ThemeSprites::RoundedTile() { return TextureFactory::RoundedRect(kDotSize, kDotSize, 22); }

SpritePtr ThemeSprites::InkTile() {
  return Dot("ink tile", [](float x, float y) {
    const float d = BoxDistance(x, y, kDotRadius - 2, kDotRadius - 2, 22);
    // The distance runs from 0 at the edge to negative inside, so d + 6 is positive only in the
    // outer six pixels, which turn dark. Alpha comes from the same distance, so outline and shape
    // stay concentric.
    const float ink = Edge(d + 6);
    return Color{engine::mathf::Lerp(Grey(1, 1), Grey(0.1f, 1), ink)}.WithAlpha(Edge(-d));
  });
}

SpritePtr ThemeSprites::EmptyPip() {
  return Dot("empty pip", [](float x, float y) { return Grey(1, Edge(15 - std::hypot(x, y))); });
}

SpritePtr ThemeSprites::EmptyRing() {
  return Dot("empty ring", [](float x, float y) { return Grey(1, Edge(2 - std::abs(std::hypot(x, y) - 35))); });
}

SpritePtr ThemeSprites::EmptyTile() {
  return Dot("empty tile", [](float x, float y) { return Grey(1, Edge(-BoxDistance(x, y, 22, 22, 9))); });
}

SpritePtr ThemeSprites::TargetRing() { return TextureFactory::Ring(kTargetSize, 8); }

SpritePtr ThemeSprites::TargetGlow() {
  return Target("target glow", [](float x, float y) {
    // The ring of light peaks at radius 54. It has not faded out where the circle would touch the
    // picture's sides, so the last factor ends it at radius 61 and no straight cut shows.
    const float d = std::hypot(x, y), ringRadius = kTargetRadius - 8;
    const float ring = std::exp(-std::pow((d - ringRadius) / 5.f, 2.f));
    const float fill = 0.14f * Edge(ringRadius - 4 - d);
    return Grey(1, std::max(ring, fill) * Edge(kTargetRadius - 1 - d));
  });
}

SpritePtr ThemeSprites::TargetHalo() { return TextureFactory::SoftShadow(kTargetSize, 26); }

SpritePtr ThemeSprites::TargetSquare() { return TextureFactory::RoundedRect(kTargetSize, kTargetSize, 30, 8); }

SpritePtr ThemeSprites::DotShadow() { return TextureFactory::SoftShadow(kDotSize + 12, 22); }

SpritePtr ThemeSprites::LineStroke(int thickness, int softness, Color color) {
  // At least two rows are painted, so a thickness of 0 or 1 gives the same picture as 2.
  const int height = std::max(thickness, 2);
  const float soft = static_cast<float>(std::max(softness, 1));
  // The name spells out all that changes the picture: the height really used, the softness and the
  // four colour channels. A new parameter that alters the pixels belongs here too, or different
  // strokes would share a name.
  const std::string name = "stroke " + std::to_string(height) + " " + std::to_string(softness) + " " +
                           std::to_string(color.r) + " " + std::to_string(color.g) + " " + std::to_string(color.b) +
                           " " + std::to_string(color.a);
  return TextureFactory::Painted(name, 8, height, {}, [=](float, float y) {
    const float inside = static_cast<float>(height) * 0.5f - std::abs(y);
    // With height 20 and softness 10, y = 5.5 leaves 4.5 pixels to the edge and gives half
    // coverage. A softness well above half the height keeps even the middle row below full
    // coverage.
    const float coverage = soft <= 1 ? Edge(inside) : SmoothStep(0, soft, inside + 0.5f);
    return color.WithAlpha(color.a * coverage);
  });
}

namespace {
constexpr int kFrameSize = 128;
// Has to hold the whole rounded corner, which ends 8 + 40 = 48 pixels in, or slicing would stretch
// the curve. It must also stay under half of kFrameSize; 52 leaves 24 pixels in the middle to
// stretch.
constexpr int kFrameCorner = 52;  // also the nine-slice border
}  // namespace

SpritePtr ThemeSprites::FrameWindow() {
  constexpr float half = kFrameSize * 0.5f, rim = 8, radius = 40;
  return TextureFactory::Painted("frame window", kFrameSize, kFrameSize,
                                 {kFrameCorner, kFrameCorner, kFrameCorner, kFrameCorner}, [=](float x, float y) {
                                   // The distance is passed without a sign change, so the outside
                                   // of the box is opaque and the window is clear.
                                   return Grey(1, Edge(BoxDistance(x, y, half - rim, half - rim, radius)));
                                 });
}

namespace {
// The diagonal frame is painted as one picture and cut into its pieces. The board lowers every
// other column by half a pitch: the middle pieces hang a notch over each lowered column, which
// they span with half a column on either side (their step is two columns), and the corners are
// half a column wide.
constexpr float kPitch = ThemeSprites::kBoardPitch;
constexpr float kDiagonalCorner = kPitch / 2;
constexpr float kDiagonalMiddle = 2 * kPitch;
constexpr float kNotchHalfWidth = kPitch / 2 + 8;  // the rim's width past the column
constexpr float kNotchDepth = kPitch / 2 + 8;
constexpr float kDiagonalStrip = kNotchDepth + 8;  // the middle pieces' height
constexpr float kDiagonalSide = 32;
// With a pitch of 176 the corners are 88 wide and the middle 352, so the picture is 528 wide. Its
// height is 104 + 32 + 104 = 240.
constexpr float kDiagonalWidth = 2 * kDiagonalCorner + kDiagonalMiddle;
constexpr float kDiagonalHeight = 2 * kDiagonalStrip + kDiagonalSide;
constexpr float kSeamOverlap = 1;  // a middle piece reaches a pixel under each neighbour: no seam

// The smaller of two distances with the corner between them rounded over `k`.
float SmoothMin(float a, float b, float k) {
  // Where the distances differ by `k` or more this is the plain minimum. Where they are equal it
  // is lowest, a quarter of `k` below them: 5 pixels for a fillet of 20.
  const float h = std::max(k - std::abs(a - b), 0.f) / k;
  return std::min(a, b) - h * h * k * 0.25f;
}
}  // namespace

std::vector<SpritePtr> ThemeSprites::DiagonalFramePieces() {
  // Painted and cut on the first call only. Later calls copy the vector, but its pointers lead to
  // the same eight sprites.
  static const std::vector<SpritePtr> pieces = [] {
    constexpr float rim = 8, radius = 40, notchRadius = 36, fillet = 20;
    const SpritePtr frame = TextureFactory::Painted(
        "diagonal frame", static_cast<int>(kDiagonalWidth), static_cast<int>(kDiagonalHeight), {},
        [=](float x, float y) {
          // Positive inside the window the dots show through.
          const float window =
              -BoxDistance(x, y, kDiagonalWidth / 2 - rim, kDiagonalHeight / 2 - rim, radius);
          // Each notch box is centred on the picture's outer edge, so only half of it reaches
          // inside: 96 pixels deep and 192 wide. It spans x 168 to 360 in the texture, well within
          // the middle piece.
          const float notchTop = BoxDistance(x, y - kDiagonalHeight / 2, kNotchHalfWidth, kNotchDepth, notchRadius);
          const float notchBottom = BoxDistance(x, y + kDiagonalHeight / 2, kNotchHalfWidth, kNotchDepth, notchRadius);
          // Open means inside the window and outside both notches. The rounded minimum fills the
          // sharp inner corner where a notch meets the rim.
          const float open = SmoothMin(window, std::min(notchTop, notchBottom), fillet);
          return Grey(1, Edge(-open));
        });
    constexpr float c = kDiagonalCorner, m = kDiagonalMiddle, far = kDiagonalCorner + kDiagonalMiddle;
    constexpr float strip = kDiagonalStrip, bottom = kDiagonalHeight - kDiagonalStrip;
    // Rectangles count down from the top, so the bottom pieces start at 240 - 104 = 136 and the
    // bottom corners at 240 - 88 = 152. The sides take rows 104 to 136, below the corner curves,
    // where the rim is straight and can be stretched without distortion.
    constexpr float cornerTop = 0, cornerBottom = kDiagonalHeight - c;
    // Texture rectangles, y down from the top, and the pivot on the frame's outer edge.
    const std::array<std::pair<engine::Rect, engine::Vector2>, 8> cuts{{
        {{0, cornerTop, c, c}, {0, 1}},
        {{c - kSeamOverlap, 0, m + 2 * kSeamOverlap, strip}, {0.5f, 1}},
        {{far, cornerTop, c, c}, {1, 1}},
        {{0, strip, kDiagonalSide, kDiagonalSide}, {0, 0.5f}},
        {{kDiagonalWidth - kDiagonalSide, strip, kDiagonalSide, kDiagonalSide}, {1, 0.5f}},
        {{0, cornerBottom, c, c}, {0, 0}},
        {{c - kSeamOverlap, bottom, m + 2 * kSeamOverlap, strip}, {0.5f, 0}},
        {{far, cornerBottom, c, c}, {1, 0}},
    }};
    std::vector<SpritePtr> out;
    for (const auto& [rect, pivot] : cuts) {
      auto piece = std::make_shared<engine::Sprite>();
      // All pieces share the one texture and differ in rectangle and pivot alone.
      piece->texture = frame->texture;
      piece->rect = rect;
      piece->pivot = pivot;
      out.push_back(std::move(piece));
    }
    return out;
  }();
  return pieces;
}

namespace {
constexpr int kMarkSize = 48;

// Distance from the segment a-b.
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  // Clamping holds the nearest point between the ends, so a stroke drawn from this distance gets
  // round caps. The two ends must differ, as the squared length is the divisor.
  const float t = Clamp01((px * dx + py * dy) / (dx * dx + dy * dy));
  return std::hypot(px - t * dx, py - t * dy);
}

SpritePtr Mark(const char* name, const std::function<float(float, float)>& coverageAt) {
  return TextureFactory::Painted(name, kMarkSize, kMarkSize, {}, [&](float x, float y) { return Grey(1, coverageAt(x, y)); });
}
}  // namespace

SpritePtr ThemeSprites::RadioOff() {
  return Mark("radio off", [](float x, float y) { return Edge(2.5f - std::abs(std::hypot(x, y) - 19)); });
}

SpritePtr ThemeSprites::RadioOn() {
  return Mark("radio on", [](float x, float y) {
    const float d = std::hypot(x, y);
    return std::max(Edge(2.5f - std::abs(d - 19)), Edge(11 - d));
  });
}

SpritePtr ThemeSprites::Tick() {
  return Mark("tick", [](float x, float y) {
    // The strokes share the point (-4, -10), and taking the nearer one joins them there without a
    // gap.
    const float d = std::min(SegmentDistance(x, y, -14, 1, -4, -10), SegmentDistance(x, y, -4, -10, 16, 12));
    return Edge(3.5f - d);
  });
}

SpritePtr ThemeSprites::Eye() {
  return Mark("eye", [](float x, float y) {
    // Two arcs meeting at the corners of the eye, and the pupil.
    const float lid = std::abs(std::hypot(x, std::abs(y) + 14) - 26);
    // The arcs belong to circles of radius 26 centred 14 pixels across the middle line. They peak
    // at y = 12 and meet near x = 21.9; the outline stops at 20, just short of that.
    const float outline = std::abs(x) < 20 ? Edge(2.2f - lid) : 0;
    return std::max(outline, Edge(6.5f - std::hypot(x, y)));
  });
}

SpritePtr ThemeSprites::PointingHand() {
  constexpr int kWidth = 112, kHeight = 144;
  return TextureFactory::Painted("pointing hand", kWidth, kHeight, {}, [](float x, float y) {
    // Distances (negative inside) of the raised index finger, the knuckles of the folded
    // fingers, the palm and the thumb; `crease` is the distance from the lines drawn inside.
    const auto hand = [](float px, float py, float& crease) {
      // The finger is a segment widened by 11, so its end is set 11 below kHandTipY and the
      // rounded tip lands exactly on it.
      const float index = SegmentDistance(px, py, -10, -4, -10, kHandTipY - 11) - 11;
      const float knuckles = BoxDistance(px - 17, py, 17, 13, 11);
      const float palm = BoxDistance(px - 8, py + 24, 27, 26, 14);
      const float thumb = SegmentDistance(px, py, -22, -30, -32, -8) - 9.5f;
      const float fingers = std::min(SegmentDistance(px, py, 11, -5, 11, 13), SegmentDistance(px, py, 23, -5, 23, 13));
      // Creases show only where a finger or thumb lies over the rest of the hand. Elsewhere the
      // large value keeps this edge out of the minimum below.
      const float indexEdge = px > -10 && py > -6 ? std::abs(index) : 1e3f;
      const float thumbEdge = px > -26 ? std::abs(thumb) : 1e3f;
      crease = std::min({fingers, indexEdge, thumbEdge});
      return std::min({index, knuckles, palm, thumb});
    };
    float crease = 0, unused = 0;
    const float d = hand(x, y, crease);
    const float cuff = BoxDistance(x - 8, y + 58, 23, 9, 3);
    // The shadow is the same hand and cuff moved 4 pixels right and 5 down. Its creases are not
    // drawn, hence `unused`.
    const float shadow = std::min(hand(x - 4, y + 5, unused), BoxDistance(x - 12, y + 63, 23, 9, 3));
    const float body = std::min(d, cuff);
    // Outside the hand only the shadow is painted, at full strength from 3 pixels within its edge
    // and gone 3 pixels beyond it.
    if (body > 0) return Grey(0.1f, 0.28f * Clamp01(1 - (shadow + 3) / 6));
    const bool inCuff = cuff < d;
    const float shade = inCuff ? 0.78f : 0.93f + 0.07f * Clamp01((y + 40) / 90);
    const float edge = std::max(Edge(3.2f - std::abs(body)), inCuff ? 0.f : Edge(1.4f - crease));
    // Blends the shade towards dark grey along the outline and the creases; the cuff has no
    // creases.
    const float value = shade + (0.18f - shade) * edge;
    return Grey(value, Edge(-body + 0.5f) + 0.28f * (1 - Edge(-body + 0.5f)));
  });
}

SpritePtr ThemeSprites::Backdrop(Color bottom, Color top) { return TextureFactory::Gradient(16, 256, bottom, top); }

SpritePtr ThemeSprites::DotGridTile() {
  return Tile("dot grid tile", [](float x, float y) { return 1 - 0.1f * Edge(3.5f - std::hypot(x, y)); });
}

SpritePtr ThemeSprites::BrickTile() {
  return Tile("brick tile", [](float x, float y) {
    // Courses 32 pixels high; the joints of the upper course sit half a brick along.
    const float course = std::min(std::abs(y), 32 - std::abs(y));
    const float jointX = y > 0 ? 32 - std::abs(x) : std::abs(x);
    const float mortar = std::max(Edge(1.2f - course), Edge(1.2f - jointX));
    return 1 - 0.09f * mortar;
  });
}

SpritePtr ThemeSprites::SnowTile() {
  struct Flake {
    float x, y, radius;
  };
  // Each flake, soft edge included, ends inside the 32-pixel half width, so none has to continue
  // on the opposite side.
  static constexpr Flake flakes[] = {{-20, 14, 2.6f}, {12, 23, 1.8f}, {24, -10, 3.f},  {-8, -22, 2.1f},
                                     {-27, -6, 1.5f}, {4, 3, 1.3f},   {-3, 28, 1.2f}, {28, 12, 1.4f}};
  return Tile("snow tile", [](float x, float y) {
    float flake = 0;
    for (const Flake& f : flakes) flake = std::max(flake, Edge(f.radius - std::hypot(x - f.x, y - f.y)));
    return 0.94f + 0.06f * flake;
  });
}

}  // namespace lumevard
