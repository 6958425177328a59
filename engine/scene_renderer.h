#pragma once
#include <vector>

#include "engine/canvas.h"

namespace engine {

class Renderer;
class Scene;

// Draws a frame: clears to the main camera's background, then every active and enabled renderer
// of the given scenes in draw order, through the main camera's view at the canvas's size.
class SceneRenderer {
 public:
  void Draw(Canvas& canvas, const std::vector<Scene*>& scenes);

 private:
  struct Entry {
    const Renderer* renderer;
    float z;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
