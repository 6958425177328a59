/*
 * Copies the configured order to the object's renderer at Awake; without a renderer, nothing
 * happens.
 */
#include "presentation/sorting_layer_handler.h"

#include "engine/object.h"
#include "engine/renderer.h"

namespace lumevard {

void SortingLayerHandler::Awake() {
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->sortingOrder = soritngOrder;
}

}  // namespace lumevard
