/*
 * Runs a pending layout, clearing the request first so that one made during LayOut stays pending.
 */
#include "presentation/center_row_aligner.h"

namespace lumevard {

void CenterRowAligner::LateUpdate() {
  if (!isAlign) return;
  isAlign = false;
  LayOut();
}

}  // namespace lumevard
