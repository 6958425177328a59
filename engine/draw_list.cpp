/*
 * Decides whether two recorded commands draw alike by comparing the state common to the kinds
 * first, then what the kind itself needs. Destination, corners and ramps count only for the kinds
 * that use them, so leftovers there make no difference.
 */
#include "engine/draw_list.h"

namespace engine {
namespace {
bool SameVertex(const CanvasVertex& a, const CanvasVertex& b) {
  return a.position == b.position && a.texel == b.texel && a.color == b.color;
}
}  // namespace

bool DrawList::Same(std::size_t i, const DrawList& other, std::size_t j) const {
  const DrawCommand& a = commands[i];
  const DrawCommand& b = other.commands[j];
  if (a.kind != b.kind || a.clip != b.clip || a.revealed != b.revealed || a.textureId != b.textureId ||
      a.textureVersion != b.textureVersion || a.tint != b.tint || a.rows != b.rows)
    return false;
  // Without a reveal, the circle's values have no effect and may differ.
  if (a.revealed && (a.reveal.center != b.reveal.center || a.reveal.radius != b.reveal.radius)) return false;
  switch (a.kind) {
    case DrawCommand::Kind::CLEAR: return true;
    case DrawCommand::Kind::IMAGE: return a.destination == b.destination && a.texels == b.texels;
    case DrawCommand::Kind::QUAD: {
      for (int k = 0; k < 4; ++k)
        if (!SameVertex(a.corners[k], b.corners[k])) return false;
      // An index means something only in its own list, so ramps are compared by content: ramp 0
      // here may equal ramp 2 there.
      const std::vector<Color>* rampA = Ramp(a.ramp);
      const std::vector<Color>* rampB = other.Ramp(b.ramp);
      return a.texels == b.texels && (rampA == nullptr) == (rampB == nullptr) && (!rampA || SameColors(*rampA, *rampB));
    }
  }
  return false;
}

}  // namespace engine
