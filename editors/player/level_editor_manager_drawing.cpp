// The editor's board drawn from its puzzle: cells, frame, panels, background and lines, and its two
// animations, the pulse of a line's first dot and the preview of the closing drawing.
#include <algorithm>
#include <cmath>
#include <string>

#include "board/board_grid.h"
#include "board/closing_animation_plan.h"
#include "board/main_game_manager.h"
#include "editors/player/edited_puzzle.h"
#include "editors/player/level_editor_manager.h"
#include "engine/collider.h"
#include "engine/line_renderer.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "engine/sprite_renderer.h"
#include "engine/time.h"
#include "presentation/custom_input_manager.h"
#include "presentation/theme_handler.h"

namespace lumevard {
namespace {

// Sizes are worked out in reference pixels and multiplied by this once, where they become
// positions, widths or collider sizes.
constexpr float kUnit = kWorldUnitsPerReferencePixel;
constexpr float kGap = 80;           // reference pixels between two cells, and the board's margin
constexpr float kBoardHeight = 800;  // of the view's 1024: the rest is the editor's bars
constexpr int kShadowOrder = 0;
// Lines draw under the cells' shadows. The first stroke sits at -2 and each further stroke one
// lower, so -3, then -4.
constexpr int kLineOrder = -2;
constexpr float kTapBand = 2.5f;      // a line's tap area, in its widths
constexpr float kPulseDepth = 0.1f;   // how much a line's first dot shrinks as it pulses
constexpr float kPulseRate = 2;       // the pulse's progress per second: a beat a second

// A line sprite lies along the line, so its height is the stroke's thickness. A missing sprite
// gives width 0 and the stroke can't be seen.
float StrokeWidth(const engine::SpritePtr& stroke) { return stroke ? stroke->rect.height * kUnit : 0.f; }

// Cells and lines are pooled: a spare one is hidden and renamed, not destroyed, and a later,
// larger board takes it up again by index.
void PutAside(engine::Object& object) {
  object.SetActive(false);
  object.name = "Unused";
}

// A stroke of a line: its own material, so one group's reveal shows on its lines alone.
engine::LineRenderer* AddStroke(engine::Object& on, const engine::MaterialPtr& template_) {
  auto* stroke = on.AddComponent<engine::LineRenderer>();
  stroke->material = template_ ? std::make_shared<engine::Material>(*template_) : std::make_shared<engine::Material>();
  return stroke;
}

}  // namespace

// Gathers the frame parts for the layout helpers. The values are matched to BoardFrame by
// position, so a new part must go in at the same place in both.
BoardFrame LevelEditorManager::Frame() {
  return {framesGlobalContainer, linearFrame, diagonalFrameContainer, diagonalStaticPieces,
          &diagonalSprites,       &diagonalFramePieces, frameSides,        gameplayBackground};
}

// Redraws the whole board from gd. Cells go first, because the lines take their ends from
// silhouetteObjs and from the positions the cells were just given.
void LevelEditorManager::GenerateShape() {
  if (ThemeHandler* themes = ThemeHandler::Instance()) {
    // The game screen takes the editor's theme from here; no change is announced.
    themes->currentTheme = Preset();
    themes->currentThemeIndex = currentThemeIndex;
  }
  // Both layout methods dereference the preset and the containers unchecked, so this test has to
  // stay ahead of them. When it fails, the previous picture is left as it was.
  if (!Preset() || !circleContainer || !silhouetteContainer) return;
  CirclesGridLayout();
  GenerateSilhouette();
  gd->startLayout = gd->shapeData;
  engine::Vector3 place = circleContainer->transform().position();
  // The z is set after the layout, which resets the container's local position to zero. Done
  // earlier, the -1 would be lost.
  circleContainer->transform().SetPosition({place.x, place.y, -1});
}

// Returns the pooled cell or appends one. Callers must ask for indexes in rising order without
// gaps: a request past the end appends just one, so skipping ahead would return a cell stored
// under a lower index.
LevelShapeElement& LevelEditorManager::CellElement(int index) {
  if (index < static_cast<int>(circleObjs.size())) return *circleObjs[static_cast<std::size_t>(index)];
  engine::Object* cell = circleContainer->CreateChild("Circle");
  auto* element = cell->AddComponent<LevelShapeElement>();
  cell->AddComponent<engine::BoxCollider>()->isTrigger = true;
  element->shadowRen = cell->CreateChild("Shadow")->AddComponent<engine::SpriteRenderer>();
  element->shadowRen->sortingOrder = kShadowOrder;
  circleObjs.push_back(element);
  return *element;
}

void LevelEditorManager::CirclesGridLayout() {
  const ThemeContainer::ThemePreset& preset = *Preset();
  const GameData& puzzle = *gd;
  // Rebuilt in row order below. A line names its dots by their place in this list, counted from 1,
  // so the order is part of the puzzle's meaning.
  silhouetteObjs.clear();
  circleContainer->transform().localPosition = {0, 0, 0};
  const engine::SpritePtr& emptyDot = preset.circleSprites[0];
  const float ws = std::round(emptyDot ? emptyDot->rect.width : 0.f);
  const float hs = std::round(emptyDot ? emptyDot->rect.height : 0.f);
  // The empty cell's picture sets the pitch for every cell. A 100 pixel picture gives a pitch of
  // 180, and four columns make a board 4 * 180 + 80 = 800 wide.
  const float px = ws + kGap, py = hs + kGap;
  const float boardWidth = static_cast<float>(puzzle.column) * px + kGap;
  const float boardHeight = static_cast<float>(puzzle.row) * py + kGap;
  const bool diagonal = puzzle.orientation == 1;
  // While lines are being erased the cells' colliders are off, so that a cell can't take a tap
  // meant for a line ending on it.
  const bool linesErased = currentEditButtonType == EditButtonType::ERASER && !DotPanelShown();

  for (int r = 0; r < puzzle.row; ++r) {
    for (int c = 0; c < puzzle.column; ++c) {
      // One row-major index serves both the puzzle data and the pool: with 4 columns, row 2 column
      // 1 is 2 * 4 + 1 = 9.
      const int k = r * puzzle.column + c;
      const int v = puzzle.shapeData[static_cast<std::size_t>(k)];
      LevelShapeElement& element = CellElement(k);
      engine::Object& object = element.object();
      object.name = "Circle " + std::to_string(r) + "_" + std::to_string(c);
      if (auto* collider = object.GetComponent<engine::BoxCollider>()) {
        collider->size = {px * kUnit, py * kUnit};
        collider->SetEnabled(!linesErased);
      }
      // A code the theme has no picture for is drawn with the nearest one it has: with six
      // pictures, code 9 is drawn as 5. The element still receives the real code v. The colours
      // use the same index, so that list must be at least as long as the pictures.
      const auto code = static_cast<std::size_t>(std::clamp(v, 0, static_cast<int>(preset.circleSprites.size()) - 1));
      element.Init(r, c, v, preset.circleSprites[code], preset.circleColors[code], EditButtonType::CIRCLE);
      if (v > 0) silhouetteObjs.push_back(&element);
      element.shadowRen->sprite = preset.circleShadowSprite;
      element.shadowRen->color = preset.circleShadowColor;
      // An empty cell's picture is smaller than a dot's, and so is its shadow.
      const float shadowScale = v > 0 ? 1 : preset.emptyCellShadowScale;
      element.shadowRen->transform().localPosition = {hs * 0.0025f * shadowScale, -ws * 0.0025f * shadowScale, 0};
      element.shadowRen->transform().localScale = {shadowScale, shadowScale, 1};
      element.shadowRen->object().SetActive(true);
      // On a diagonal board the odd columns hang half a pitch lower, which staggers neighbouring
      // columns.
      const float lowered = diagonal && c % 2 == 1 ? -py / 2 : 0;
      // Centres the grid on the container: four columns stand at -1.5, -0.5, 0.5 and 1.5 pitches.
      // Rows count down from the top, so y falls as r grows.
      object.transform().localPosition = {px * (static_cast<float>(c) - static_cast<float>(puzzle.column - 1) / 2) * kUnit,
                                          (py * (static_cast<float>(puzzle.row - 1) / 2 - static_cast<float>(r)) + lowered) * kUnit,
                                          0};
      // A hidden cell keeps its element and its index and is merely inactive, so the indexes after
      // it don't shift.
      object.SetActive(!IsHiddenEditorCell(puzzle, r, c));
    }
  }
  // Cells left over from a larger board.
  for (std::size_t k = static_cast<std::size_t>(puzzle.row * puzzle.column); k < circleObjs.size(); ++k)
    PutAside(circleObjs[k]->object());

  fittedWidth_ = engine::Screen::width;
  fittedHeight_ = engine::Screen::height;
  const float viewWidth = static_cast<float>(ReferenceViewWidth(fittedWidth_, fittedHeight_));
  // The tighter side decides, and the board is shrunk but not enlarged. A board 800 wide and 980
  // high on a view 576 wide gets min(0.72, 0.82) = 0.72.
  const float s = std::clamp(std::min(viewWidth / boardWidth, kBoardHeight / boardHeight), 0.f, 1.f);
  circleContainer->transform().localScale = {s, s, 1};
  float bw = static_cast<float>(puzzle.column) * px * kUnit;
  float bh = static_cast<float>(puzzle.row) * py * kUnit;
  const BoardFrame frame = Frame();
  // The diagonal frame takes the unscaled size together with the scale, the linear one the size
  // already scaled. Either way bw and bh are scaled by the time the panels and background are laid
  // out.
  if (diagonal) {
    LayOutDiagonalFrame(frame, preset, bw, bh, puzzle.column, circleContainer->transform().localScale);
    bw *= s;
    bh *= s;
  } else {
    bw *= s;
    bh *= s;
    LayOutLinearFrame(frame, preset, bw, bh);
  }
  LayOutOutsidePanels(frame, preset, static_cast<int>(viewWidth), bw, bh);
  LayOutBackground(frame, preset, static_cast<int>(viewWidth), bw, bh);
}

// Pools lines as CellElement pools cells, with the same need for rising indexes. The first stroke
// sits on the line's own object and the others on its children.
LevelShapeElement& LevelEditorManager::LineElement(int index) {
  if (index < static_cast<int>(silhouetteLines.size())) return *silhouetteLines[static_cast<std::size_t>(index)];
  engine::Object* made = silhouetteContainer->CreateChild("Silhouette Line");
  AddStroke(*made, lineRendererMat);
  auto* element = made->AddComponent<LevelShapeElement>();
  element->shapeType = EditButtonType::SILHOUETTE_LINE;
  auto* area = made->AddComponent<engine::PolygonCollider>();
  area->isTrigger = true;
  // Starts off. SetLineTapArea changes the area's shape and leaves this switch alone.
  area->SetEnabled(false);
  silhouetteLines.push_back(element);
  return *element;
}

// Builds a rectangle running from the first dot along delta. The line's object isn't rotated, so
// the corners are turned by hand. With delta (0, 2) and width 0.2, h is 0.25 and the corner (2,
// -0.25) turns to (0.25, 2).
void LevelEditorManager::SetLineTapArea(LevelShapeElement& line, engine::Vector3 delta, float width) const {
  auto* area = line.GetComponent<engine::PolygonCollider>();
  if (!area) return;
  const float h = width * kTapBand / 2;
  const float length = engine::Vector2(delta.x, delta.y).Magnitude();
  const float angle = std::atan2(delta.y, delta.x);
  const float cs = std::cos(angle), sn = std::sin(angle);
  area->points.clear();
  for (const engine::Vector2 corner : {engine::Vector2{0, h}, {0, -h}, {length, -h}, {length, h}})
    area->points.push_back({corner.x * cs - corner.y * sn, corner.x * sn + corner.y * cs});
}

void LevelEditorManager::GenerateSilhouette() {
  const ThemeContainer::ThemePreset& preset = *Preset();
  // With the same scale as the cells, their local positions can be used for the lines unchanged.
  silhouetteContainer->transform().localScale = circleContainer->transform().localScale;
  CheckShapeValidation();
  const int strokes = static_cast<int>(preset.lineSprites.size());
  const int dots = static_cast<int>(silhouetteObjs.size());
  silhouetteLineCount = 0;
  for (const GameData::Line& shapeLine : gd->lines) {
    // Line ends count from 1. With five dots, an end of 0 or 6 has no cell, and the line is passed
    // over without taking an element from the pool.
    if (shapeLine.lineFrom < 1 || shapeLine.lineFrom > dots || shapeLine.lineTo < 1 || shapeLine.lineTo > dots) continue;
    const LevelShapeElement& from = *silhouetteObjs[static_cast<std::size_t>(shapeLine.lineFrom - 1)];
    const LevelShapeElement& to = *silhouetteObjs[static_cast<std::size_t>(shapeLine.lineTo - 1)];
    LevelShapeElement& element = LineElement(silhouetteLineCount);
    auto* line = element.GetComponent<engine::LineRenderer>();
    line->material->mainTexture = preset.lineSprites[0] ? preset.lineSprites[0]->texture : nullptr;
    // A reused stroke may still be partly masked by a preview, so it is set back to fully shown.
    line->material->SetFloat(engine::Material::kMaskPercentage, 1);
    line->sortingOrder = kLineOrder;
    line->widthMultiplier = StrokeWidth(preset.lineSprites[0]);
    element.transform().localScale = {1, 1, 1};
    element.transform().localPosition = from.transform().localPosition;
    const engine::Vector3 d = to.transform().localPosition - from.transform().localPosition;
    // Points are relative to the first dot, where the object stands. The inner two lie at 0.4 and
    // 0.6 of the way, matching the colour keys below, so the blend happens between them.
    line->SetPositions({{0, 0, 0}, d * 0.4f, d * 0.6f, d});
    element.lineFrom = shapeLine.lineFrom;
    element.lineTo = shapeLine.lineTo;
    SetLineTapArea(element, d, line->widthMultiplier);

    engine::Object& object = element.object();
    // A theme with more strokes may have left extra children. All are hidden, and the loop below
    // shows again just those this theme uses.
    for (int c = 0; c < object.childCount(); ++c) object.child(c)->SetActive(false);
    for (int k = 1; k < strokes; ++k) {
      // Stroke 0 is the line itself, so stroke k lives on child k - 1 and is created when a theme
      // first needs it.
      engine::Object* pieceObject = k <= object.childCount() ? object.child(k - 1) : object.CreateChild("Line Piece " + std::to_string(k));
      auto* piece = pieceObject->GetComponent<engine::LineRenderer>();
      if (!piece) piece = AddStroke(*pieceObject, lineRendererMat);
      const engine::SpritePtr& sprite = preset.lineSprites[static_cast<std::size_t>(k)];
      piece->material->mainTexture = sprite ? sprite->texture : nullptr;
      piece->material->SetFloat(engine::Material::kMaskPercentage, 1);
      piece->sortingOrder = kLineOrder - k;
      pieceObject->transform().localPosition = {};
      pieceObject->transform().localRotation = 0;
      pieceObject->transform().localScale = {1, 1, 1};
      piece->widthMultiplier = StrokeWidth(sprite);
      piece->points = line->points;
      pieceObject->SetActive(true);
    }
    const auto color = [&](int code) {
      // Line colours have no entry for the empty cell, so dot code 1 takes index 0. Codes past the
      // end take the last colour.
      return preset.lineColors[static_cast<std::size_t>(std::clamp(code - 1, 0, static_cast<int>(preset.lineColors.size()) - 1))];
    };
    line->colorGradient.SetKeys({{color(from.value), 0.4f}, {color(to.value), 0.6f}}, {{1, 0}, {1, 1}});
    object.name = "Silhouette Line " + std::to_string(silhouetteLineCount + 1);
    object.SetActive(true);
    ++silhouetteLineCount;
  }
  for (std::size_t k = static_cast<std::size_t>(silhouetteLineCount); k < silhouetteLines.size(); ++k)
    PutAside(silhouetteLines[k]->object());
}

// Runs until stopped from outside. Progress goes from 0 to 1 and back as a triangle wave: at t =
// 1.5, p is 0.5, and without easing the dot is scaled to 0.95.
engine::Routine LevelEditorManager::PlayCirclePingPongAnimation() {
  float t = 0;
  while (true) {
    t += kPulseRate * engine::Time::smoothDeltaTime;
    const float wave = std::fmod(t, 2.f);
    const float p = wave <= 1 ? wave : 2 - wave;
    const float e = mgm ? mgm->circlePingPongEasing.Evaluate(p) : p;
    const float f = 1 - kPulseDepth * e;
    // Read afresh each frame, so the pulsing dot can change or be cleared while the routine runs.
    if (currentPlayingCircle) currentPlayingCircle->localScale = {f, f, f};
    co_await engine::NextFrame{};
  }
}

// Sets the mask on all strokes of one line, so its layers appear together. The index isn't checked
// and must be below the size of silhouetteLines.
void LevelEditorManager::SetLineShown(int lineIndex, float shown) {
  engine::Object& object = silhouetteLines[static_cast<std::size_t>(lineIndex)]->object();
  for (auto* stroke : object.GetComponentsInChildren<engine::LineRenderer>(true))
    stroke->material->SetFloat(engine::Material::kMaskPercentage, shown);
}

// Hides the lines, then reveals them group by group by their stateIndex. Input is blocked
// meanwhile, so that the board can't be edited under the animation.
engine::Routine LevelEditorManager::PlayLineAnimation() {
  CustomInputManager* input = CustomInputManager::Instance();
  if (input) input->allowInput = false;
  for (int i = 0; i < silhouetteLineCount; ++i) {
    // Masked before it is activated, so a line doesn't flash up whole before its turn.
    SetLineShown(i, 0);
    silhouetteLines[static_cast<std::size_t>(i)]->object().SetActive(true);
  }
  std::vector<int> steps;
  for (int i = 0; i < silhouetteLineCount && i < static_cast<int>(gd->lines.size()); ++i)
    steps.push_back(gd->lines[static_cast<std::size_t>(i)].stateIndex);
  // The callbacks hold this object, so it must outlive the routine.
  co_await RevealLineGroups(
      std::move(steps), [this](int line, float shown) { SetLineShown(line, shown); },
      [this](int sound) { PlaySFX(sound); }, lineMoveEasing);
  // Looked up again, since the input manager may have gone during the wait.
  if ((input = CustomInputManager::Instance())) input->allowInput = true;
}

}  // namespace lumevard
