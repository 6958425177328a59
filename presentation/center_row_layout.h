#pragma once
#include <optional>
#include <vector>

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace lumevard {

// How wide an entry of a centred row is (world units) and how far its origin stands from its
// left edge.
struct RowSpan {
  float width = 0;
  float originFromLeft = 0;
};

// A sprite by its rectangle, a text by its drawn width; an object with neither is not measured.
std::optional<RowSpan> MeasureRowEntry(const engine::Object& entry);
// The span of a sprite or a text given its width; an object with neither is not measured.
std::optional<RowSpan> SpanOfWidth(const engine::Object& entry, float width);

// Lays the row out left to right, `offset` apart, keeping each entry's local y and z, then moves
// the whole row (unmeasured entries too) left by half its width, centring it on its parent's
// origin. The list's first entry starts the row at its left edge; an unmeasured entry is not
// placed and leaves no room.
void LayOutRow(const std::vector<engine::Transform*>& row, const std::vector<std::optional<RowSpan>>& spans,
               float offset);

}  // namespace lumevard
