/*
 * Builds the row and its spans side by side from centerObjects, taking for each entry the fixed
 * width of the current language or a measured one, and passes both to LayOutRow. Awake first turns
 * off fixed widths whose list is too short.
 */
#include "presentation/center_aligner_localization.h"

#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "presentation/center_row_layout.h"
#include "presentation/lumevard_localization.h"
#include "presentation/settings_manager.h"

namespace lumevard {

// Fixed widths that miss a language are refused as the scene is built: the entry is measured.
void CenterAlignerLocalization::Awake() {
  const std::size_t languages = LumevardLocalization::languages().size();
  for (CenterObject& entry : centerObjects) {
    if (!entry.fixSize || entry.sizeArray.size() >= languages) continue;
    engine::Log::Error("Row on " + object().name + ": " + std::to_string(entry.sizeArray.size()) +
                       " fixed widths for " + std::to_string(languages) + " languages on " +
                       (entry.obj ? entry.obj->name : std::string("an empty entry")) + "; refused, it is measured");
    entry.fixSize = false;
  }
}

void CenterAlignerLocalization::Start() { settingsMan = SettingsManager::Instance(); }

void CenterAlignerLocalization::OnEnable() { isAlign = true; }

void CenterAlignerLocalization::LayOut() {
  // Looked up again while there is no settings manager, so a layout that comes before one exists
  // still works; it then uses language 0.
  if (!settingsMan) Start();
  const int language = settingsMan ? settingsMan->languageIndex : 0;
  std::vector<engine::Transform*> row;
  std::vector<std::optional<RowSpan>> spans;
  for (const CenterObject& entry : centerObjects) {
    row.push_back(entry.obj ? &entry.obj->transform() : nullptr);
    if (!entry.obj) {
      spans.emplace_back();
    } else if (entry.fixSize && language >= 0 && language < static_cast<int>(entry.sizeArray.size())) {
      // The index is checked against this list again because centerObjects is public and can
      // change after Awake. With 3 widths, language 3 is measured instead.
      spans.push_back(SpanOfWidth(*entry.obj, entry.sizeArray[static_cast<std::size_t>(language)]));
    } else {
      spans.push_back(MeasureRowEntry(*entry.obj));
    }
  }
  LayOutRow(row, spans, offset);
}

}  // namespace lumevard
