#pragma once

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace lumevard {

class GameScreensHandler;

// What covers the screens: the switcher's fade panel and the busy overlay of the profile's
// start-up.
void BuildFadePanel(engine::Scene& scene, GameScreensHandler& sh);
engine::Object* BuildBusyOverlay(engine::Scene& scene);
// The sign-in providers' account dialog, in front of the busy overlay; hidden until a sign-in.
engine::Object* BuildAccountDialog(engine::Scene& scene, GameScreensHandler& sh);
// The game screen's buttons and popups of the edited level's start-layout and test boards.
void BuildEditedLevelBoards(GameScreensHandler& sh);
// The snow of theme "TH008", hidden; the level browser shows it with that theme.
engine::Object* BuildSnow(engine::Scene& scene);

}  // namespace lumevard
