/*
 * Turns sprites and texts into spans, then places them in two passes: the first builds the row
 * rightwards from 0, the second shifts it by half the total, which is known only once the first
 * has ended.
 */
#include "presentation/center_row_layout.h"

#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"

namespace lumevard {

std::optional<RowSpan> SpanOfWidth(const engine::Object& entry, float width) {
  const auto* sprite = entry.GetComponent<engine::SpriteRenderer>();
  if (sprite && sprite->sprite) return RowSpan{width, width / 2};
  if (const auto* text = entry.GetComponent<engine::TextMesh>())
    return RowSpan{width, text->anchor == engine::TextAnchor::MIDDLE_LEFT ? 0 : width / 2};
  return std::nullopt;
}

std::optional<RowSpan> MeasureRowEntry(const engine::Object& entry) {
  const float scaleX = entry.transform().lossyScale().x;
  const auto* sprite = entry.GetComponent<engine::SpriteRenderer>();
  // The sprite's own size takes no account of the object's scale, so it is multiplied in here.
  if (sprite && sprite->sprite) return SpanOfWidth(entry, sprite->sprite->size().x * scaleX);
  if (const auto* text = entry.GetComponent<engine::TextMesh>()) return SpanOfWidth(entry, text->width());
  return std::nullopt;
}

void LayOutRow(const std::vector<engine::Transform*>& row, const std::vector<std::optional<RowSpan>>& spans,
               float offset) {
  float sum = 0;
  for (std::size_t i = 0; i < row.size() && i < spans.size(); ++i) {
    if (!row[i] || !spans[i]) continue;
    const RowSpan& span = *spans[i];
    // With offset 1 and centred entries 2 and 4 wide, x becomes 1 and 2 + 1 + 2 = 5, and sum ends
    // at 7. The shift by 3.5 leaves them at -2.5 and 1.5.
    row[i]->localPosition.x = i == 0 ? span.originFromLeft : sum + offset + span.originFromLeft;
    sum = i == 0 ? span.width : sum + span.width + offset;
  }
  for (engine::Transform* entry : row)
    if (entry) entry->localPosition.x -= sum / 2;
}

}  // namespace lumevard
