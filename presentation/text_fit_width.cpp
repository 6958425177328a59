/*
 * Refits the text each LateUpdate from the size captured at Awake, so shortened text can grow
 * back.
 */
#include "presentation/text_fit_width.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/text_mesh.h"
#include "presentation/builder_parts.h"

namespace lumevard {

void TextFitWidth::Awake() {
  text = GetComponent<engine::TextMesh>();
  if (text) fullSize = text->characterSize;
}

void TextFitWidth::LateUpdate() {
  if (!text || text->characterSize <= 0 || maxWidth <= 0) return;
  // Undoes the current shrink: 5 wide at size 0.5, with full size 1, means 10 wide.
  const float fullWidth = text->localBounds().width / text->characterSize * fullSize;
  const float room = maxWidth * kReferencePixel;
  text->characterSize = fullWidth > room ? fullSize * room / fullWidth : fullSize;
}

}  // namespace lumevard
