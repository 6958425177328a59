#include "engine/scene_load_operation.h"

namespace engine {

float SceneLoadOperation::progress() const {
  if (done_) return 1.f;
  if (stepsRun_ >= steps_.size()) return 0.9f;  // exactly, for loaders that wait for it
  return 0.9f * static_cast<float>(stepsRun_) / static_cast<float>(steps_.size());
}

}  // namespace engine
