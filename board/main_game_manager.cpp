/*
 * Opens levels on the game screen. An opener first sets the kind of board, with the level itself
 * for kinds that bring one; GenerateLevel then picks the level with ChooseLevelData, tests it with
 * FindLevelProblem and only then touches the board: it stops the old routines, resets the play
 * state, lays out cells and silhouette, and shows the panels and buttons that fit the kind.
 * KindFlags gathers the flags for the hint, start layout and analytics rules. currentGameData is
 * the level in hand, while shownGameData_ is the one on the board, to which a refused opening
 * returns.
 */
#include "board/main_game_manager.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "board/circle_element.h"
#include "board/game_data_manager.h"
#include "board/joker_hint.h"
#include "board/level_start_event.h"
#include "board/level_playability.h"
#include "board/level_text.h"
#include "board/start_layout.h"
#include "board/swap_mini_popup_animator.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "presentation/custom_input_manager.h"
#include "presentation/game_analytics.h"
#include "presentation/rewarded_ad_button_handler.h"
#include "presentation/rewarded_joker_ad_button_handler.h"
#include "presentation/settings_manager.h"
#include "presentation/simple_button_handler_custom.h"
#include "presentation/theme_handler.h"
#include "presentation/theme_updater_custom.h"
#include "profile/user_manager.h"

namespace lumevard {

namespace {

// The two tutorial boards in the level text form: the linear one, then the diagonal one.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kTutorialBoards{{
    {"T1", "0|3x3|010000101|1_2:0,2_3:1,3_1:2|100110000"},
    {"T2", "1|3x3|110000101|4_2:0,2_3:1,3_1:2,1_2:3|001111000"},
}};

void Show(engine::Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

int HighestCode(const std::vector<int>& codes) {
  return codes.empty() ? 0 : *std::max_element(codes.begin(), codes.end());
}

// What keeps a preset from drawing codes up to `highestCode`; empty when it can.
std::string FindPresetProblem(const ThemeContainer::ThemePreset& preset, int highestCode) {
  const auto codes = static_cast<std::size_t>(std::max(highestCode, 0));
  if (preset.circleSprites.empty() || !preset.circleSprites[0]) return "its theme has no empty dot";
  // The circle lists hold an entry for code 0, while the silhouette and line lists start at code
  // 1. For a highest code of 3 the former need 4 entries and the latter 3.
  if (preset.circleSprites.size() <= codes || preset.circleColors.size() <= codes ||
      preset.silhouetteCircleSprites.size() < codes || preset.silhouetteCircleColors.size() < codes ||
      preset.lineColors.size() < codes)
    return "its theme cannot draw colour code " + std::to_string(highestCode);
  if (preset.lineSprites.empty() || !preset.lineSprites[0]) return "its theme has no line stroke";
  return {};
}

}  // namespace

void MainGameManager::Awake() {
  themeContainer = GetComponent<ThemeContainer>();
  settingsMan = GetComponent<SettingsManager>();
  screens = GetComponent<BoardScreens>();
  // The first child must be the time panel and the second the move panel. Their places are kept
  // because ShowPanels moves the time panel and must be able to put it back.
  if (timeAndMoveParent && timeAndMoveParent->childCount() >= 2) {
    gameTimePanel = &timeAndMoveParent->child(0)->transform();
    gameMovePanel = &timeAndMoveParent->child(1)->transform();
    gameTimePanelPos = gameTimePanel->localPosition;
    gameMovePanelPos = gameMovePanel->localPosition;
  }
  SetTutorialData();
  // This only logs; FindLevelProblem makes the same test at each opening and refuses the level.
  if (!circleContainer || !tempContainer || !silhouetteContainer || !silhouetteCircleMat || !lineRendererMat)
    engine::Log::Error("The game screen lacks its board containers or materials: no level can be shown!");
}

// Parses the two boards once; ChooseLevelData later hands them out by index, 0 for the linear one
// and 1 for the diagonal one. FindLevelProblem checks them like other levels when they open.
void MainGameManager::SetTutorialData() {
  for (std::size_t i = 0; i < kTutorialBoards.size(); ++i) {
    auto board = std::make_shared<GameData>();
    board->id = kTutorialBoards[i].first;
    ReadLevelText(kTutorialBoards[i].second, *board);
    tutorialGameData[i] = std::move(board);
  }
}

// A setter that clears its kind empties the level only when no other kind that brings its own
// level is set: an opener may call it after the setter that handed the level over.
void MainGameManager::TakeKindLevel(bool kindSet, std::shared_ptr<GameData> gd) {
  // With a favourite set, a later SetIsCustomShapePlayScreen(false, nullptr) leaves its level in
  // place; with none of the three flags set, the same call empties currentGameData.
  if (kindSet || gd || !(isCustomShapePlay || isFavoriteLevel || isStartLayoutScreen)) currentGameData = std::move(gd);
}

void MainGameManager::SetIsCustomShapePlayScreen(bool _isCustomShapePlay, std::shared_ptr<GameData> gd) {
  // The flag changes before the call below, which reads it: otherwise clearing the kind would find
  // it still set and keep the old level.
  isCustomShapePlay = _isCustomShapePlay;
  TakeKindLevel(_isCustomShapePlay, std::move(gd));
}

void MainGameManager::SetIsFavoriteLevel(bool _isFavoriteLevel, std::shared_ptr<GameData> gd) {
  isFavoriteLevel = _isFavoriteLevel;
  TakeKindLevel(_isFavoriteLevel, std::move(gd));
}

void MainGameManager::SetIsStartLayoutScreen(bool _isStartLayoutScreen, std::shared_ptr<GameData> gd) {
  isStartLayoutScreen = _isStartLayoutScreen;
  TakeKindLevel(_isStartLayoutScreen, std::move(gd));
  Show(startLayoutContainer, _isStartLayoutScreen);
  // Both on and off leave the editor's test board closed, so an opener of that board has to set
  // its flag after this call.
  Show(levelEditorTestContainer, false);
  isLevelEditorTestScreen = false;
}

void MainGameManager::SetPromoTheme(int themeIndex, bool /*_isTutorial*/) {
  const ThemeHandler* themes = ThemeHandler::Instance();
  // -1 follows the game's current theme, or entry 0 when there is no theme handler.
  // FindLevelProblem tests the level against this index, so the theme has to be set before
  // GenerateLevel.
  currentThemeIndex = themeIndex == -1 ? (themes ? themes->currentThemeIndex : 0) : themeIndex;
  SetThemeUpdateGroup(gameFieldGroup);
  SetThemeUpdateGroup(jokerPopupGroup);
  if (rewardJokerRow) rewardJokerRow->UpdateTheme(currentThemeIndex);
  if (rewardButton) rewardButton->UpdateTheme(currentThemeIndex);
}

void MainGameManager::SetThemeUpdateGroup(const ThemeUpdateGroup& tug) {
  for (SimpleButtonHandlerForTextCustom* button : tug.simpleButtonForTexts) button->UpdateTheme(currentThemeIndex);
  for (SimpleButtonHandlerCustom* button : tug.simpleButtons) button->UpdateTheme(currentThemeIndex);
  for (ThemeUpdaterCustom* updater : tug.themeUpdaters) updater->UpdateTheme(currentThemeIndex);
}

BoardGrid MainGameManager::grid() const {
  if (!currentGameData) return BoardGrid(0, 0, false);
  return BoardGrid(currentGameData->row, currentGameData->column, currentGameData->orientation > 0);
}

LevelKindFlags MainGameManager::KindFlags() const {
  // The values are matched by position, so their order must stay that of the fields in
  // LevelKindFlags.
  return {isTutorial,       isWeeklyLevel,  isStartLayoutScreen, isLevelEditorTestScreen,
          isCustomShapePlay, isExploreLevel, isFavoriteLevel};
}

const ThemeContainer::ThemePreset* MainGameManager::CurrentPreset() const {
  return ThemeHandler::PresetAt(currentThemeIndex);
}

// Returns null when the kind has no level to give. `level` is an index only for tutorial and
// built-in boards; weekly and explore levels come from the profile, and the remaining kinds use
// what currentGameData already holds. The tutorial test comes first, so it wins over a kind flag.
std::shared_ptr<GameData> MainGameManager::ChooseLevelData(int level) const {
  if (isTutorial) {
    return level >= 0 && level < static_cast<int>(tutorialGameData.size()) ? tutorialGameData[level] : nullptr;
  }
  if (isWeeklyLevel) {
    const UserManager* profile = UserManager::Instance();
    const auto weekly = profile ? profile->GetWeeklyGameData() : nullptr;
    return weekly ? weekly->gameData : nullptr;
  }
  if (isStartLayoutScreen || isLevelEditorTestScreen || isCustomShapePlay || isFavoriteLevel) return currentGameData;
  if (isExploreLevel) {
    const UserManager* profile = UserManager::Instance();
    return profile ? profile->GetSelectedExploreShapeData() : nullptr;
  }
  const GameDataManager* levels = GameDataManager::Instance();
  if (!levels || level < 0 || level >= static_cast<int>(levels->gameData.size())) return nullptr;
  return levels->gameData[level];
}

std::string MainGameManager::FindLevelProblem(const std::shared_ptr<GameData>& level) const {
  if (!circleContainer || !tempContainer || !silhouetteContainer || !silhouetteCircleMat || !lineRendererMat)
    return "the game screen has no board";
  if (!level) return "there is no such level";
  if (std::string problem = FindTargetProblem(*level); !problem.empty()) return problem;
  const int playmode = settingsMan ? settingsMan->playmode : 0;
  int highestCode = HighestCode(level->shapeData);
  // A stored start layout is tested only when it will be used. Its codes count towards the highest
  // one, as it may hold colours the shape lacks.
  if (ChooseStartLayout(KindFlags(), playmode) == StartLayoutSource::STORED) {
    if (std::string problem = FindStartLayoutProblem(*level); !problem.empty()) return problem;
    highestCode = std::max(highestCode, HighestCode(level->startLayout));
  }
  const ThemeContainer::ThemePreset* preset = CurrentPreset();
  if (!preset) return "there is no theme preset " + std::to_string(currentThemeIndex);
  return FindPresetProblem(*preset, highestCode);
}

// Returns false and leaves the board as it was when the level is refused; otherwise builds the
// board anew.
bool MainGameManager::GenerateLevel(int level, bool isRestart, bool _isTutorial) {
  const bool wasTutorial = isTutorial;
  // Set before the level is chosen, because ChooseLevelData and KindFlags read it.
  isTutorial = _isTutorial;
  const std::shared_ptr<GameData> data = ChooseLevelData(level);
  if (const std::string problem = FindLevelProblem(data); !problem.empty()) {
    engine::Log::Error(data ? PlayabilityRefusalMessage(*data, problem)
                            : "Level " + std::to_string(level) + " refused: " + problem + "!");
    // The board keeps the level it shows, whatever the opener's setters emptied.
    isTutorial = wasTutorial;
    currentGameData = shownGameData_;
    return false;
  }
  // A line still held from the last board goes back before the cells are laid out again.
  StopLevelRoutines();
  ReturnLineToBoard();
  isDragging = false;
  directionReader.findDirection = false;
  currentCircle = nullptr;
  moveRatio = 0;

  // userLevel and currentGameData are set before DecideJokerHint and ShowLevelNumber, which both
  // work out the pack position from them.
  userLevel = level;
  for (engine::Object* popup : levelEditorWarningPopups) Show(popup, false);
  if (isTutorial) tutorialPageIndex = 0;
  currentGameData = data;
  shownGameData_ = data;
  DecideJokerHint();
  ShowLevelNumber();
  if (jokerAmountText) {
    const UserManager* profile = UserManager::Instance();
    jokerAmountText->text = std::to_string(profile ? profile->GetUserJokerAmount() : 0);
  }

  CirclesGridLayout();
  SetInitialColors();
  GenerateSilhouette();

  SetMoveCount(0);
  SetTimePassed(0);
  timeStarted = false;
  ShowPanels();
  swapActivated = false;
  firstSwapElement = nullptr;
  if (!swapButtonSprites.empty()) {
    for (engine::SpriteRenderer* swap : {swapButtonSR, swapButtonStartLayoutSR, swapButtonLevelEditorTestSR})
      if (swap) swap->sprite = swapButtonSprites[0];
  }
  SetAllowInput(!isTutorial);
  ShowButtons();
  if (isTutorial) PrepareTutorialBoard();

  if (isRestart) {
    // A restart skips the silhouette's animation: the cutout is set at once on the one material
    // the dots share.
    silhouetteCircleMat->SetFloat(engine::Material::kCutout, 1);
    for (engine::Object* dot : silhouetteShapes)
      if (auto* sr = dot->GetComponent<engine::SpriteRenderer>()) sr->material = silhouetteCircleMat;
  } else {
    silhouetteAnimCoroutine = StartRoutine(PlaySilhouetteInAnimation(1));
  }
  // Comes last, so a refused level is not reported.
  ReportLevelStart(isRestart);
  return true;
}

void MainGameManager::ReportLevelStart(bool isRestart) const {
  const std::optional<LevelStartEvent> event = LevelStartEventFor(KindFlags(), isRestart);
  if (!event) return;
  if (event->labelIsLevelId) {
    LogEvent(event->category, event->action, currentGameData->id, 1, true);
  } else {
    LogEvent(event->category, event->action, "ID");
  }
}

void MainGameManager::StopLevelRoutines() {
  for (engine::RoutineHandle* routine : {&timerCouroutine, &silhouetteAnimCoroutine, &swapPingPongCoroutine,
                                         &releaseSequenceCouroutine, &linesRoutine_, &swapRoutine_}) {
    // Each handle is emptied after the stop, so the next opening does not stop a routine twice.
    if (*routine) StopRoutine(*routine);
    *routine = {};
  }
}

void MainGameManager::DecideJokerHint() {
  const UserManager* profile = UserManager::Instance();
  // Without a profile there is nothing to judge the player by, so the hint stays off.
  if (!profile) {
    dontShowSwapPopup = true;
    return;
  }
  const JokerHintState player{profile->ShowJokerMiniPopup(), profile->GetLinearUnlockedIndex(),
                              profile->GetDiagonalUnlockedIndex()};
  // The flag is the reverse of the answer: JokerHintDue stays false while it is true.
  dontShowSwapPopup = !JokerHintPending(KindFlags(), player, currentGameData->orientation > 0, LevelInPack());
}

void MainGameManager::ShowLevelNumber() {
  const bool builtIn = KindFlags().NoKindFlag();
  Show(crownIconObj, !builtIn && isWeeklyLevel);
  // The position counts from 0 and the shown number from 1. A tutorial board passes this test as
  // well, and ShowButtons hides the text there.
  if (builtIn && gameLevelText) gameLevelText->text = std::to_string(LevelInPack() + 1);
}

void MainGameManager::ShowPanels() {
  const int playmode = settingsMan ? settingsMan->playmode : 0;
  // The parent decides whether either panel can be seen, so with a playmode other than 1 a
  // built-in level shows neither, even though both are switched on below.
  Show(timeAndMoveParent, (playmode == 1 && !isTutorial) || isWeeklyLevel);
  engine::Object* timePanel = gameTimePanel ? &gameTimePanel->object() : nullptr;
  engine::Object* movePanel = gameMovePanel ? &gameMovePanel->object() : nullptr;
  const bool editorBoard = isStartLayoutScreen || isLevelEditorTestScreen;
  if (isWeeklyLevel) {
    Show(movePanel, false);
    Show(timePanel, true);
    // The move panel is hidden here, so the time panel takes its place; the last branch moves it
    // back for a later built-in level.
    if (gameTimePanel) gameTimePanel->localPosition = gameMovePanelPos;
  } else if (editorBoard || isCustomShapePlay || isExploreLevel || isFavoriteLevel) {
    Show(movePanel, false);
    Show(timePanel, false);
  } else {
    Show(movePanel, true);
    Show(timePanel, true);
    if (gameTimePanel) gameTimePanel->localPosition = gameTimePanelPos;
  }
  if (jokerButtonExtentions) {
    Show(jokerButtonExtentions->parent(), !editorBoard);
    Show(jokerButtonExtentions, !isTutorial);
  }
  if (tutorialParent) tutorialParent->object().SetActive(isTutorial);
}

void MainGameManager::ShowButtons() {
  // NoKindFlag is also true for a tutorial board, so that one is excluded here. At most one back
  // button shows, as at most one kind flag is set, and a tutorial shows none.
  const bool builtIn = KindFlags().NoKindFlag() && !isTutorial;
  const bool shown = !isTutorial;
  Show(backButton, shown && (builtIn || isCustomShapePlay));
  Show(weeklybackButton, shown && isWeeklyLevel);
  Show(startLayoutBackButton, shown && isStartLayoutScreen);
  Show(levelEditorBackButton, shown && isLevelEditorTestScreen);
  Show(exploreBackButton, shown && isExploreLevel);
  Show(favoriteBackButton, shown && isFavoriteLevel);
  Show(restartButton, shown && !isStartLayoutScreen && !isLevelEditorTestScreen);
  if (gameLevelText) gameLevelText->object().SetActive(shown && builtIn);
}

void MainGameManager::ShowHandObjectOrNot(bool isShow, int index) {
  if (index >= 0 && index < static_cast<int>(handContainers.size())) Show(handContainers[index], isShow);
}

void MainGameManager::PlaySFX(int clipIndex) const {
  if (settingsMan) settingsMan->PlaySFX(clipIndex);
}

void MainGameManager::SetAllowInput(bool allow) const {
  if (CustomInputManager* input = CustomInputManager::Instance()) input->allowInput = allow;
}

bool MainGameManager::AllowInput() const {
  const CustomInputManager* input = CustomInputManager::Instance();
  return input && input->allowInput;
}

int MainGameManager::LinearLevelCount() const {
  const GameDataManager* levels = GameDataManager::Instance();
  if (!levels) return 0;
  return static_cast<int>(std::count_if(levels->gameData.begin(), levels->gameData.end(),
                                        [](const auto& level) { return level && level->orientation == 0; }));
}

int MainGameManager::LevelInPack() const {
  const bool diagonalLevel = currentGameData && currentGameData->orientation > 0;
  // Works because the list holds the linear levels first: with 40 of them, list index 45 gives 5.
  return diagonalLevel ? userLevel - LinearLevelCount() : userLevel;
}

}  // namespace lumevard
