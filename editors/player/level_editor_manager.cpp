/*
 * Turns touches and tool buttons into edits of one puzzle, gd, and redraws the board after them. A
 * button sets currentEditButtonType and, through SetColliders, which elements a touch can hit.
 * Update passes the first touch to TouchBegan, which remembers the element under it, and to
 * TouchEnded, which edits only if the touch ends on that same element. The line tool needs two
 * such taps, with secondClickForLine and firstLineIndex carrying the first. The edit methods
 * expect gd to exist, which Init sees to.
 */
#include "editors/player/level_editor_manager.h"

#include <algorithm>

#include "board/main_game_manager.h"
#include "board/shape_edits.h"
#include "editors/player/edited_puzzle.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/screen.h"
#include "engine/sprite_renderer.h"
#include "presentation/custom_input_manager.h"
#include "presentation/game_analytics.h"
#include "presentation/position_animator.h"
#include "presentation/settings_manager.h"
#include "presentation/sound_effect.h"
#include "presentation/theme_handler.h"
#include "screens/game_screens_handler.h"

namespace lumevard {
namespace {

void Show(engine::Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetSprite(engine::SpriteRenderer* sr, const engine::SpritePtr& sprite) {
  if (sr && sprite) sr->sprite = sprite;
}

// The animator stops and its object stands at its start.
void Rewind(PositionAnimator* animator) {
  if (!animator) return;
  animator->Stop();
  if (animator->animObj) animator->SetPositionTo_From();
}

}  // namespace

void LevelEditorManager::Awake() {
  gsh = GetComponent<GameScreensHandler>();
  settingsMan = GetComponent<SettingsManager>();
  mgm = GetComponent<MainGameManager>();
}

void LevelEditorManager::Start() { Init(); }

const ThemeContainer::ThemePreset* LevelEditorManager::Preset() const { return ThemeHandler::PresetAt(currentThemeIndex); }

int LevelEditorManager::DotColorCount() const {
  // A negative index turns into a huge one here and falls out of range below, giving 0 colours.
  const auto index = static_cast<std::size_t>(currentThemeIndex);
  const int colors = index < smallCircleColors.size() ? static_cast<int>(smallCircleColors[index].color.size()) : 0;
  // The lower limit of 1 keeps ColorSelected from dividing by zero when the theme has no colours;
  // 7 colours would give 5.
  return std::clamp(colors, 1, kEditorDotColors);
}

bool LevelEditorManager::DotPanelShown() const { return buttonContainers[0] && buttonContainers[0]->activeSelf(); }

void LevelEditorManager::ReportClick(const char* label) const { LogEvent("Level Editor", "Button Click", label, 1); }

void LevelEditorManager::PlaySFX(int clipIndex) const {
  if (settingsMan) settingsMan->PlaySFX(clipIndex);
}

void LevelEditorManager::Init() {
  if (const ThemeHandler* themes = ThemeHandler::Instance()) currentThemeIndex = themes->currentThemeIndex;
  Rewind(switchBgAnimator);
  Rewind(nextColorAnimator);
  isNextColorAnimPlayingForward = false;
  currentCircleColorIndex = 0;
  // circleSprites and circleColors are indexed by colour code, so the first colour is at 1, while
  // smallCircleColors starts at 0.
  if (const ThemeContainer::ThemePreset* preset = Preset(); preset && preset->circleSprites.size() > 1) {
    if (circleSR) {
      circleSR->sprite = preset->circleSprites[1];
      circleSR->color = preset->circleColors[1];
    }
  }
  const auto theme = static_cast<std::size_t>(currentThemeIndex);
  if (nextColorSR && theme < smallCircleColors.size() && !smallCircleColors[theme].color.empty())
    nextColorSR->color = smallCircleColors[theme].color[0];
  Show(buttonContainers[0], true);
  Show(buttonContainers[1], false);
  Show(boardButtons[0], true);
  Show(boardButtons[1], false);
  StartEmptyBoard(0);
}

void LevelEditorManager::StartEmptyBoard(int orientation) {
  StopPulse();
  secondClickForLine = false;
  previousShapeElement = nullptr;
  currentShapeElement = nullptr;
  // A fresh object, not a cleared one: whoever still shares the old gd keeps that puzzle as it
  // was.
  gd = std::make_shared<GameData>(EmptyEditorBoard(orientation));
  GenerateShape();
}

engine::Vector2 LevelEditorManager::GetCamPoint() const {
  const engine::Vector2 screen = engine::Input::GetTouch(0).position;
  if (const engine::Camera* camera = engine::Camera::main()) return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
  return engine::Camera::MainView().ScreenToWorld(screen);
}

// Touches count only while input is allowed, the editor's screen is active in the hierarchy and a
// puzzle exists; a missing manager or screen means no.
bool LevelEditorManager::ReadsTouches() const {
  const CustomInputManager* input = CustomInputManager::Instance();
  const engine::Object* screen = gsh ? gsh->ScreenObject(ScreenType::LEVEL_EDITOR) : nullptr;
  return input && input->allowInput && screen && screen->activeInHierarchy() && gd;
}

void LevelEditorManager::Update() {
  // A window that changed its size gets the board fitted to it again.
  if (gd && EditorShown() && (engine::Screen::width != fittedWidth_ || engine::Screen::height != fittedHeight_))
    GenerateShape();
  // The refit above runs even when touches are not read. The count is checked before GetTouch(0),
  // the one touch the editor follows.
  if (!ReadsTouches() || engine::Input::touchCount() == 0) return;
  const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
  if (phase == engine::TouchPhase::BEGAN) TouchBegan();
  if (phase == engine::TouchPhase::ENDED || phase == engine::TouchPhase::CANCELLED) TouchEnded();
}

void LevelEditorManager::TouchBegan() {
  engine::Collider* hit = engine::Physics::OverlapPoint(GetCamPoint());
  // A touch that starts away from the board edits nothing when it ends, wherever that is.
  previousShapeElement = nullptr;
  // A touch on empty space returns before the reset below, so a line's first dot stays picked.
  if (!hit) return;
  if (auto* element = hit->GetComponent<LevelShapeElement>()) {
    previousShapeElement = element;
    PlaySFX(SoundEffect::DOT_PICKED);
    // The picked first dot must live through this touch, or the second tap could not complete the
    // line.
    if (currentEditButtonType == EditButtonType::SILHOUETTE_LINE) return;
  }
  // Anything else that was hit, such as an element under another tool, drops the half-made line.
  StopPulse();
  secondClickForLine = false;
}

void LevelEditorManager::TouchEnded() {
  if (!previousShapeElement || currentEditButtonType == EditButtonType::NONE) return;
  // Cleared on taking it, so one touch can make no more than one edit.
  LevelShapeElement* started = std::exchange(previousShapeElement, nullptr);
  engine::Collider* hit = engine::Physics::OverlapPoint(GetCamPoint());
  currentShapeElement = hit ? hit->GetComponent<LevelShapeElement>() : nullptr;
  // Sliding to another element or off the board cancels the edit. currentShapeElement may be null
  // here, but started is not.
  if (currentShapeElement != started) return;
  // Cells carry the type CIRCLE and lines SILHOUETTE_LINE, so the dot and line tools ignore a
  // line, while the eraser takes both.
  const bool cell = started->shapeType == EditButtonType::CIRCLE;
  switch (currentEditButtonType) {
    case EditButtonType::SILHOUETTE_LINE:
      if (cell) AddSilhouetteLine(started->rowIndex, started->columnIndex);
      break;
    case EditButtonType::ERASER:
      EraseElement(started);
      break;
    case EditButtonType::CIRCLE:
      if (cell) AddSilhouetteCircle(started->rowIndex, started->columnIndex);
      break;
    case EditButtonType::SILHOUETTE_CIRCLE:
    case EditButtonType::NONE:
      break;
  }
}

void LevelEditorManager::StopPulse() {
  if (circlePingPongCoroutine) StopRoutine(circlePingPongCoroutine);
  // The pulse may be cut off at any scale, so the circle goes back to full size.
  if (currentPlayingCircle) currentPlayingCircle->localScale = {1, 1, 1};
}

void LevelEditorManager::SetColliders(bool cells, bool lines) {
  for (LevelShapeElement* element : circleObjs)
    if (auto* collider = element->GetComponent<engine::Collider>()) collider->SetEnabled(cells);
  for (LevelShapeElement* element : silhouetteLines)
    if (auto* collider = element->GetComponent<engine::Collider>()) collider->SetEnabled(lines);
}

void LevelEditorManager::AddSilhouetteCircle(int rowIndex, int columnIndex) {
  if (IsHiddenEditorCell(*gd, rowIndex, columnIndex)) return;
  PlaceShapeDot(*gd, rowIndex * gd->column + columnIndex, currentColorCode);
  GenerateShape();
}

void LevelEditorManager::AddSilhouetteLine(int rowIndex, int columnIndex) {
  if (silhouetteLineCount >= kEditorMaxLines) {
    Show(warningPopups[4], true);
    return;
  }
  const int cell = rowIndex * gd->column + columnIndex;
  // An empty cell has no dot number to join, so it cancels the pick.
  if (gd->shapeData[static_cast<std::size_t>(cell)] <= 0) {
    secondClickForLine = false;
    StopPulse();
    return;
  }
  const int dot = DotNumberAt(*gd, cell);
  if (!secondClickForLine) {
    firstLineIndex = dot;
    StopPulse();
    currentPlayingCircle = &circleObjs[static_cast<std::size_t>(cell)]->transform();
    circlePingPongCoroutine = StartRoutine(PlayCirclePingPongAnimation());
  } else {
    StopPulse();
    if (AddEditorLine(*gd, firstLineIndex, dot)) GenerateShape();
  }
  secondClickForLine = !secondClickForLine;
}

void LevelEditorManager::EraseElement(LevelShapeElement* se) {
  if (!se) return;
  if (se->shapeType == EditButtonType::SILHOUETTE_LINE) {
    RemoveLineAtIndex(se->lineFrom, se->lineTo);
    GenerateShape();
    return;
  }
  const int cell = se->rowIndex * gd->column + se->columnIndex;
  // circleObjs never shrinks, so an element can be left from a larger board; the range check keeps
  // its cell index inside shapeData.
  if (cell < 0 || cell >= static_cast<int>(gd->shapeData.size()) || gd->shapeData[static_cast<std::size_t>(cell)] <= 0)
    return;
  EraseShapeDot(*gd, cell);
  GenerateShape();
}

void LevelEditorManager::RemoveLineAtIndex(int lineFrom, int lineTo) { RemoveLine(*gd, lineFrom, lineTo); }

// At the size limit NextRowCount returns the same number; the board is still redrawn and a
// half-made line dropped.
void LevelEditorManager::ChangeRowLength(bool isIncrease) {
  ReportClick(isIncrease ? "Add Row" : "Remove Row");
  ApplyNewDimentions(NextRowCount(gd->row, isIncrease), gd->column);
}

void LevelEditorManager::ChangeColumnLength(bool isIncrease) {
  ReportClick(isIncrease ? "Add Column" : "Remove Column");
  ApplyNewDimentions(gd->row, NextColumnCount(*gd, isIncrease));
}

void LevelEditorManager::ApplyNewDimentions(int newRow, int newColumn) {
  StopPulse();
  // Dots are numbered by position, so a resize can renumber them and firstLineIndex would then
  // name another dot.
  secondClickForLine = false;
  ResizeEditedPuzzle(*gd, newRow, newColumn);
  GenerateShape();
}

void LevelEditorManager::CheckShapeValidation() {
  // The steps must be set before the sort, which orders by them.
  SetLineSteps(*gd);
  OrderLinesByStep(*gd);
}

// Changes the pictures only; the tool and the colliders are left to the callers.
void LevelEditorManager::ResetToggles() {
  SetSprite(eraserSR_1, dotEraserSprites[0]);
  SetSprite(eraserSR_2, lineEraserSprites[0]);
  SetSprite(lineDrawerSR, lineDrawerSprites[0]);
}

// The flag is true after Play(false) and false after Play(true), so pressing the eraser again does
// not replay the animation until ColorSelected or Init has cleared it.
void LevelEditorManager::RetractIndicator() {
  if (isNextColorAnimPlayingForward) return;
  isNextColorAnimPlayingForward = true;
  if (nextColorAnimator) nextColorAnimator->Play(false);
}

void LevelEditorManager::ColorSelected(int /*colorId*/) {
  ReportClick("Dot");
  ResetToggles();
  // The dot panel's tools touch cells only: a line's tap area would cover the cells under it.
  SetColliders(true, false);
  // The first press only takes up the tool, with the colour last used.
  if (currentEditButtonType != EditButtonType::CIRCLE) {
    currentEditButtonType = EditButtonType::CIRCLE;
    currentColorCode = currentCircleColorIndex + 1;
    if (nextColorAnimator) {
      if (nextColorAnimator->animObj) nextColorAnimator->animObj->object().SetActive(true);
      nextColorAnimator->Play(true);
    }
    isNextColorAnimPlayingForward = false;
    return;
  }
  // Three colours run through indexes 0, 1, 2 and back to 0, which are codes 1, 2, 3 and back to
  // 1.
  currentCircleColorIndex = (currentCircleColorIndex + 1) % DotColorCount();
  currentColorCode = currentCircleColorIndex + 1;
  const ThemeContainer::ThemePreset* preset = Preset();
  if (circleSR && preset && static_cast<int>(preset->circleSprites.size()) > currentColorCode) {
    circleSR->sprite = preset->circleSprites[static_cast<std::size_t>(currentColorCode)];
    circleSR->color = preset->circleColors[static_cast<std::size_t>(currentColorCode)];
  }
  const auto theme = static_cast<std::size_t>(currentThemeIndex);
  if (nextColorSR && theme < smallCircleColors.size() &&
      static_cast<std::size_t>(currentCircleColorIndex) < smallCircleColors[theme].color.size())
    nextColorSR->color = smallCircleColors[theme].color[static_cast<std::size_t>(currentCircleColorIndex)];
}

void LevelEditorManager::LineButtonClicked() {
  ReportClick("Line");
  ResetToggles();
  if (currentEditButtonType == EditButtonType::SILHOUETTE_LINE) {
    currentEditButtonType = EditButtonType::NONE;
    // With the line tool off, neither cells nor lines react to a touch.
    SetColliders(false, false);
    return;
  }
  currentEditButtonType = EditButtonType::SILHOUETTE_LINE;
  SetSprite(lineDrawerSR, lineDrawerSprites[1]);
  SetColliders(true, false);
}

void LevelEditorManager::EraserButtonClicked() {
  ReportClick("Eraser");
  ResetToggles();
  RetractIndicator();
  if (currentEditButtonType == EditButtonType::ERASER) {
    currentEditButtonType = EditButtonType::NONE;
    // Cells can be hit again, but with the tool at NONE TouchEnded edits nothing.
    SetColliders(true, false);
    return;
  }
  currentEditButtonType = EditButtonType::ERASER;
  // Both panels' erasers change together, as one tool state serves both.
  SetSprite(eraserSR_1, dotEraserSprites[1]);
  SetSprite(eraserSR_2, lineEraserSprites[1]);
  // On the line panel the eraser takes lines, on the dot panel dots.
  const bool linePanel = !DotPanelShown();
  SetColliders(!linePanel, linePanel);
}

}  // namespace lumevard
