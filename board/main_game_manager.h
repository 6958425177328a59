#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/board_frame_layout.h"
#include "board/board_grid.h"
#include "board/board_screens.h"
#include "board/color_set.h"
#include "board/drag_direction.h"
#include "board/game_data.h"
#include "board/level_kind_flags.h"
#include "board/move_direction.h"
#include "engine/behaviour.h"
#include "engine/curve.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "presentation/theme_container.h"

namespace engine {
class LineRenderer;
class Object;
class SpriteMask;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace lumevard {

class CircleElement;
class SettingsManager;
class RewardedAdButtonHandler;
class RewardedJokerAdButtonHandler;
class SimpleButtonHandlerCustom;
class SimpleButtonHandlerForTextCustom;
class SwapMiniPopupAnimator;
class ThemeUpdaterCustom;

// The game screen's manager on the manager object: it builds the board of every kind of level,
// reads the finger on it, slides its lines, tells a solved board and draws the shape's closing,
// and keeps the level's clock and moves. Its methods are spread over files by concern
// (main_game_manager_<concern>.cpp). Fields marked (scene) are set by the game screen's builder.
class MainGameManager : public engine::Behaviour {
 public:
  using MoveDirection = lumevard::MoveDirection;

  // The game screen's themed widgets, coloured with the level's theme when a level opens.
  struct ThemeUpdateGroup {
    std::vector<SimpleButtonHandlerForTextCustom*> simpleButtonForTexts;
    std::vector<SimpleButtonHandlerCustom*> simpleButtons;
    std::vector<ThemeUpdaterCustom*> themeUpdaters;
  };

  // Board objects and pools.
  engine::Object* circleContainer = nullptr;  // (scene) parent of the cells; its scale is the board's
  engine::Object* tempContainer = nullptr;    // (scene) holds the held line; rests at the world origin
  engine::SpritePtr circleTemplate;           // (scene)
  engine::SpriteMask* spriteMask = nullptr;   // (scene) the level's area
  engine::SpriteRenderer* gameplayBackground = nullptr;     // (scene)
  engine::Object* framesGlobalContainer = nullptr;          // (scene)
  engine::SpriteRenderer* linearFrame = nullptr;            // (scene)
  engine::Transform* diagonalFrameContainer = nullptr;      // (scene)
  std::array<engine::SpriteRenderer*, 6> diagonalStaticPieces{};  // (scene) corners and sides
  std::vector<engine::SpritePtr> diagonalSprites;  // (scene) [0]: its width is the middle pieces' step
  std::array<engine::SpriteRenderer*, 4> frameSides{};       // (scene) left, right, top, bottom
  engine::Object* silhouetteContainer = nullptr;             // (scene)
  engine::SpritePtr lineSprite;                              // (scene)
  engine::SpriteRenderer* swapButtonSR = nullptr;            // (scene)
  std::vector<engine::SpritePtr> swapButtonSprites;          // (scene) [0] normal, [1] swap mode on
  engine::Object* timeAndMoveParent = nullptr;               // (scene) child 0 time, child 1 moves
  engine::TextMesh* movesText = nullptr;                     // (scene)
  engine::TextMesh* timerText = nullptr;                     // (scene)
  std::vector<engine::TextMesh*> timerTextsArray;            // (scene) tenths first, minutes' tens last
  std::vector<engine::MaterialPtr> spriteMats;               // (scene)
  engine::MaterialPtr lineRendererMat;     // (scene) what every silhouette line's own material copies
  engine::MaterialPtr silhouetteCircleMat;  // (scene) shared by the silhouette dots: "_Cutout"
  std::vector<ColorSet> colorSets;          // (scene)
  std::vector<CircleElement*> circleObjs;   // the grid, row-major; grows, never shrinks
  std::vector<CircleElement*> tempSequence;  // the held line: head ghost, inner dots, tail ghost
  std::vector<engine::Object*> silhouetteShapes;
  std::vector<engine::LineRenderer*> silhouetteLines;

  // Easing curves (scene): progress 0..1 to the animated value.
  engine::Curve sequenceEasing;
  engine::Curve shadowMoveEasing;
  engine::Curve scaleSilhouetteEasing;
  engine::Curve scaleAndFadeOutSilhouetteEasing;
  engine::Curve lineMoveEasing;
  engine::Curve silhouetteCircleInEasing;
  engine::Curve circlePingPongEasing;
  engine::Curve circleSwapEasing;

  // Screen furniture (scene).
  engine::SpriteRenderer* gameFadePanel = nullptr;
  engine::Object* backButton = nullptr;
  engine::Object* restartButton = nullptr;
  engine::Object* weeklybackButton = nullptr;
  engine::Object* startLayoutBackButton = nullptr;
  engine::Object* levelEditorBackButton = nullptr;
  engine::Object* exploreBackButton = nullptr;
  engine::Object* favoriteBackButton = nullptr;
  engine::Object* jokerStorePopup = nullptr;
  engine::Object* jokerButtonExtentions = nullptr;  // its parent is the whole joker button group
  engine::TextMesh* gameLevelText = nullptr;
  engine::TextMesh* jokerAmountText = nullptr;
  engine::Object* crownIconObj = nullptr;
  ThemeUpdateGroup gameFieldGroup;
  ThemeUpdateGroup jokerPopupGroup;
  RewardedAdButtonHandler* rewardButton = nullptr;           // the gift button: a video for a joker
  RewardedJokerAdButtonHandler* rewardJokerRow = nullptr;   // the same in the joker popup
  SwapMiniPopupAnimator* swapPopupAnimator = nullptr;  // the joker hint
  SwapMiniPopupAnimator* publishMiniPopup = nullptr;
  engine::SpriteRenderer* swapButtonStartLayoutSR = nullptr;
  engine::SpriteRenderer* swapButtonLevelEditorTestSR = nullptr;
  engine::Object* startLayoutContainer = nullptr;
  engine::Object* levelEditorTestContainer = nullptr;
  std::vector<engine::Object*> levelEditorWarningPopups;
  engine::Object* startLayoutLinearTutorial = nullptr;
  engine::Object* startLayoutDiagonalTutorial = nullptr;

  // Tutorial.
  engine::Transform* tutorialParent = nullptr;  // (scene) child 0 linear pages, child 1 diagonal pages
  engine::Object* tutorialLinearSwapArrow = nullptr;      // (scene)
  engine::Object* tutorialDiagonalSwapArrow = nullptr;    // (scene)
  engine::Object* tutorialLinearBottomBlock = nullptr;    // (scene)
  engine::Object* tutorialDiagonalBottomBlock = nullptr;  // (scene)
  engine::Object* tutorialLinearMiddleBlock = nullptr;    // (scene)
  engine::Object* tutorialDiagonalMiddleBlock = nullptr;  // (scene)
  std::vector<engine::Object*> handContainers;            // (scene) the hand hints
  int tutorialPageIndex = 0;
  std::array<std::shared_ptr<GameData>, 2> tutorialGameData;  // the linear and the diagonal board
  bool isTutorial = false;

  // Level state.
  std::shared_ptr<GameData> currentGameData;  // shared with its source, never changed here
  int userLevel = 0;
  int colorSetIndex = 0;
  int row = 0;     // grid rows: the level's + 2
  int column = 0;  // grid columns: the level's + 2
  float moveLimitX = 0;
  float moveLimitY = 0;
  float moveLimitDiagonal = 0;
  float moveLimitDiagonalX = 0;
  float moveLimitDiagonalY = 0;
  engine::Vector2 camPoint;
  engine::Vector2 prePos;
  bool isDragging = false;
  // The drag's frame count, threshold and whether its direction is still open.
  DragDirectionReader directionReader;
  MoveDirection moveDirection = MoveDirection::NONE;
  CircleElement* currentCircle = nullptr;
  int activeCircleCount = 0;
  bool swapActivated = false;
  CircleElement* firstSwapElement = nullptr;
  ThemeContainer* themeContainer = nullptr;
  SettingsManager* settingsMan = nullptr;
  BoardScreens* screens = nullptr;  // found beside it: what the board tells the screens
  bool isDiagonal = false;
  float directionAngle = 0;
  float deltaY = 0;
  float deltaX = 0;
  engine::Vector2 smoothDelta;
  std::vector<engine::SpriteRenderer*> diagonalFramePieces;
  int moveRatio = 0;
  bool timeStarted = false;
  int silhouetteLineCount = 0;
  int currentThemeIndex = 0;
  bool dontShowSwapPopup = false;
  engine::RoutineHandle timerCouroutine;
  engine::RoutineHandle releaseSequenceCouroutine;
  engine::RoutineHandle swapPingPongCoroutine;
  engine::RoutineHandle silhouetteAnimCoroutine;
  int restartClickCount = 0;
  bool isWeeklyLevel = false;
  bool isStartLayoutScreen = false;
  bool isLevelEditorTestScreen = false;
  bool isCustomShapePlay = false;
  bool isExploreLevel = false;
  bool isFavoriteLevel = false;
  engine::Transform* gameTimePanel = nullptr;
  engine::Transform* gameMovePanel = nullptr;
  engine::Vector3 gameTimePanelPos;
  engine::Vector3 gameMovePanelPos;

  // The level's moves and seconds; writing either shows it.
  int moveCount() const { return moveCount_; }
  void SetMoveCount(int value);
  float timePassed() const { return timePassed_; }
  void SetTimePassed(float value);

  // Puts a level on the board: the built-in level `level`, the tutorial board `level` (0 linear,
  // 1 diagonal), or the level of the kind the mode setters chose. False, with a log line and the
  // board left as it was, when the level cannot be shown.
  bool GenerateLevel(int level, bool isRestart, bool isTutorial);
  void CirclesGridLayout();
  // The start colours: the stored start layout, or a rearrangement of the target.
  void SetInitialColors();
  void GenerateSilhouette();
  engine::Routine PlaySilhouetteInAnimation(float delay);

  // The kind of level, set by the level's opener before GenerateLevel.
  void SetIsWeeklyLevel(bool _isWeekly) { isWeeklyLevel = _isWeekly; }
  void SetIsExploreLevel(bool _isExploreLevel) { isExploreLevel = _isExploreLevel; }
  void SetIsCustomShapePlayScreen(bool _isCustomShapePlay, std::shared_ptr<GameData> gd);
  void SetIsFavoriteLevel(bool _isFavoriteLevel, std::shared_ptr<GameData> gd);
  void SetIsStartLayoutScreen(bool _isStartLayoutScreen, std::shared_ptr<GameData> gd);
  // The theme the board and its widgets are drawn in: -1 the player's current theme.
  void SetPromoTheme(int themeIndex, bool _isTutorial);
  void SetThemeUpdateGroup(const ThemeUpdateGroup& tug);

  // The tutorial: the next page, or the end of the tutorial on the pack's level screen (from
  // the skip button on any page, or after the solved board).
  void TutorialPass();
  void TutorialSkipButtonClicked();

  // Touches and the drag.
  engine::Vector2 GetCamPoint() const;
  void ShowHandObjectOrNot(bool isShow, int index);

  // The joker swap: the swap buttons turn swap mode on and off; in swap mode a tap chooses a
  // first dot (it pulses) and a second one of another colour, and the two exchange colours.
  // Without jokers in normal play the swap button opens the joker popup instead, pausing the
  // clock; the board takes no slide or swap while the popup is open.
  void SwapButtonClicked();
  engine::Routine PlayCirclePingPongAnimation();
  engine::Routine PlayCircleSwapAnimation(CircleElement* secondSwapElement);
  void UpdateJokerText(int amount);
  void PlusButtonClicked();
  void JokerPopupCloseClicked();
  // Resumes a clock that the joker popup paused.
  void StartTimerAgain();
  // The joker popup is open, or has just closed and the clock is not running again yet.
  bool BoardShielded() const;

  // Sliding.
  void PickSequence();
  void SetSides();
  void ShiftCircles();
  void ShiftToRight();
  void ShiftToLeft();
  void ShiftToDown();
  void ShiftToUp();
  engine::Routine ReleaseSequence();

  // The solved test and the closing.
  void CheckCompleteStatus();
  void GenerateLastShapeForm();
  engine::Routine PlaySilhouetteOutAnimation();
  engine::Routine ScaleLines();
  // The route after a solved level: the next level of the pack in place, or back to the screen
  // the level came from. Each route gives input back at its end.
  void PassToNewScreen();
  engine::Routine GameFadePanelAnimator();
  engine::Routine FromLastLevelToLevelScreen();
  engine::Routine FromLastLevelToWeeklyLevelScreen();
  engine::Routine GetBackToMyLevels();
  engine::Routine GetBackToExploreScreen();
  engine::Routine GetBackToFavoritesLevel();
  // Seconds of real time a route waits for its save before it goes on without the answer.
  float saveTimeout = 10;

  // The top bar's buttons.
  void BackButtonClicked();
  void WeeklyBackButtonClicked();
  void RestartButtonClicked();
  void ResetRestartClickCount() { restartClickCount = 0; }
  // The built-in level's index within its pack.
  int GetCurrentLevel() const { return LevelInPack(); }
  // Stops the clock, the silhouette's animation, the swap pulse and the closing, and takes a shown
  // joker hint away: the game screen is being left.
  void StopWorkingCoroutine();

  // The level clock; whoever starts it keeps it in timerCouroutine.
  engine::Routine SetTimer();

  // The edited level's two boards (main_game_manager_edited_level.cpp). On the start-layout
  // board the player arranges the start: slides and swaps without cost, a shuffle, a reset; Next
  // keeps the arrangement and goes on to the test board, which plays it and publishes the level.
  void StartLayoutShuffleButtonClicked();
  void StartLayoutReset();
  void StartLayoutNextButtonClicked();
  void StartLayoutHelpButtonClicked();
  void StartLayoutBackButtonClicked();
  engine::Routine PassLevelEditorTestScreen();
  void LevelEditorTestRestartClicked();
  void LevelEditorSetToFinalForm();
  void ShowPublishPopup();
  void LevelEditorTestHelpClicked();
  void LevelEditorBackButtonClicked();
  engine::Routine PassLevelEditorStartLayoutScreen();
  // The publish hint, called by name after a solved test board.
  void ShowPublishPopupDelayed();
  void DisablePublishMiniPopup();
  // Publishes the level, one publication at a time; the answer opens the success or the failure
  // popup, and a publication that has not answered within publishTimeout seconds of real time
  // counts as failed.
  void PublishButtonClicked();
  void PublishResponse(bool isSuccess);
  void PublishCompletedPopupOkClicked();
  // 1 publishes again, 0 goes to My Levels, anything else does nothing.
  void PublishFailedPopupButtonClicked(int btn);
  bool publishInFlight = false;
  float publishTimeout = 15;

  // The grid of the level on the board.
  BoardGrid grid() const;
  LevelKindFlags KindFlags() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  const ThemeContainer::ThemePreset* CurrentPreset() const;
  std::string FindLevelProblem(const std::shared_ptr<GameData>& level) const;
  std::shared_ptr<GameData> ChooseLevelData(int level) const;
  void DecideJokerHint();
  // Tells the analytics services which kind of board opened.
  void ReportLevelStart(bool isRestart) const;
  void ShowLevelNumber();
  void ShowPanels();
  void ShowButtons();
  void PrepareTutorialBoard();
  engine::Transform* TutorialPageHolder() const;  // the pages of the tutorial shown, or null
  void SetCellTouchable(int dataRow, int dataColumn, bool touchable);
  void SetLevelCellsUntouchable();
  void SetTutorialData();
  void StopLevelRoutines();
  void TakeKindLevel(bool kindSet, std::shared_ptr<GameData> gd);

  // The routes' pieces.
  engine::Routine ReturnToScreen(BoardExit target);
  engine::Routine FadePanel(engine::SpriteRenderer* panel, float toAlpha, float rate);
  engine::Routine WaitForSave(int generation);
  engine::Routine SaveLevelAndWait();
  bool IsLastLevelOfPack() const;
  // The interstitial point of a route or a restart; with the pack cap only after a pack's later levels.
  void InterstitialStep(bool withPackCap, int levelInPack);
  void HideJokerHint();

  // Layout pieces.
  CircleElement& CellObject(int index);
  BoardFrame Frame();
  // The board's size on the screen: its scale, slide steps, mask, frame, panels and background.
  void FitBoardToView();
  // Fits the board shown again when the window has changed size.
  void FollowScreenSize();

  // Silhouette pieces.
  engine::LineRenderer* SilhouetteLine(int index);
  engine::LineRenderer* LinePiece(engine::LineRenderer& line, int pieceNumber);
  void SetLineShown(int lineIndex, float shown);

  // Cells and lines.
  CircleElement* CellAt(GridCell cell) const;
  void PaintCell(CircleElement& cell, int code) const;
  void PaintLine(const std::vector<int>& codes);
  std::vector<int> LineCodes() const;
  void RotateLine(int step);
  void LetGoOfLine(int step);
  void ReturnLineToBoard();
  // The tutorial page's slide counts when it brought the page's dot to its target; false when
  // the page has no such test.
  bool TutorialPageCheck();

  // The frame step's parts.
  bool ReadsTouches() const;
  void SwapSelectionFrame();
  void ChooseSecondSwapElement(CircleElement& second);
  void ForgetFirstSwapElement();
  void OpenJokerPopup();
  void StopClock();
  bool SwapsAreFree() const { return isTutorial || isStartLayoutScreen || isLevelEditorTestScreen; }
  void DropLiftedDrag();
  void TouchDown();
  void DragFrame();
  void FollowFinger();
  void EndOfTouch();

  // Managers met through the manager object.
  void PlaySFX(int clipIndex) const;
  void SetAllowInput(bool allow) const;
  bool AllowInput() const;
  int LinearLevelCount() const;
  int LevelInPack() const;

  // The edited level's pieces.
  engine::Routine EditorPassage(bool toTestBoard);
  engine::Routine GiveUpPublishing(int publication);
  void AnswerPublication(int publication, bool isSuccess);
  std::vector<int> CapturedLayout() const;

  std::shared_ptr<GameData> shownGameData_;  // the level the board was last built for
  engine::RoutineHandle passageRoutine_;     // between the start-layout and the test board
  int publication_ = 0;                      // the publication asked last; older answers do not count
  engine::RoutineHandle linesRoutine_;       // the closing's lines, stopped by a new level
  engine::RoutineHandle routeRoutine_;       // the route after a solved level
  engine::RoutineHandle swapRoutine_;        // the exchange of two dots
  BoardLayout layout_;
  float dotWidth_ = 0;
  float dotHeight_ = 0;
  int fittedWidth_ = -1;  // the screen size the board was last fitted to; -1 before any level
  int fittedHeight_ = -1;
  int moveCount_ = 0;
  float timePassed_ = 0;
};

}  // namespace lumevard
