#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/game_data.h"
#include "editors/authoring/edit_button_type.h"
#include "editors/authoring/level_list_store.h"
#include "editors/authoring/shape_element.h"
#include "editors/authoring/shape_generator.h"

namespace lumevard {

// One level's button in the authoring tool's lists: its texts, thumbnail and validity.
struct ShapeButtonHandler {
  int index = 0;        // the level's position in the working list
  int orientation = 0;  // 0 linear, 1 diagonal
  std::string levelText;
  std::string sizeText;
  std::string idText;
  std::shared_ptr<const ThumbnailImage> shapeImage;  // shared by a duplicate until it is refreshed
  bool passed = true;
};

// The authoring tool's model of the built-in level list: the working list with its buttons, the
// selected level, the editing of it and the save. Drawn and driven by the tool's window; works
// without one.
class EditorManager {
 public:
  explicit EditorManager(LevelListPaths paths);

  // Opens the list file, backs it up and builds the buttons.
  void Start();

  // The list.
  void AddNewShapeButtonClicked();
  void DuplicateShape(int index);
  void DeleteShapeAtIndex(int index);
  // A button of one orientation's grid dropped from grid position `from` to `to`; the level
  // stays within its own orientation.
  void OnShapeElementAdded(int orientation, int from, int to);
  void ShapeSelected(int index);
  void SetShapeID(const std::string& text);
  void UpdateEditedShape();
  void DiagonalToggleClicked(bool isOn);
  void SetDiagonalValue(bool value) { isDiagonal = value; }
  int CountOf(int orientation) const;
  GameData* SelectedLevel();

  // Validation and the save.
  bool CheckShapeValidation();
  std::string SerializeData() const;
  bool SaveButtonClicked();

  // Editing the selected level.
  void OnToggleValueChanged(EditButtonType tool, bool isOn);
  void OnColorToggleChanged(int code) { currentColorCode = code; }
  void ChangeShapeDimentions();
  void RevertDimentions();
  // The left button released over a board object with the current tool.
  void ClickBoardObject(const ShapeElement& hit);
  // W (+1) or S (-1) over a line with the line tool.
  void StepLineUnderPointer(const ShapeElement& hit, int delta);

  void AddSilhouetteCircle(int rowIndex, int columnIndex);
  void AddSilhouetteLine(int rowIndex, int columnIndex);
  void SwapLineStartEnd(const ShapeElement& se);
  void AddCircle(int rowIndex, int columnIndex);
  void EraseElement(const ShapeElement& se);
  void RemoveLineAtIndex(int lineFrom, int lineTo);
  void AddNumToLineStateIndex(const ShapeElement& se, int num);
  void ApplyNewDimentions(int newRow, int newColumn);

  std::vector<std::shared_ptr<GameData>> gameDataClone;
  std::vector<ShapeButtonHandler> shapeButtons;
  int currentGameDataIndex = -1;
  bool isDiagonal = false;
  std::string rowInputField;
  std::string columnInputField;
  std::string idInputField;
  std::optional<EditButtonType> currentEditButtonType;
  int currentColorCode = 1;
  bool secondClickForLine = false;
  int firstLineIndex = 0;
  // The selected level's indicator, and why it fails.
  bool indicatorPassed = true;
  std::string validationProblem;
  // What the maker last needs to know: the start's problem, a refused save, a saved file.
  std::string statusText;
  // Grows with every redraw of the selected level's board.
  int boardRedraws = 0;

 private:
  ShapeButtonHandler MakeButton(int index, const GameData& level) const;
  void Renumber();
  void Reselect();
  void EraseSilhouetteDot(GameData& level, int cell);
  void EraseStartDot(GameData& level, int cell);
  void Report(const std::string& message, bool isError);
  std::string FindPicturesDisagreement() const;

  LevelListPaths paths_;
  ShapeGenerator shapeGen_;
  std::optional<std::string> damagedText_;
};

}  // namespace lumevard
