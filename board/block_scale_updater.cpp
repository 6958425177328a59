/*
 * On enabling, takes one over the parent's x scale, so 0.5 gives 2; a later change of the parent
 * waits for the next enabling.
 */
#include "board/block_scale_updater.h"

#include "engine/object.h"
#include "engine/transform.h"

namespace lumevard {

void BlockScaleUpdater::OnEnable() {
  const engine::Object* parent = object().parent();
  if (!parent) return;
  const float parentScale = parent->transform().localScale.x;
  if (parentScale == 0) return;
  scaleVal = 1 / parentScale;
  transform().localScale = {scaleVal, scaleVal, 1};
}

}  // namespace lumevard
