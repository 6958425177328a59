#pragma once

namespace engine {

// The size of the drawn frame in pixels, set by the backend at the start of every frame (a
// window may be resized at any time).
struct Screen {
  static inline int width = 450;
  static inline int height = 800;
};

}  // namespace engine
