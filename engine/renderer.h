#pragma once
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/material.h"

namespace engine {

class RenderContext;

// Whether a renderer is cut by the sprite masks of its scene.
enum class MaskInteraction { NONE, VISIBLE_INSIDE_MASK, VISIBLE_OUTSIDE_MASK };

// Something drawn every frame while it is active and enabled. Draw order: `sortingOrder`, then z
// (nearer the camera, smaller z, later), then the order in which renderers were made.
class Renderer : public Behaviour {
 public:
  int sortingOrder = 0;
  // Shared with whoever else holds it; may be null.
  MaterialPtr material;

  std::uint64_t creationIndex() const { return creationIndex_; }
  // Draws into the frame; called by the scene renderer in draw order.
  virtual void Render(RenderContext& context) const = 0;

  // Every active and enabled renderer, of all scenes.
  static const std::vector<Renderer*>& enabledRenderers();

 protected:
  Renderer();
  void OnEnable() final;
  void OnDisable() final;

 private:
  std::uint64_t creationIndex_;
};

}  // namespace engine
