#pragma once
#include <array>
#include <vector>

#include "board/board_screens.h"
#include "engine/behaviour.h"
#include "engine/curve.h"
#include "engine/routine.h"
#include "screens/screen_transition.h"

namespace engine {
class Object;
class SpriteRenderer;
}  // namespace engine

namespace lumevard {

class LevelManager;
class SettingsManager;

// Owns the game scene's screens and moves between them: every change of screen goes through
// ChangeScreen, which reports the visit and runs the pair's fade or slide with all input off.
// Also scales the screens' backgrounds to the screen, opens the exit popup on the back key at
// home and runs the home screen's five mode buttons. A component of the manager object, where
// the board finds it as the screens it tells what happened.
class GameScreensHandler : public engine::Behaviour, public BoardScreens {
 public:
  using ScreenType = lumevard::ScreenType;
  using AnimStartPos = lumevard::AnimStartPos;

  // Set in the scene.
  engine::SpriteRenderer* fadePanel = nullptr;  // its object is shown only during a fade
  engine::Object* playmodePopup = nullptr;
  engine::Object* exitPopup = nullptr;
  engine::Curve positionEasing = engine::Curve::EaseInOut(0, 0, 1, 1);  // slide progress to movement
  std::vector<engine::SpriteRenderer*> backgrounds;                       // scaled to cover the screen

  // Found beside it when it is created.
  LevelManager* levelMan = nullptr;
  SettingsManager* sm = nullptr;

  float fadeSpeed = 4;      // progress per second of the ordinary fades
  float positionSpeed = 2;  // progress per second of every slide
  int preWidth = 0;         // the screen size of the last background scaling
  int preHeight = 0;

  // Reports the visit of `toScreenType` and runs the pair's transition; a pair the game does not
  // animate changes nothing more.
  void ChangeScreen(ScreenType fromScreenType, ScreenType toScreenType);
  // A mode button of the home screen: 0 linear levels, 1 diagonal levels, 2 the weekly challenge,
  // 3 My Levels, 4 Explore.
  void GameTypeSelected(int orientation);
  // The exit popup's quit button.
  void ExitButtonClicked();
  void ScreenSizeChanged();

  engine::Routine FadeAnimator(engine::Object* from, engine::Object* to, float _fadeSpeed, int poolIndex);
  engine::Routine PositionAnimator(engine::Object* from, engine::Object* to, AnimStartPos animStartPos);

  // The root object of a screen; set in the scene, one a screen.
  engine::Object* ScreenObject(ScreenType screen) const;
  void SetScreenObject(ScreenType screen, engine::Object* root);
  // Whether a fade or slide of this switcher is still running.
  bool IsTransitionRunning() const;

  // What the board tells the screens (game_screens_handler_board.cpp).
  void LeaveGameScreen(BoardExit exit) override;
  void NextLevelShown(int level) override;
  void SwapGameScreenFor(BoardExit exit, int level) override;
  void ReturnedTo(BoardExit exit) override;
  void TutorialEnded(int orientation) override;
  engine::SpriteRenderer* FadePanel() const override { return fadePanel; }
  bool GameScreenShown() const override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool IsScreen(const engine::Object* object, ScreenType screen) const;
  void StartTransition(const ScreenTransition& transition);
  // Stops every running transition. One stopped before its end gives input back and takes the
  // fade panel away, so neither is left half-done when nothing replaces it.
  void StopTransitions();
  void ApplySnowRule(const engine::Object* incoming) const;
  void ArriveByFade(const engine::Object* incoming);
  void AskPlaymodeQuestion();
  bool BackKeyOpensExitPopup() const;

  std::array<engine::Object*, kScreenTypeCount> screenObjects{};
  std::vector<engine::RoutineHandle> transitions;
};

}  // namespace lumevard
