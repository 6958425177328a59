#pragma once

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace lumevard {

class GameScreensHandler;
class LevelEditorManager;

// The players' editor screen: the board's containers, frame, panels and background, the top bar
// (back, help, the dot/line switch, next), the dot panel and the line panel at the bottom, the
// help page and the editor's popups. Returns its root, hidden.
engine::Object* BuildLevelEditorScreen(engine::Scene& scene, LevelEditorManager& editor, GameScreensHandler& sh);

}  // namespace lumevard
