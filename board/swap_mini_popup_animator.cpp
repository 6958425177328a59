#include "board/swap_mini_popup_animator.h"

#include "engine/object.h"

namespace lumevard {

void SwapMiniPopupAnimator::StopAnim() { object().SetActive(false); }

}  // namespace lumevard
