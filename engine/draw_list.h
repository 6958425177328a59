#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/canvas.h"
#include "engine/math.h"

namespace engine {

class Texture;

// One thing the canvas was asked to draw, with the clip and reveal it was asked under and the
// rows it may touch. Two equal commands draw the same pixels.
struct DrawCommand {
  enum class Kind : std::uint8_t { CLEAR, IMAGE, QUAD };

  Kind kind = Kind::CLEAR;
  PixelRect clip;
  bool revealed = false;
  RevealCircle reveal;
  const Texture* texture = nullptr;  // for drawing now; textures are told apart by id and version
  std::uint64_t textureId = 0, textureVersion = 0;
  Color tint;         // clear: the colour
  Rect destination;   // image
  Rect texels;        // image: the region shown; quad: the texel bounds
  CanvasVertex corners[4];
  int ramp = -1;      // quad: index into the list's ramps
  RowSpan rows;
};

// A frame as the canvas was asked to draw it: compared with the frame before to find the rows that
// changed, then drawn over those rows only.
class DrawList {
 public:
  std::vector<DrawCommand> commands;

  void Clear() {
    commands.clear();
    rampsUsed_ = 0;
  }
  int AddRamp(const std::vector<Color>& ramp) {
    if (rampsUsed_ == ramps_.size()) ramps_.emplace_back();
    ramps_[rampsUsed_].assign(ramp.begin(), ramp.end());
    return static_cast<int>(rampsUsed_++);
  }
  const std::vector<Color>* Ramp(int index) const {
    return index < 0 ? nullptr : &ramps_[static_cast<std::size_t>(index)];
  }
  // Whether command `i` of this list and `j` of `other` draw the same pixels.
  bool Same(std::size_t i, const DrawList& other, std::size_t j) const;

 private:
  // Bit for bit: a colour written alike draws alike.
  static bool SameColors(const std::vector<Color>& a, const std::vector<Color>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Color)) == 0);
  }

  std::vector<std::vector<Color>> ramps_;  // kept between frames, so their room is reused
  std::size_t rampsUsed_ = 0;
};

}  // namespace engine
