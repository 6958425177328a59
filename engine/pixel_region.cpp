/*
 * Does set arithmetic on pixel rectangles by cutting them into pieces: Subtract removes one
 * rectangle, SubtractAll repeats it for a list, and the union and complement build on that.
 */
#include "engine/pixel_region.h"

#include <algorithm>

namespace engine {
namespace {
// Each cutter works on what the earlier ones left; with no cutters the pieces come back unchanged.
std::vector<PixelRect> SubtractAll(std::vector<PixelRect> pieces, const std::vector<PixelRect>& cutters) {
  for (const PixelRect& cut : cutters) {
    std::vector<PixelRect> next;
    for (const PixelRect& p : pieces)
      for (const PixelRect& rest : Subtract(p, cut)) next.push_back(rest);
    pieces.swap(next);
  }
  return pieces;
}
}  // namespace

std::vector<PixelRect> Subtract(PixelRect a, PixelRect b) {
  if (a.empty()) return {};
  const PixelRect overlap = a.Intersect(b);
  if (overlap.empty()) return {a};
  // For a = {0, 0, 10, 10} and b = {2, 3, 5, 6}: {0, 0, 10, 3}, {0, 6, 10, 10}, {0, 3, 2, 6} and
  // {5, 3, 10, 6}.
  std::vector<PixelRect> out;
  auto add = [&](PixelRect r) {
    if (!r.empty()) out.push_back(r);
  };
  add({a.x0, a.y0, a.x1, overlap.y0});                  // above
  add({a.x0, overlap.y1, a.x1, a.y1});                  // below
  add({a.x0, overlap.y0, overlap.x0, overlap.y1});      // left
  add({overlap.x1, overlap.y0, a.x1, overlap.y1});      // right
  return out;
}

std::vector<PixelRect> DisjointUnion(const std::vector<PixelRect>& rects) {
  std::vector<PixelRect> out;
  // After {0, 0, 4, 4}, the rectangle {2, 0, 6, 4} adds just {4, 0, 6, 4}.
  for (const PixelRect& r : rects)
    for (const PixelRect& piece : SubtractAll({r}, out)) out.push_back(piece);
  return out;
}

std::vector<PixelRect> Complement(PixelRect frame, const std::vector<PixelRect>& rects) {
  return SubtractAll({frame}, rects);
}

}  // namespace engine
