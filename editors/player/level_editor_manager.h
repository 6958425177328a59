#pragma once
#include <array>
#include <memory>
#include <vector>

#include "board/board_frame_layout.h"
#include "board/game_data.h"
#include "board/level_shape_element.h"
#include "engine/behaviour.h"
#include "engine/curve.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "screens/puzzle_editor.h"

namespace engine {
class LineRenderer;
class Object;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace lumevard {

class GameScreensHandler;
class MainGameManager;
class PositionAnimator;
class ScreenChanger;
class SettingsManager;

// The players' level editor on the manager object: the puzzle being drawn, its tools (dots in a
// chosen colour, lines between two dots, the eraser), the board drawn from the puzzle after every
// edit, and the way on to the game screen, which takes the start layout, the test play and the
// publishing. It stores nothing: every opening starts from an empty board. Its methods are spread
// over files by concern (level_editor_manager_<concern>.cpp). Fields marked (scene) are set by
// the editor screen's builder.
class LevelEditorManager : public engine::Behaviour, public PuzzleEditor {
 public:
  using EditButtonType = LevelShapeElement::EditButtonType;

  // The dot colours of one theme preset: what the next-colour indicator shows for each colour.
  struct SmallCircleColors {
    std::vector<engine::Color> color;
  };

  // The board (scene).
  engine::Object* circleContainer = nullptr;
  engine::Object* silhouetteContainer = nullptr;
  engine::SpriteRenderer* gameplayBackground = nullptr;
  engine::Object* framesGlobalContainer = nullptr;
  engine::SpriteRenderer* linearFrame = nullptr;
  engine::Transform* diagonalFrameContainer = nullptr;
  std::array<engine::SpriteRenderer*, 6> diagonalStaticPieces{};
  std::vector<engine::SpritePtr> diagonalSprites;  // [0]: its width is the middle pieces' step
  std::array<engine::SpriteRenderer*, 4> frameSides{};
  engine::MaterialPtr lineRendererMat;  // what every line's own material copies

  // The panels and buttons (scene).
  ScreenChanger* backButtonSC = nullptr;               // to My Levels, clicked from code
  std::array<engine::Object*, 2> buttonContainers{};   // [0] the dot panel, [1] the line panel
  engine::SpriteRenderer* circleSR = nullptr;          // the dot tool's picture: the chosen colour
  engine::SpriteRenderer* nextColorSR = nullptr;       // the next-colour indicator
  std::array<engine::Object*, 2> boardButtons{};       // [0] shown while linear, [1] while diagonal
  engine::SpriteRenderer* eraserSR_1 = nullptr;        // the eraser on the dot panel
  engine::SpriteRenderer* eraserSR_2 = nullptr;        // the eraser on the line panel
  engine::SpriteRenderer* lineDrawerSR = nullptr;
  std::array<engine::SpritePtr, 2> dotEraserSprites;   // [0] off, [1] on
  std::array<engine::SpritePtr, 2> lineEraserSprites;
  std::array<engine::SpritePtr, 2> lineDrawerSprites;
  engine::Curve lineMoveEasing = engine::Curve::EaseInOut(0, 0, 1, 1);
  PositionAnimator* switchBgAnimator = nullptr;
  PositionAnimator* nextColorAnimator = nullptr;
  std::array<engine::Object*, 8> warningPopups{};  // by the refusal they tell of
  std::vector<SmallCircleColors> smallCircleColors;  // one per theme preset

  // The editor's state.
  std::shared_ptr<GameData> gd;  // handed to the game screen as it stands
  int silhouetteLineCount = 0;   // after a redraw, the puzzle's number of lines
  std::vector<LevelShapeElement*> circleObjs;        // cell r x column + c; grows, never shrinks
  std::vector<LevelShapeElement*> silhouetteObjs;    // the cells holding dots: entry k - 1 is dot k
  std::vector<LevelShapeElement*> silhouetteLines;   // line k shows the puzzle's line k
  std::vector<engine::SpriteRenderer*> diagonalFramePieces;
  int currentThemeIndex = 0;
  LevelShapeElement* currentShapeElement = nullptr;
  LevelShapeElement* previousShapeElement = nullptr;  // where the last touch went down
  EditButtonType currentEditButtonType = EditButtonType::SILHOUETTE_CIRCLE;
  int currentColorCode = 1;
  bool secondClickForLine = false;
  int firstLineIndex = 0;
  int currentCircleColorIndex = 0;
  engine::Transform* currentPlayingCircle = nullptr;
  bool isNextColorAnimPlayingForward = false;
  GameScreensHandler* gsh = nullptr;
  SettingsManager* settingsMan = nullptr;
  MainGameManager* mgm = nullptr;
  engine::RoutineHandle lineAnimRoutine;
  engine::RoutineHandle circlePingPongCoroutine;

  // An empty 3 x 3 linear board in the player's theme, the dot panel shown.
  void Init();
  // Init, and the dot tool with the first colour a moment later unless a tool was chosen first.
  void OpenNewPuzzle() override;

  // The tool buttons: the dot tool (a second press steps to the next colour), the line tool and
  // the eraser (toggles), one more or one fewer row or column.
  void ColorSelected(int colorId);
  void LineButtonClicked();
  void EraserButtonClicked();
  void ChangeRowLength(bool isIncrease);
  void ChangeColumnLength(bool isIncrease);

  // The screen's buttons (level_editor_manager_flow.cpp).
  void BackButtonClicked();
  void LevelEditorExitButtonClicked();
  void NextButtonClicked();
  void SwitchButtonClicked();
  void ChangeBoard(int orientation);
  void BoardChangeApproved();
  void LineAnimButtonClicked();
  void HelpButtonClicked();
  // The dot tool with the first colour, a moment after the editor opened.
  void ActivateDotObject();
  // The delayed end of a confirmed exit: back to My Levels, if the editor still shows.
  void LeaveEditor();

  // Edits of the puzzle at a cell or an element; each ends with a redraw.
  void AddSilhouetteCircle(int rowIndex, int columnIndex);
  void AddSilhouetteLine(int rowIndex, int columnIndex);
  void EraseElement(LevelShapeElement* se);
  void RemoveLineAtIndex(int lineFrom, int lineTo);
  void ApplyNewDimentions(int newRow, int newColumn);
  // Each line's step from its first dot's colour, and the lines in animation order; every redraw
  // starts with it, so line object k always shows line k.
  void CheckShapeValidation();
  void ResetToggles();
  engine::Vector2 GetCamPoint() const;

  // The drawing (level_editor_manager_drawing.cpp).
  void GenerateShape();
  void CirclesGridLayout();
  void GenerateSilhouette();
  engine::Routine PlayCirclePingPongAnimation();
  engine::Routine PlayLineAnimation();

  // Whether the dot panel is the one shown.
  bool DotPanelShown() const;
  int DotColorCount() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ReportClick(const char* label) const;
  void PlaySFX(int clipIndex) const;
  void StopPulse();
  void SetColliders(bool cells, bool lines);
  void RetractIndicator();
  void StartEmptyBoard(int orientation);
  bool ReadsTouches() const;
  bool EditorShown() const;
  void TouchBegan();
  void TouchEnded();
  const ThemeContainer::ThemePreset* Preset() const;
  BoardFrame Frame();
  LevelShapeElement& CellElement(int index);
  LevelShapeElement& LineElement(int index);
  void SetLineTapArea(LevelShapeElement& line, engine::Vector3 delta, float width) const;
  void SetLineShown(int lineIndex, float shown);

  int fittedWidth_ = -1;  // the screen size of the last redraw
  int fittedHeight_ = -1;
};

}  // namespace lumevard
