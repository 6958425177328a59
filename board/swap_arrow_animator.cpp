/*
 * Turns the base animator's curve value into offsets on the AnchorObject beside it, fetched first
 * so that a Show during the base OnEnable finds it.
 */
#include "board/swap_arrow_animator.h"

#include "engine/object.h"
#include "presentation/anchor_object.h"

namespace lumevard {

void SwapArrowAnimator::OnEnable() {
  anchor = GetComponent<AnchorObject>();
  BackAndForthAnimator::OnEnable();
}

void SwapArrowAnimator::Show(float curveValue) {
  if (!anchor) return;
  anchor->xTransform = engine::mathf::Lerp(fromPos.x, toPos.x, curveValue);
  anchor->yTransform = engine::mathf::Lerp(fromPos.y, toPos.y, curveValue);
}

}  // namespace lumevard
