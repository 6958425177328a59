#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"

namespace engine {

// One pixel as stored: premultiplied RGBA, red in the lowest byte.
using Pixel = std::uint32_t;
Pixel PremultipliedPixel(Color straight);
Color StraightColor(Pixel premultiplied);

// An image the renderers sample: premultiplied pixels, row 0 at the top. Made once (drawn in
// code at start-up) and shared by every sprite and material that shows it.
class Texture {
 public:
  // Transparent; sizes below 1 become 1.
  Texture(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  void SetPixel(int x, int y, Color straight);
  Color GetPixel(int x, int y) const;
  // Row y's pixels. Once Apply has run, rows alike keep one copy of their pixels between them
  // (the middle rows of a panel, a card or a bar).
  const Pixel* row(int y) const { return pixels_.data() + rowStart_[static_cast<std::size_t>(y)]; }
  // Every pixel, row after row, to be written before Apply.
  Pixel* mutableData();
  // Call after changing pixels: refreshes what the drawing shortcuts rely on.
  void Apply();
  bool opaque() const { return opaque_; }    // every pixel has alpha 1
  bool uniform() const { return uniform_; }  // every pixel is the same
  bool uniformRows() const { return uniformRows_; }  // every row is one colour (a vertical gradient)
  // The longest run of one colour in row y, columns from (included) to (excluded): the middle
  // of a rounded card, a bar or a panel, drawn without sampling.
  struct Run {
    int from = 0, to = 0;
  };
  Run uniformRun(int y) const { return runs_[static_cast<std::size_t>(y)]; }
  // Tells drawings of this texture apart: unique per texture, and changed by every Apply.
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

 private:
  int width_;
  int height_;
  void Unshare();

  std::vector<Pixel> pixels_;
  std::vector<std::uint32_t> rowStart_;  // where each row's pixels begin
  bool rowsShared_ = false;
  bool opaque_ = false;
  bool uniform_ = true;
  bool uniformRows_ = true;
  std::vector<Run> runs_;
  std::uint64_t id_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
