#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace window_testing {

struct Rgb {
  int r = 0, g = 0, b = 0;
  int DistanceTo(Rgb o) const;  // the largest difference of one channel
};

// What a window showed: opaque pixels, row 0 at the top, red in the lowest byte.
struct Frame {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;

  bool empty() const { return pixels.empty(); }
  Rgb At(int x, int y) const;
  bool Save(const std::string& path) const;
  // The square of pixels `half` either side of the point, clipped to the frame.
  Frame Crop(int x, int y, int half) const;
};

// The share of pixels, 0 to 1, that two frames of one size show alike (within a few levels per
// channel); 0 when their sizes differ.
double Likeness(const Frame& a, const Frame& b);
// Of the pixels where `to` and `from` differ, the share that `shown` shows as `to` does: how far
// a change from one frame to the other has come; 1 when they do not differ.
double ChangeMade(const Frame& shown, const Frame& from, const Frame& to);

}  // namespace window_testing
