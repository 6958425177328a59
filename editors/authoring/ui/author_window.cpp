/*
 * Draws the authoring interface anew each frame and passes what the user does to the
 * EditorManager, which holds the levels. Draw shows the tool bar and below it either the two level
 * lists or the selected level's controls and board. The editor's boardRedraws counter links the
 * two sides: a change of it closes the lists and makes the board drawing rebuild itself. Clicks in
 * the lists are parked in pending_ and run after drawing, and the place of each named control is
 * noted in controls_ on the way.
 */
#include "editors/authoring/ui/author_window.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "editors/authoring/authoring_palette.h"

namespace lumevard {
namespace {

constexpr float kToolBarHeight = 64;
constexpr float kControlsWidth = 300;
constexpr float kMinCellWidth = 170;  // room for a button's two small buttons
// At 100 reference pixels to a unit, 1024 pixels are 10.24 units.
constexpr float kViewUnitsHigh = 10.24f;  // the board camera shows 1024 reference pixels
constexpr float kDragScrollEdge = 0.1f;   // of the screen's height, where a drag scrolls the list
constexpr float kDragScrollPerSecond = 0.4f;
// Indexed by orientation, 0 linear and 1 diagonal. Each list accepts only its own type, so a level
// cannot be dropped into the other list.
const char* const kPayload[2] = {"LINEAR_LEVEL", "DIAGONAL_LEVEL"};
// DrawLevelControls casts the position in this array to EditButtonType, so the order has to follow
// that enum.
const char* const kToolNames[4] = {"Silhouette dot", "Line", "Start dot", "Eraser"};
constexpr engine::Color kToggleActiveColor = engine::Color::Hex(0x2f7de1);
constexpr engine::Color kHighlightColor = engine::Color::Hex(0xffffff);

ImU32 ToImColor(engine::Color c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f),
                                               std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)));
}
ImVec4 ToImVec4(engine::Color c) { return ImVec4(c.r, c.g, c.b, c.a); }

// Lines are matched by both ends in order, so a line from 1 to 2 is not the same as one from 2 to
// 1. The other types are matched by their cell, and a start dot never equals the silhouette dot in
// the same cell because the types differ.
bool SameObject(const ShapeElement& a, const ShapeElement& b) {
  if (a.shapeType != b.shapeType) return false;
  if (a.shapeType == EditButtonType::SILHOUETTE_LINE) return a.lineFrom == b.lineFrom && a.lineTo == b.lineTo;
  return a.rowIndex == b.rowIndex && a.columnIndex == b.columnIndex;
}

}  // namespace

AuthorWindow::AuthorWindow(EditorManager& editor, SDL_Renderer* renderer)
    : editor_(editor), thumbnails_(renderer), preview_(engine::Curve::EaseInOut(0, 0, 1, 1)) {}

// Takes the rectangle of the last item ImGui was given, so it has to be called right after the
// control it names, before another item is added. A name used twice in a frame keeps the later
// place.
void AuthorWindow::Remember(const std::string& name) {
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  controls_[name] = {min.x, min.y, max.x - min.x, max.y - min.y};
}

void AuthorWindow::Draw(const ImGuiSdlFrame& frame, float seconds) {
  controls_.clear();
  // Every selection hides the lists; Levels shows them again.
  if (selectionsSeen_ != editor_.boardRedraws && editor_.SelectedLevel()) listShown_ = false;
  selectionsSeen_ = editor_.boardRedraws;
  // Comes after the check above, so pressing Levels shows the lists in this same frame, and they
  // stay until boardRedraws changes again.
  DrawToolBar();
  if (listShown_ || !editor_.SelectedLevel()) {
    DrawLists();
  } else {
    DrawLevelControls();
    DrawBoard(frame, seconds);
  }
  // The list changes only once all of it is drawn.
  if (pending_) std::exchange(pending_, nullptr)();
  // Runs after the level buttons, which ask for their textures through TextureOf while they are
  // drawn.
  thumbnails_.FreeUnused();
}

void AuthorWindow::DrawToolBar() {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(display.x, kToolBarHeight));
  ImGui::Begin("Tool bar", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
  if (ImGui::Button("Save")) editor_.SaveButtonClicked();
  Remember("Save");
  ImGui::SameLine();
  if (ImGui::Button("Levels")) listShown_ = true;
  Remember("Levels");
  ImGui::SameLine();
  // The checkbox flips this copy, so the new value reaches the editor through
  // DiagonalToggleClicked alone.
  bool diagonal = editor_.isDiagonal;
  if (ImGui::Checkbox("Diagonal", &diagonal)) editor_.DiagonalToggleClicked(diagonal);
  Remember("Diagonal");
  if (const GameData* level = editor_.SelectedLevel()) {
    ImGui::SameLine();
    ImGui::ColorButton("##indicator", ToImVec4(kIndicatorColors[editor_.indicatorPassed ? 0 : 1]),
                       ImGuiColorEditFlags_NoTooltip, ImVec2(18, 18));
    ImGui::SameLine();
    ImGui::Text("Selected: %s level %d (%s)", level->orientation ? "diagonal" : "linear", level->level,
                level->id.empty() ? "?" : level->id.c_str());
  }
  // Drawn unformatted, so a percent sign in the text is shown as it is.
  ImGui::TextUnformatted(editor_.statusText.c_str());
  ImGui::End();
}

void AuthorWindow::DrawLists() {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos(ImVec2(0, kToolBarHeight));
  ImGui::SetNextWindowSize(ImVec2(display.x, display.y - kToolBarHeight));
  ImGui::Begin("Levels", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
  // Both lists share the width less the gap between them: 1000 pixels with a gap of 8 give 496
  // each.
  const float width = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2;
  const float height = ImGui::GetContentRegionAvail().y;
  DrawList(0, width, height);
  ImGui::SameLine();
  DrawList(1, width, height);
  ImGui::End();
}

void AuthorWindow::DrawList(int orientation, float width, float height) {
  // The group makes the heading and the list below it one item, which lets DrawLists put the
  // second list beside the first with SameLine.
  ImGui::BeginGroup();
  // Both lists have a button labelled Add level; the orientation in the ID keeps the two apart.
  ImGui::PushID(orientation);
  // Choosing a list sets the orientation of the level that Add level makes.
  if (ImGui::SmallButton("Add level")) {
    pending_ = [this, orientation] {
      editor_.SetDiagonalValue(orientation == 1);
      editor_.AddNewShapeButtonClicked();
    };
  }
  Remember(orientation ? "Add diagonal" : "Add linear");
  ImGui::PopID();
  ImGui::SameLine();
  ImGui::Text("%s levels: %d", orientation ? "Diagonal" : "Linear", editor_.CountOf(orientation));
  // One row is taken off the height for the heading above the list.
  ImGui::BeginChild(orientation ? "diagonal list" : "linear list", ImVec2(width, height - ImGui::GetFrameHeightWithSpacing()),
                    true);
  // The grid follows the list's width every frame; cells stay 1.1 times as high as wide.
  const ImGuiStyle& style = ImGui::GetStyle();
  const float room = ImGui::GetContentRegionAvail().x;
  // n cells need n - 1 gaps, hence the extra gap added to the room. With 900 pixels and a gap of
  // 8, 908 / 178 gives 5 columns, each (900 - 32) / 5 = 173.6 wide. A list narrower than one cell
  // still gets one column.
  const int columns = std::max(1, static_cast<int>((room + style.ItemSpacing.x) / (kMinCellWidth + style.ItemSpacing.x)));
  const float cellWidth = std::max((room - (columns - 1) * style.ItemSpacing.x) / columns, 40.f);
  // Counts only the levels of this list, while i runs over both kinds. With a linear, a diagonal
  // and a linear level, the last one has index 2 but grid position 1.
  int gridPosition = 0;
  for (std::size_t i = 0; i < editor_.gameDataClone.size(); ++i) {
    if ((editor_.gameDataClone[i]->orientation != 0) != (orientation != 0)) continue;
    if (gridPosition % columns != 0) ImGui::SameLine();
    DrawLevelButton(static_cast<int>(i), gridPosition++, cellWidth);
  }
  // While a button of this list is dragged, the list scrolls near the screen's top and bottom.
  const ImGuiPayload* payload = ImGui::GetDragDropPayload();
  if (payload && payload->IsDataType(kPayload[orientation]) && ImGui::GetScrollMaxY() > 0) {
    const float y = ImGui::GetIO().MousePos.y;
    const float screen = ImGui::GetIO().DisplaySize.y;
    // The speed is a share of the scroll range, so any list takes 2.5 s from end to end. With a
    // range of 3000 pixels, a frame of 1/60 s moves it by 20.
    const float step = kDragScrollPerSecond * ImGui::GetIO().DeltaTime * ImGui::GetScrollMaxY();
    // On a screen 800 high, the list scrolls up while the pointer is in the top 80 pixels and down
    // in the bottom 80. The outer limits stop it once the pointer has left the screen.
    if (y > 0 && y < kDragScrollEdge * screen) ImGui::SetScrollY(std::max(ImGui::GetScrollY() - step, 0.f));
    if (y > screen - kDragScrollEdge * screen && y < screen)
      ImGui::SetScrollY(std::min(ImGui::GetScrollY() + step, ImGui::GetScrollMaxY()));
  }
  ImGui::EndChild();
  ImGui::EndGroup();
}

// index counts over the levels of both lists and finds the level and its button, which share it;
// gridPosition is the place within one list and serves only dragging.
void AuthorWindow::DrawLevelButton(int index, int gridPosition, float cellWidth) {
  ShapeButtonHandler& button = editor_.shapeButtons[static_cast<std::size_t>(index)];
  const std::string suffix = std::to_string(index);
  // The ID comes from the level object and not from its index, so ImGui's state for the cell
  // follows the level when others are added, moved or deleted.
  ImGui::PushID(editor_.gameDataClone[static_cast<std::size_t>(index)].get());
  ImGui::BeginChild("cell", ImVec2(cellWidth, cellWidth * 1.1f), true,
                    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(origin.x - 4, origin.y - 4),
                                            ImVec2(origin.x + cellWidth - 12, origin.y),
                                            ToImColor(kIndicatorColors[button.passed ? 0 : 1]));
  // The thumbnail keeps its shape within the upper part of the cell.
  const float boxWidth = cellWidth - 2 * ImGui::GetStyle().WindowPadding.x;
  // Leaves room below the picture for two lines of text and the row of small buttons.
  const float boxHeight = cellWidth * 1.1f - 3 * ImGui::GetFrameHeightWithSpacing() - 12;
  float w = boxWidth;
  float h = boxHeight;
  if (button.shapeImage && button.shapeImage->width > 0 && button.shapeImage->height > 0) {
    // The smaller scale makes both sides fit: a picture of 300 by 100 in a box of 150 by 100 is
    // scaled by 0.5 to 150 by 50, then centred across the cell.
    const float scale = std::min(boxWidth / button.shapeImage->width, boxHeight / button.shapeImage->height);
    w = button.shapeImage->width * scale;
    h = button.shapeImage->height * scale;
  }
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (boxWidth - w) / 2);
  // In a very narrow cell the box height falls below zero, and ImGui needs a button with a size;
  // hence the floor of 1.
  const bool clicked = ImGui::ImageButton(thumbnails_.TextureOf(button.shapeImage), ImVec2(std::max(w, 1.f), std::max(h, 1.f)),
                                          ImVec2(0, 0), ImVec2(1, 1), 0, ImVec4(0.08f, 0.09f, 0.11f, 1));
  Remember("Level " + suffix);
  const int orientation = button.orientation != 0 ? 1 : 0;
  // Refers to the last item, the picture button, so no other item may come between the two.
  if (ImGui::BeginDragDropSource()) {
    // ImGui copies the payload, so handing it the address of a parameter is enough for a drag that
    // lasts many frames.
    ImGui::SetDragDropPayload(kPayload[orientation], &gridPosition, sizeof(gridPosition));
    ImGui::Text("Level %s (%s)", button.levelText.c_str(), button.idText.c_str());
    ImGui::EndDragDropSource();
  }
  // The release that ends a drag is no click.
  if (clicked && !ImGui::GetDragDropPayload()) {
    pending_ = [this, index] { editor_.ShapeSelected(index); };
  }
  ImGui::Text("%s  %s", button.levelText.c_str(), button.sizeText.c_str());
  ImGui::TextUnformatted(button.idText.c_str());
  // The captured index holds only as long as the list is unchanged; Draw runs the change at the
  // end of this same frame. There is one pending_ slot, so a later request in the frame replaces
  // an earlier one.
  if (ImGui::SmallButton("Duplicate")) pending_ = [this, index] { editor_.DuplicateShape(index); };
  Remember("Duplicate " + suffix);
  ImGui::SameLine();
  if (ImGui::SmallButton("Delete")) pending_ = [this, index] { editor_.DeleteShapeAtIndex(index); };
  Remember("Delete " + suffix);
  ImGui::EndChild();
  // After EndChild the last item is the whole cell, so a level can be dropped anywhere on it and
  // not just on the picture.
  if (ImGui::BeginDragDropTarget()) {
    if (const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(kPayload[orientation])) {
      const int from = *static_cast<const int*>(payload->Data);
      // Both positions count within the one list, so they are not indexes into gameDataClone as in
      // the other calls.
      pending_ = [this, orientation, from, gridPosition] { editor_.OnShapeElementAdded(orientation, from, gridPosition); };
    }
    ImGui::EndDragDropTarget();
  }
  ImGui::PopID();
}

void AuthorWindow::DrawLevelControls() {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos(ImVec2(0, kToolBarHeight));
  ImGui::SetNextWindowSize(ImVec2(kControlsWidth, display.y - kToolBarHeight));
  ImGui::Begin("Level", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
  ImGui::ColorButton("##valid", ToImVec4(kIndicatorColors[editor_.indicatorPassed ? 0 : 1]),
                     ImGuiColorEditFlags_NoTooltip, ImVec2(24, 24));
  ImGui::SameLine();
  ImGui::TextWrapped("%s", editor_.indicatorPassed ? "Ready to save" : editor_.validationProblem.c_str());
  ImGui::Separator();

  ImGui::SetNextItemWidth(160);
  ImGui::InputText("Id", &editor_.idInputField);
  Remember("Id");
  // Acts once the field is left after a change, not on each key.
  if (ImGui::IsItemDeactivatedAfterEdit()) editor_.SetShapeID(editor_.idInputField);
  ImGui::SetNextItemWidth(60);
  ImGui::InputText("Rows", &editor_.rowInputField, ImGuiInputTextFlags_CharsDecimal);
  Remember("Rows");
  // Waiting until the field is left keeps the level from being resized to 1 row while 12 is being
  // typed.
  if (ImGui::IsItemDeactivatedAfterEdit()) editor_.ChangeShapeDimentions();
  ImGui::SameLine();
  ImGui::SetNextItemWidth(60);
  ImGui::InputText("Columns", &editor_.columnInputField, ImGuiInputTextFlags_CharsDecimal);
  Remember("Columns");
  if (ImGui::IsItemDeactivatedAfterEdit()) editor_.ChangeShapeDimentions();
  if (ImGui::Button("Update the level's button")) editor_.UpdateEditedShape();
  Remember("Update");
  ImGui::Separator();

  ImGui::TextUnformatted("Tool (release the mouse on the board)");
  for (int tool = 0; tool < 4; ++tool) {
    const auto type = static_cast<EditButtonType>(tool);
    // Read once before the button, because a click can change the current tool and the style
    // pushed below has to be popped exactly when it was pushed.
    const bool on = editor_.currentEditButtonType == type;
    if (on) ImGui::PushStyleColor(ImGuiCol_Button, ToImVec4(kToggleActiveColor));
    if (ImGui::Button(kToolNames[tool], ImVec2(135, 0))) {
      // The old tool is switched off before the new one is switched on. A click on the active tool
      // skips this and sends just its own switch-off in the next call.
      if (editor_.currentEditButtonType && !on) editor_.OnToggleValueChanged(*editor_.currentEditButtonType, false);
      editor_.OnToggleValueChanged(type, !on);
    }
    if (on) ImGui::PopStyleColor();
    Remember("Tool " + std::to_string(tool));
    // Puts tools 0 and 1 in one row and 2 and 3 in the next.
    if (tool % 2 == 0) ImGui::SameLine();
  }
  const bool dotTool = editor_.currentEditButtonType == EditButtonType::SILHOUETTE_CIRCLE ||
                       editor_.currentEditButtonType == EditButtonType::CIRCLE;
  if (dotTool) {
    ImGui::TextUnformatted("Colour");
    // Codes start at 1; entry 0 of kCircleIndexColors gets no button. As with the tools, chosen is
    // read before the click so that push and pop match.
    for (int code = 1; code <= kAuthoringColorCodes; ++code) {
      const bool chosen = editor_.currentColorCode == code;
      if (chosen) ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 3);
      if (ImGui::ColorButton(("##colour" + std::to_string(code)).c_str(),
                             ToImVec4(kCircleIndexColors[static_cast<std::size_t>(code)]), ImGuiColorEditFlags_NoTooltip,
                             ImVec2(26, 26)))
        editor_.OnColorToggleChanged(code);
      if (chosen) ImGui::PopStyleVar();
      Remember("Colour " + std::to_string(code));
      // Five colours to a row; the last one ends its row even when that is not full.
      if (code % 5 != 0 && code != kAuthoringColorCodes) ImGui::SameLine();
    }
  }
  ImGui::Separator();
  if (ImGui::Checkbox("Labels", &labelsShown_)) board_.OnVisibilityChanged(labelsShown_);
  Remember("Labels");
  ImGui::SameLine();
  if (ImGui::Button("Preview the lines (E)")) preview_.Play(DrawnSteps());
  Remember("Preview");
  ImGui::TextWrapped(
      "W / S with the line tool: the step of the line under the mouse. A marks a line's start, B its end; "
      "a click on a line with the line tool turns it round.");
  ImGui::End();
}

// Gives one step per drawn line, in the order of silhouetteLines, so DrawBoard can use a line's
// index for the preview's masks too. Only the first silhouetteLineCount entries are read.
std::vector<int> AuthorWindow::DrawnSteps() const {
  std::vector<int> steps;
  for (int i = 0; i < board_.silhouetteLineCount; ++i) steps.push_back(board_.silhouetteLines[static_cast<std::size_t>(i)].stateIndex);
  return steps;
}

// Rebuilds the board drawing only when the editor's counter or the board's shape has changed.
// drawnRedraw_ starts at -1 and is compared for equality, so a counter at 0 still causes the first
// drawing.
void AuthorWindow::RedrawBoardIfNeeded(float aspect) {
  if (drawnRedraw_ == editor_.boardRedraws && drawnAspect_ == aspect) return;
  drawnRedraw_ = editor_.boardRedraws;
  drawnAspect_ = aspect;
  // The highlight and the running preview refer to the old drawing's objects and line indexes, so
  // both are dropped. Resizing the window to another aspect comes through here as well, and also
  // turns the labels back on.
  highlighted_.reset();
  preview_.Stop();
  labelsShown_ = true;
  if (const GameData* level = editor_.SelectedLevel()) board_.Redraw(*level, aspect);
  else board_.Clear();
}

// Gives nothing when no object is hit. Tools other than the eraser take the first hit.
std::optional<ShapeElement> AuthorWindow::ObjectUnderPointer(engine::Vector2 point) const {
  const std::vector<ShapeElement> hits = board_.HitTest(point);
  if (hits.empty()) return std::nullopt;
  const GameData* level = editor_.SelectedLevel();
  // The eraser takes the topmost object it would change: a start dot, else the silhouette dot
  // under it, else a line.
  if (editor_.currentEditButtonType == EditButtonType::ERASER && level) {
    for (const ShapeElement& hit : hits) {
      if (hit.shapeType != EditButtonType::CIRCLE) return hit;
      // Cells are stored row by row: row 1, column 2 of a level with 5 columns is cell 7. A start
      // cell without a dot is passed over, as is one beyond the end of startLayout; if no hit is
      // left, the first one is returned after all.
      const auto cell = static_cast<std::size_t>(hit.rowIndex * level->column + hit.columnIndex);
      if (cell < level->startLayout.size() && level->startLayout[cell] > 0) return hit;
    }
  }
  return hits.front();
}

void AuthorWindow::DrawBoard(const ImGuiSdlFrame& frame, float seconds) {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos(ImVec2(kControlsWidth, kToolBarHeight));
  ImGui::SetNextWindowSize(ImVec2(display.x - kControlsWidth, display.y - kToolBarHeight));
  // Begin reads the background colour, so the style can be popped right after it and does not
  // spread to other windows.
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.13f, 0.14f, 0.17f, 1));
  ImGui::Begin("Board", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImGui::PopStyleColor();
  const ImVec2 origin = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  // Has to come before the hit test and the drawing, so that both use the same board. The floor of
  // 1 avoids a division by zero when the window has no height.
  RedrawBoardIfNeeded(size.x / std::max(size.y, 1.f));
  preview_.Advance(seconds);

  // A board area 736 pixels high gives 71.875 pixels per unit; its width has no say in the scale.
  const float ppu = size.y / kViewUnitsHigh;  // pixels per unit
  const float scale = board_.containerScale;
  const ImVec2 centre(origin.x + size.x / 2, origin.y + size.y / 2);
  // Board y grows upwards and screen y downwards, hence the minus. At scale 1 and 71.875 pixels
  // per unit, the point (1, 2) lies 71.875 pixels right of the centre and 143.75 above it.
  const auto toScreen = [&](engine::Vector2 p) { return ImVec2(centre.x + p.x * scale * ppu, centre.y - p.y * scale * ppu); };

  // The object under the pointer, while a tool is chosen and the pointer is on the board.
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  if (editor_.currentEditButtonType && ImGui::IsWindowHovered()) {
    // Undoes the centring, the pixel scale and the flip of y, but not containerScale, so HitTest
    // gets the point in view units.
    highlighted_ = ObjectUnderPointer({(mouse.x - centre.x) / ppu, -(mouse.y - centre.y) / ppu});
  } else {
    highlighted_.reset();
  }
  const auto paint = [&](const BoardObject& object) {
    return ToImColor(highlighted_ && SameObject(*highlighted_, object.element) ? kHighlightColor : object.color);
  };

  ImDrawList* draw = ImGui::GetWindowDrawList();
  // At 100 pixels to a unit, half the width in units is pixels times 0.005: 100 pixels would give
  // a radius of 0.5.
  const float cellRadius = BoardDrawing::kCellPixels * 0.005f * scale * ppu;
  for (int i = 0; i < board_.silhouetteLineCount; ++i) {
    const BoardLine& line = board_.silhouetteLines[static_cast<std::size_t>(i)];
    // A running preview has a mask for each line, since it was started from DrawnSteps and a
    // redraw stops it. Otherwise the line's own value counts.
    const float mask = preview_.running() ? preview_.masks()[static_cast<std::size_t>(i)] : line.maskPercentage;
    const engine::Vector2 reached = line.start + (line.end - line.start) * std::clamp(mask, 0.f, 1.f);
    draw->AddLine(toScreen(line.start), toScreen(reached), paint(line.object), BoardDrawing::kLineThickness * scale * ppu);
  }
  // Later shapes cover earlier ones, so lines lie at the bottom, silhouette dots above them, then
  // the cells, and the labels on top.
  for (const BoardObject& dot : board_.silhouetteShapes)
    if (dot.shown) draw->AddCircleFilled(toScreen(dot.position), cellRadius * BoardDrawing::kSilhouetteScale, paint(dot), 40);
  for (std::size_t i = 0; i < board_.circleObjs.size(); ++i) {
    const BoardObject& cell = board_.circleObjs[i];
    if (!cell.shown) continue;
    draw->AddCircleFilled(toScreen(cell.position), cellRadius, paint(cell), 40);
    const ImVec2 p = toScreen(cell.position);
    // Notes a square half as wide as the circle around its centre, so each point of it lies within
    // the cell: a radius of 20 gives 20 by 20 pixels.
    controls_["Cell " + std::to_string(cell.element.rowIndex) + "_" + std::to_string(cell.element.columnIndex)] = {
        p.x - cellRadius / 2, p.y - cellRadius / 2, cellRadius, cellRadius};
  }
  const auto label = [&](engine::Vector2 at, const std::string& text, ImU32 colour) {
    const ImVec2 extent = ImGui::CalcTextSize(text.c_str());
    const ImVec2 p = toScreen(at);
    draw->AddText(ImVec2(p.x - extent.x / 2, p.y - extent.y / 2), colour, text.c_str());
  };
  for (int i = 0; i < board_.silhouetteLineCount; ++i) {
    const BoardLine& line = board_.silhouetteLines[static_cast<std::size_t>(i)];
    const ImVec2 mid = toScreen(line.object.position);
    // Noted before the label check, so a line can be found by name with its labels hidden too.
    controls_["Line " + std::to_string(line.object.element.lineFrom) + "_" + std::to_string(line.object.element.lineTo)] = {
        mid.x - 2, mid.y - 2, 4, 4};
    if (!line.labelsShown) continue;
    label(line.stepLabelPosition, line.stepLabel, IM_COL32(255, 255, 255, 255));
    label(line.aLabelPosition, "A", IM_COL32(255, 160, 60, 255));
    label(line.bLabelPosition, "B", IM_COL32(120, 200, 255, 255));
  }

  // The left button released on an object applies the tool; without such a release the keys
  // work: W and S change the step of the line under the pointer, E previews the lines.
  if (highlighted_ && ImGui::IsMouseReleased(ImGuiMouseButton_Left)) {
    // Called once the board is drawn, so the loops above see one unchanged drawing; a redraw it
    // causes waits for RedrawBoardIfNeeded in a later frame.
    editor_.ClickBoardObject(*highlighted_);
  } else if (!ImGui::GetIO().WantTextInput) {
    // Reached only while no text field takes input, so a W typed into the Id does not change a
    // line's step. A highlight exists only with a tool chosen, so W and S need one, while E needs
    // none.
    if (highlighted_ && frame.KeyPressed(SDL_SCANCODE_W)) editor_.StepLineUnderPointer(*highlighted_, +1);
    else if (highlighted_ && frame.KeyPressed(SDL_SCANCODE_S)) editor_.StepLineUnderPointer(*highlighted_, -1);
    else if (!editor_.currentEditButtonType && frame.KeyPressed(SDL_SCANCODE_E)) preview_.Play(DrawnSteps());
  }
  ImGui::End();
}

}  // namespace lumevard
