#pragma once

namespace engine {
class SpriteRenderer;
}

namespace lumevard {

// The screens the player can leave the game screen for.
enum class BoardExit { LEVEL, WEEKLY_LEVEL, MY_LEVELS, EXPLORE, FAVORITES, LEVEL_EDITOR };

// The screens around the game screen, as the board sees them: the board tells them what happened
// and asks them the little it needs through this alone. Whoever switches the screens implements
// it on the manager object, where the board finds it.
class BoardScreens {
 public:
  virtual ~BoardScreens() = default;

  // The player leaves the game screen for `exit` through the screens' own change: a back button,
  // a played custom shape, the end of a tutorial.
  virtual void LeaveGameScreen(BoardExit exit) = 0;
  // A solved level made way for level `level` of the pack, built in place.
  virtual void NextLevelShown(int level) = 0;
  // Behind the full fade panel of a return after a solved level: the game screen goes, `exit`'s
  // screen comes, with built-in level `level` as the one it shows.
  virtual void SwapGameScreenFor(BoardExit exit, int level) = 0;
  // The return's panel has faded out on `exit`'s screen.
  virtual void ReturnedTo(BoardExit exit) = 0;
  // The tutorial of pack `orientation` (0 linear, 1 diagonal) ended: its pack's levels come next.
  virtual void TutorialEnded(int orientation) = 0;

  // The panel over every screen that the returns fade through; none while there is none.
  virtual engine::SpriteRenderer* FadePanel() const = 0;
  virtual bool GameScreenShown() const = 0;
};

}  // namespace lumevard
