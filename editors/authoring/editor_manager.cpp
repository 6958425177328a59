/*
 * Holds the level list while it is edited and carries out the tool's commands on it. gameDataClone
 * and shapeButtons run in parallel: each command that adds, copies, removes or moves a level
 * changes both at the same position, then corrects currentGameDataIndex so that the selection
 * stays on its level. Straight levels are expected before diagonal ones, each group numbered from
 * 1. Start fills the list; SaveButtonClicked checks it as a whole and hands list and pictures to
 * SaveLevelListText together.
 */
#include "editors/authoring/editor_manager.h"

#include <algorithm>
#include <set>

#include "board/level_list_file.h"
#include "editors/authoring/authoring_level_check.h"
#include "editors/authoring/authoring_palette.h"
#include "editors/authoring/level_picture_writer.h"
#include "editors/authoring/text_file.h"
#include "engine/log.h"

namespace lumevard {
namespace {

constexpr int kThumbnailDotSize = 30;
constexpr int kNewLevelSize = 5;

std::string SizeText(const GameData& level) { return std::to_string(level.row) + "x" + std::to_string(level.column); }
std::string IdText(const GameData& level) { return level.id.empty() ? "?" : level.id; }

}  // namespace

EditorManager::EditorManager(LevelListPaths paths)
    : paths_(std::move(paths)), shapeGen_(ReferenceDot(kThumbnailDotSize), kCircleIndexColors) {}

void EditorManager::Report(const std::string& message, bool isError) {
  statusText = message;
  if (isError) engine::Log::Error(message);
  else engine::Log::Info(message);
}

ShapeButtonHandler EditorManager::MakeButton(int index, const GameData& level) const {
  ShapeButtonHandler button;
  button.index = index;
  button.orientation = level.orientation;
  button.levelText = std::to_string(level.level);
  button.sizeText = SizeText(level);
  button.idText = IdText(level);
  button.shapeImage = std::make_shared<ThumbnailImage>(shapeGen_.GenerateTexture(level));
  return button;
}

void EditorManager::Start() {
  LevelListOpening opening = OpenLevelList(paths_);
  gameDataClone = std::move(opening.levels);
  damagedText_ = std::move(opening.damagedText);
  statusText = opening.problem.empty() ? std::to_string(gameDataClone.size()) + " levels opened" : opening.problem;
  if (std::string disagreement = FindPicturesDisagreement(); !disagreement.empty()) Report(disagreement, true);
  shapeButtons.clear();
  for (std::size_t i = 0; i < gameDataClone.size(); ++i)
    shapeButtons.push_back(MakeButton(static_cast<int>(i), *gameDataClone[i]));
}

int EditorManager::CountOf(int orientation) const {
  // Any orientation other than 0 counts as diagonal, on both sides of the comparison.
  return static_cast<int>(std::count_if(gameDataClone.begin(), gameDataClone.end(),
                                        [&](const auto& level) { return (level->orientation != 0) == (orientation != 0); }));
}

GameData* EditorManager::SelectedLevel() {
  if (currentGameDataIndex < 0 || currentGameDataIndex >= static_cast<int>(gameDataClone.size())) return nullptr;
  return gameDataClone[static_cast<std::size_t>(currentGameDataIndex)].get();
}

// Two straight levels followed by two diagonal ones get 1, 2, 1, 2. Buttons take their number by
// position, so both lists must already be in their new order.
void EditorManager::Renumber() {
  int counters[2] = {1, 1};
  for (auto& level : gameDataClone) level->level = counters[level->orientation != 0 ? 1 : 0]++;
  for (std::size_t i = 0; i < shapeButtons.size(); ++i) {
    shapeButtons[i].index = static_cast<int>(i);
    shapeButtons[i].levelText = std::to_string(gameDataClone[i]->level);
  }
}

void EditorManager::AddNewShapeButtonClicked() {
  auto level = std::make_shared<GameData>();
  level->orientation = isDiagonal ? 1 : 0;
  // The level goes in as the last of its group, so no other level's number changes and only the
  // buttons' indices are rewritten below.
  level->level = CountOf(level->orientation) + 1;
  level->row = kNewLevelSize;
  level->column = kNewLevelSize;
  level->shapeData.assign(kNewLevelSize * kNewLevelSize, 0);
  level->startLayout.assign(kNewLevelSize * kNewLevelSize, 0);
  // With 3 straight and 2 diagonal levels, a new straight one goes in at 3, before the first
  // diagonal one, and a new diagonal one at 5.
  const int position = isDiagonal ? static_cast<int>(gameDataClone.size()) : CountOf(0);
  ShapeButtonHandler button = MakeButton(position, *level);
  // All cells are still empty, so the level could not pass the check yet.
  button.passed = false;
  gameDataClone.insert(gameDataClone.begin() + position, level);
  shapeButtons.insert(shapeButtons.begin() + position, std::move(button));
  if (currentGameDataIndex >= position) ++currentGameDataIndex;
  for (std::size_t i = 0; i < shapeButtons.size(); ++i) shapeButtons[i].index = static_cast<int>(i);
}

void EditorManager::DuplicateShape(int index) {
  if (index < 0 || index >= static_cast<int>(gameDataClone.size())) return;
  auto copy = std::make_shared<GameData>(*gameDataClone[static_cast<std::size_t>(index)]);
  // The copy's id must not be any other level's: progress is keyed by it.
  std::set<std::string> ids;
  for (const auto& level : gameDataClone) ids.insert(level->id);
  // Ids are single words: the pictures of the levels name them so.
  const std::string base = copy->id + "-D" + std::to_string(index + 1);
  copy->id = base;
  // A copy of "sun" at index 2 becomes "sun-D3"; if that id is taken, "sun-D3-2", then "sun-D3-3".
  for (int n = 2; ids.count(copy->id) > 0; ++n) copy->id = base + "-" + std::to_string(n);
  // The copied button shares the thumbnail with the original. UpdateEditedShape gives a button a
  // new image instead of painting the old one, so editing either level leaves the other's picture
  // alone.
  ShapeButtonHandler button = shapeButtons[static_cast<std::size_t>(index)];
  button.idText = IdText(*copy);
  gameDataClone.insert(gameDataClone.begin() + index + 1, std::move(copy));
  shapeButtons.insert(shapeButtons.begin() + index + 1, std::move(button));
  if (currentGameDataIndex > index) ++currentGameDataIndex;
  Renumber();
  engine::Log::Info("Duplicate clicked at: " + std::to_string(index));
}

void EditorManager::DeleteShapeAtIndex(int index) {
  if (index < 0 || index >= static_cast<int>(gameDataClone.size())) return;
  gameDataClone.erase(gameDataClone.begin() + index);
  shapeButtons.erase(shapeButtons.begin() + index);
  // The selection follows its level; a deleted level leaves nothing selected.
  if (currentGameDataIndex == index) {
    currentGameDataIndex = -1;
    secondClickForLine = false;
    ++boardRedraws;
  } else if (currentGameDataIndex > index) {
    --currentGameDataIndex;
  }
  Renumber();
  engine::Log::Info("Shape at index: " + std::to_string(index) + " removed!");
}

void EditorManager::OnShapeElementAdded(int orientation, int from, int to) {
  const int count = CountOf(orientation);
  if (from == to || from < 0 || to < 0 || from >= count || to >= count) return;
  // from and to count within one orientation's group. With 3 straight levels, moving diagonal 0 to
  // 2 moves list position 3 to 5.
  const int offset = orientation != 0 ? CountOf(0) : 0;
  from += offset;
  to += offset;
  auto level = gameDataClone[static_cast<std::size_t>(from)];
  gameDataClone.erase(gameDataClone.begin() + from);
  // to is the final position, counted after the removal: moving 1 to 3 in A B C D gives A C D B.
  gameDataClone.insert(gameDataClone.begin() + to, std::move(level));
  auto button = std::move(shapeButtons[static_cast<std::size_t>(from)]);
  shapeButtons.erase(shapeButtons.begin() + from);
  shapeButtons.insert(shapeButtons.begin() + to, std::move(button));
  // The selection moves with its level, or by one when the move passed over it: with 2 selected,
  // moving 1 to 3 leaves that level at 1.
  if (currentGameDataIndex == from) currentGameDataIndex = to;
  else if (from < currentGameDataIndex && currentGameDataIndex <= to) --currentGameDataIndex;
  else if (to <= currentGameDataIndex && currentGameDataIndex < from) ++currentGameDataIndex;
  Renumber();
  engine::Log::Info("Shape index has changed!");
}

void EditorManager::ShapeSelected(int index) {
  if (index < 0 || index >= static_cast<int>(gameDataClone.size())) return;
  currentGameDataIndex = index;
  const GameData& level = *gameDataClone[static_cast<std::size_t>(index)];
  isDiagonal = level.orientation > 0;
  rowInputField = std::to_string(level.row);
  columnInputField = std::to_string(level.column);
  idInputField = level.id;
  ++boardRedraws;
  // Runs after currentGameDataIndex is set, as the check works on the selected level; it also
  // sorts that level's lines.
  CheckShapeValidation();
}

void EditorManager::Reselect() { ShapeSelected(currentGameDataIndex); }

void EditorManager::SetShapeID(const std::string& text) {
  GameData* level = SelectedLevel();
  if (!level) return;
  if (!text.empty() && IsUsableLevelId(text)) {
    level->id = text;
  } else {
    // An empty text is not reported; it only puts the level's present id back in the field.
    if (!text.empty()) Report("An id is one word without \"|\": " + text, true);
    idInputField = level->id;
  }
  CheckShapeValidation();
}

void EditorManager::UpdateEditedShape() {
  GameData* level = SelectedLevel();
  if (!level) return;
  ShapeButtonHandler& button = shapeButtons[static_cast<std::size_t>(currentGameDataIndex)];
  button.shapeImage = std::make_shared<ThumbnailImage>(shapeGen_.GenerateTexture(*level));
  button.sizeText = SizeText(*level);
  button.idText = IdText(*level);
}

void EditorManager::DiagonalToggleClicked(bool isOn) {
  isDiagonal = isOn;
  // Reselecting sets isDiagonal back from the level's own orientation, so the toggle lasts only
  // while nothing is selected, where it decides the kind of the next new level.
  if (SelectedLevel()) Reselect();
}

bool EditorManager::CheckShapeValidation() {
  GameData* level = SelectedLevel();
  if (!level) return false;
  // This reorders the level itself, so positions in lines taken before the check may no longer
  // fit. Lines of the same step keep their order.
  std::stable_sort(level->lines.begin(), level->lines.end(),
                   [](const GameData::Line& a, const GameData::Line& b) { return a.stateIndex < b.stateIndex; });
  validationProblem = FindAuthoringProblem(*level);
  indicatorPassed = validationProblem.empty();
  shapeButtons[static_cast<std::size_t>(currentGameDataIndex)].passed = indicatorPassed;
  return indicatorPassed;
}

std::string EditorManager::SerializeData() const { return WriteLevelList(gameDataClone); }

std::string EditorManager::FindPicturesDisagreement() const {
  const std::optional<std::string> pictures = ReadTextFile(paths_.pictures);
  // No readable pictures or no levels means there is nothing to compare, which is not a
  // disagreement.
  if (!pictures || gameDataClone.empty()) return {};
  const PicturesUpdate update = UpdateLevelPictures(*pictures, gameDataClone);
  if (!update.error.empty()) return "The list cannot be pictured: " + update.error;
  if (update.text != *pictures)
    return "The list is not what " + paths_.pictures.string() + " makes; a save here writes the pictures anew";
  return {};
}

bool EditorManager::SaveButtonClicked() {
  // Every level is checked, not only the ones selected in this run: the game reads them all.
  std::string firstProblem;
  for (std::size_t i = 0; i < gameDataClone.size(); ++i) {
    // The loop goes on past the first problem so that every button shows its own result; only the
    // first is reported.
    const std::string problem = FindAuthoringProblem(*gameDataClone[i]);
    shapeButtons[i].passed = problem.empty();
    if (!problem.empty() && firstProblem.empty())
      firstProblem = "level " + std::to_string(i + 1) + " (" + IdText(*gameDataClone[i]) + "): " + problem;
  }
  // Run only when each level passes alone: it adds the tests across levels and the game's reader.
  if (firstProblem.empty()) firstProblem = FindLevelListProblem(gameDataClone);
  if (!firstProblem.empty()) {
    engine::Log::Error("Cannot save because of error(s)!");
    Report("Cannot save: " + firstProblem, true);
    return false;
  }
  // The file keeps every level's lines grouped by step, as its pictures write them.
  for (auto& level : gameDataClone)
    std::stable_sort(level->lines.begin(), level->lines.end(),
                     [](const GameData::Line& a, const GameData::Line& b) { return a.stateIndex < b.stateIndex; });
  // The pictures are where the list comes from: they are written with it, or nothing is.
  const std::optional<std::string> oldPictures = ReadTextFile(paths_.pictures);
  std::error_code ec;
  // A missing file is fine and starts from empty text. One that exists but cannot be read stops
  // the save, since going on would treat its contents as empty.
  if (!oldPictures && std::filesystem::exists(paths_.pictures, ec)) {
    Report("Cannot save: " + paths_.pictures.string() + " cannot be read", true);
    return false;
  }
  // Both texts are made in memory before either file is written, so a list that cannot be pictured
  // changes nothing on disk.
  const PicturesUpdate pictures = UpdateLevelPictures(oldPictures.value_or(""), gameDataClone);
  if (!pictures.error.empty()) {
    engine::Log::Error("Cannot save because of error(s)!");
    Report("Cannot save: " + paths_.pictures.filename().string() + " cannot hold the list: " + pictures.error, true);
    return false;
  }
  const std::string text = SerializeData();
  engine::Log::Info(text);
  if (!SaveLevelListText(paths_, text, pictures.text, damagedText_)) {
    // damagedText_ stays set on this path, so the next attempt passes it again.
    statusText = "Cannot save: the files could not be written (see the log)";
    return false;
  }
  damagedText_.reset();
  statusText = std::to_string(gameDataClone.size()) + " levels saved to " + paths_.list.string() + " and " +
               paths_.pictures.string();
  return true;
}

}  // namespace lumevard
