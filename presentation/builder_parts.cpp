#include "presentation/builder_parts.h"

#include <utility>

#include "engine/object.h"
#include "presentation/theme_updater.h"

namespace lumevard {

engine::Object* PlaceChild(engine::Object& parent, std::string name, float x, float y) {
  engine::Object* child = parent.CreateChild(std::move(name));
  child->transform().localPosition = {x * kReferencePixel, y * kReferencePixel, 0};
  return child;
}

void FollowTheme(engine::Object& on, RendererTypeForTheme type, int poolEntry) {
  auto* updater = on.AddComponent<ThemeUpdater>();
  updater->rendererType = type;
  updater->colorPoolIndex = poolEntry;
}

}  // namespace lumevard
