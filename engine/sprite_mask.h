#pragma once
#include <vector>

#include "engine/behaviour.h"
#include "engine/camera_view.h"
#include "engine/canvas.h"
#include "engine/sprite.h"

namespace engine {

// A rectangular window: renderers whose mask interaction asks for it show only inside (or only
// outside) the masks of their scene. The area is the sprite's rectangle under the object's
// transform (a unit square without a sprite); a turned mask covers its bounding box.
class SpriteMask : public Behaviour {
 public:
  SpritePtr sprite;

  Rect worldBounds() const;
  PixelRect PixelArea(const CameraView& view) const;

  static const std::vector<SpriteMask*>& enabledMasks();

 protected:
  void OnEnable() final;
  void OnDisable() final;
};

}  // namespace engine
