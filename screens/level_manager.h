#pragma once
#include <array>

#include "engine/behaviour.h"
#include "engine/sprite.h"

namespace engine {
class Object;
class SpriteRenderer;
}  // namespace engine

namespace lumevard {

class GameScreensHandler;

// The level browser: packs, level lists and their cards. A component of the manager object.
class LevelManager : public engine::Behaviour {
 public:
  // Set in the scene.
  engine::SpriteRenderer* lumevardLogo = nullptr;
  std::array<engine::SpritePtr, 2> lumevardLogoSprites;  // [0] the usual logo, [1] the snow theme's
  engine::Object* snow = nullptr;                         // the snow of theme "TH008"; none yet
  engine::Object* weeklyGuestPopup = nullptr;             // none until the weekly screen has its popups
  engine::Object* winnerPopup = nullptr;

  int orientation = 0;         // the pack the level screen shows: 0 linear, 1 diagonal
  bool isTimeTicking = false;  // the weekly countdown runs

  // Applies the stored theme and builds the level lists once; called when the player's record has
  // been loaded at start-up.
  void GenerateLevelsByTheme();

  // The home screen's mode buttons. Until the level browser, the weekly screen, My Levels and
  // Explore have their content, each opens its screen straight away.
  void LevelTypeSelected(int type);
  void TutorialSelected(int type);
  void WeeklyChallengeButtonClicked(bool fromSignIn);
  void MyLevelsButtonClicked();
  void ExploreButtonClicked();

  // Whether the level screen shows the linear pack (else the diagonal one).
  bool IsLinearPackShown() const { return orientation == 0; }

  // Arrivals of the screen changes: the winner popup when one is pending, the weekly time-is-up
  // popup, and the My Levels list rebuilt after a level. Nothing is pending until those screens
  // have their content.
  void ShowWinnerPopup() {}
  void TimeIsUp() {}
  void UpdateMyLevelsScrollContent() {}

 protected:
  void Awake() override;

 private:
  GameScreensHandler* gsh = nullptr;
};

}  // namespace lumevard
