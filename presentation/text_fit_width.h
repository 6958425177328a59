#pragma once
#include "engine/behaviour.h"

namespace engine {
class TextMesh;
}

namespace lumevard {

// Shrinks its text evenly while it is wider than `maxWidth` reference pixels, so a long text of
// any language fits its place; at full size when it fits. Follows every change of the text.
class TextFitWidth : public engine::Behaviour {
 public:
  float maxWidth = 0;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::TextMesh* text = nullptr;
  float fullSize = 0;  // the text's own character size
};

}  // namespace lumevard
