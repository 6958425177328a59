/*
 * A request sets a flag that the base class's LateUpdate consumes. LayOut then builds one span per
 * entry, an empty one for a null entry, because LayOutRow pairs entries and spans by index.
 */
#include "presentation/center_aligner.h"

#include <string>
#include <utility>

#include "engine/object.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "presentation/center_row_layout.h"

namespace lumevard {
namespace {

// The widest minutes and seconds the countdown shows, with its hair spaces round the colon.
constexpr const char* kTimerSample = "59\u200A:\u200A59";

std::optional<RowSpan> MeasureAsTimerSample(engine::Object& entry) {
  auto* text = entry.GetComponent<engine::TextMesh>();
  if (!text) return MeasureRowEntry(entry);
  // The sample stands in only while the width is read, and the entry's own string goes back before
  // returning. An entry with that name but no text mesh is measured as it is.
  std::string own = std::exchange(text->text, kTimerSample);
  std::optional<RowSpan> span = MeasureRowEntry(entry);
  text->text = std::move(own);
  return span;
}

}  // namespace

void CenterAligner::AlignObjects(bool _checkSpecialCase) {
  isAlign = true;
  checkSpecialCase = _checkSpecialCase;
}

void CenterAligner::LayOut() {
  std::vector<std::optional<RowSpan>> spans;
  for (engine::Transform* entry : objs) {
    if (!entry) {
      spans.emplace_back();
    } else if (checkSpecialCase && entry->object().name == kWeeklyTimerName) {
      spans.push_back(MeasureAsTimerSample(entry->object()));
    } else {
      spans.push_back(MeasureRowEntry(entry->object()));
    }
  }
  LayOutRow(objs, spans, offset);
}

}  // namespace lumevard
