#pragma once

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace lumevard {

class GameScreensHandler;

// The builders of the game scene's screens; the game screen is the board's. Each makes its
// screen's root, hands it (and its popups) to the switcher and wires the buttons to the managers
// beside the switcher; only the home screen starts shown.
engine::Object* BuildHomeScreen(engine::Scene& scene, GameScreensHandler& sh);
engine::Object* BuildSettingsScreen(engine::Scene& scene, GameScreensHandler& sh);
engine::Object* BuildLevelScreen(engine::Scene& scene, GameScreensHandler& sh);
engine::Object* BuildThemeScreen(engine::Scene& scene, GameScreensHandler& sh);
engine::Object* BuildWeeklyLevelScreen(engine::Scene& scene, GameScreensHandler& sh);
engine::Object* BuildMyLevelsScreen(engine::Scene& scene, GameScreensHandler& sh);
engine::Object* BuildLevelEditorScreen(engine::Scene& scene, GameScreensHandler& sh);
engine::Object* BuildExploreScreen(engine::Scene& scene, GameScreensHandler& sh);
engine::Object* BuildFavoritesScreen(engine::Scene& scene, GameScreensHandler& sh);

// What covers the screens: the switcher's fade panel and the busy overlay of the profile's
// start-up.
void BuildFadePanel(engine::Scene& scene, GameScreensHandler& sh);
engine::Object* BuildBusyOverlay(engine::Scene& scene);
// The snow of theme "TH008", hidden; the level browser shows it with that theme.
engine::Object* BuildSnow(engine::Scene& scene);

}  // namespace lumevard
