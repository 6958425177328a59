#pragma once

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace lumevard {

class MainGameManager;

// Builds the game screen in `scene`: the board's containers, mask, frames, panels and background,
// the silhouette's holder, the top bar (back, level number or crown, restart), the bottom bar
// (clock, moves, joker button with its hint), the tutorial's pages, skip button and swap button
// covers, and the fade panel, laid out for a view `viewWidth`
// reference pixels wide (576 at 9:16). Hands the board manager every object and setting it takes
// from the scene; the board is drawn once a level is generated. Returns the screen's root, which
// the screen switcher knows as the game screen. Build it while the scene is inactive, so that the
// manager finds its objects when the scene starts.
engine::Object* BuildGameScreen(engine::Scene& scene, MainGameManager& board, int viewWidth);

}  // namespace lumevard
