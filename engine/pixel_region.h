#pragma once
#include <vector>

#include "engine/canvas.h"

namespace engine {

// `a` without `b`: up to four rectangles.
std::vector<PixelRect> Subtract(PixelRect a, PixelRect b);
// The same area as `rects`, as rectangles that do not overlap (so nothing is drawn twice).
std::vector<PixelRect> DisjointUnion(const std::vector<PixelRect>& rects);
// `frame` without the area of `rects`.
std::vector<PixelRect> Complement(PixelRect frame, const std::vector<PixelRect>& rects);

}  // namespace engine
