#pragma once
#include <vector>

namespace engine {

class Canvas;
class Runtime;
class Scene;

// Where frames come from and go to: a desktop window or a headless surface.
class Backend {
 public:
  virtual ~Backend() = default;
  // Window events and input for this frame; may ask the runtime to quit.
  virtual void PollEvents(Runtime& runtime) = 0;
  // Draws the active scenes.
  virtual void Draw(const std::vector<Scene*>& scenes) = 0;
  // Whether frames are paced by real time (a window) or stepped as fast as asked (headless).
  virtual bool realTime() const = 0;
  // The last frame drawn, for screenshots; null when the backend keeps none.
  virtual const Canvas* canvas() const { return nullptr; }
};

}  // namespace engine
