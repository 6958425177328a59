/*
 * Enabling only sets the flag; the next LateUpdate measures and places the row, a null entry
 * keeping an empty span so that indices match.
 */
#include "presentation/center_aligner_auto.h"

#include "engine/object.h"
#include "engine/transform.h"
#include "presentation/center_row_layout.h"

namespace lumevard {

void CenterAlignerAuto::OnEnable() { isAlign = true; }

void CenterAlignerAuto::LayOut() {
  std::vector<std::optional<RowSpan>> spans;
  for (engine::Transform* entry : objs)
    spans.push_back(entry ? MeasureRowEntry(entry->object()) : std::nullopt);
  LayOutRow(objs, spans, offset);
}

}  // namespace lumevard
