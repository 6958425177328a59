#include "screens/theme_list_builder.h"

#include "engine/collider.h"
#include "engine/object.h"
#include "presentation/builder_parts.h"
#include "presentation/theme_rows_builder.h"
#include "screens/simple_scroller.h"

namespace lumevard {
namespace {

// The touch area, which is also the visible frame, in reference pixels from the list's origin.
constexpr float kAreaTop = 300;
constexpr float kAreaBottom = -500;
constexpr float kAreaWidth = 560;

}  // namespace

std::string BuildThemeList(engine::Object& list, ThemeHandler& themes) {
  auto* area = list.AddComponent<engine::BoxCollider>();
  area->size = {kAreaWidth * kReferencePixel, (kAreaTop - kAreaBottom) * kReferencePixel};
  area->offset = {0, (kAreaTop + kAreaBottom) * 0.5f * kReferencePixel};
  auto* scroller = list.AddComponent<SimpleScroller>();
  scroller->touchArea = area;
  scroller->cellSize = kThemeRowPitch * kReferencePixel;
  // A row stands by its origin at the top of its cell, so the rows hang half a cell lower.
  engine::Object* rows = PlaceChild(list, "Rows", 0, -kThemeRowPitch * 0.5f);
  scroller->content = rows->CreateChild("Content");
  // A row shows only while all of it is inside the frame: its origin stays within the gap
  // between row and cell below the top, and a cell plus that gap above the bottom.
  constexpr float gap = (kThemeRowPitch - kThemeRowHeight) * 0.5f;
  scroller->topDisableLimit = (kAreaTop + gap) * kReferencePixel;
  scroller->bottomDisableLimit = (kAreaBottom + kThemeRowPitch - gap) * kReferencePixel;
  return BuildThemeRows(themes, *scroller);
}

}  // namespace lumevard
