/*
 * Puts a camera, the logo and an empty progress text into the scene, coloured from one preset
 * rather than through theme components. The text and the build steps then go to a SceneLoader on
 * the logo's parent object.
 */
#include "screens/loader_scene_builder.h"

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/text_mesh.h"
#include "presentation/theme_presets.h"
#include "screens/logo_builder.h"
#include "screens/scene_loader.h"
#include "screens/screen_parts.h"

namespace lumevard {
namespace {

constexpr float kLogoY = 90;
constexpr float kProgressY = -170;
constexpr int kProgressFontSize = 30;

}  // namespace

// Drawn in the first theme, the one a first run starts in: the loader knows no player yet.
void BuildLoaderScene(engine::Scene& scene, std::vector<engine::SceneBuildStep> gameSceneSteps) {
  const std::vector<ThemeContainer::ThemePreset> presets = BuiltInThemePresets();
  // Refers into the local `presets`, so it is valid only during this call. That suits BuildLogo,
  // which takes sprites and colours out of it and keeps no pointer.
  const ThemeContainer::ThemePreset& look = presets.front();
  scene.CreateObject("Main Camera")->AddComponent<engine::Camera>()->backgroundColor = look.colorPool[POOL_SCREEN];

  engine::Object* loader = scene.CreateObject("Loader");
  BuildLogo(*loader, 0, kLogoY, LAYER_SCREEN, &look);
  engine::Object* progress = PlaceChild(*loader, "Progress", 0, kProgressY);
  engine::TextMesh* text = AddText(*progress, {}, kProgressFontSize, LAYER_SCREEN);
  text->color = look.colorPool[POOL_TEXT_SOFT];

  auto* sceneLoader = loader->AddComponent<SceneLoader>();
  sceneLoader->progressText = text;
  sceneLoader->gameSceneSteps = std::move(gameSceneSteps);
}

}  // namespace lumevard
