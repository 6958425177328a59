#include "engine/object.h"
#include "presentation/icon_glyphs.h"
#include "presentation/theme_presets.h"
#include "presentation/custom_button_event.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"
#include "screens/screen_builders.h"
#include "screens/screen_changer.h"
#include "screens/screen_frame_builder.h"
#include "screens/screen_parts.h"

namespace lumevard {
namespace {

constexpr float kCreateY = -200;
constexpr int kCreateWidth = 300;
constexpr int kCreateHeight = 96;

}  // namespace

engine::Object* BuildMyLevelsScreen(engine::Scene& scene, GameScreensHandler& sh) {
  engine::Object* screen = BuildScreenFrame(scene, "My Levels Screen", sh);
  AddBackButton(*screen, sh, ScreenType::MY_LEVELS, ScreenType::HOME);
  AddScreenTitle(*screen, "editor");
  engine::Object* panel = AddContentPanel(*screen, IconGlyph::PENCIL);
  auto* create = MakeButton<ScreenChanger>(*panel, "Create Button", 0, kCreateY, kCreateWidth, kCreateHeight,
                                           TIER_PRIMARY, LAYER_SCREEN + 2);
  create->object().transform().localPosition.z = -0.01f;
  create->sh = &sh;
  create->fromScreenType = ScreenType::MY_LEVELS;
  create->toScreenType = ScreenType::LEVEL_EDITOR;
  if (auto* levels = sh.GetComponent<LevelManager>())
    create->object().GetComponent<CustomButtonEvent>()->onPointerClick.Bind(levels, &LevelManager::CustomShapeSelected);
  AddButtonLabel(create->object(), "create", true, 0, 0, 30, TIER_LABEL, LAYER_SCREEN + 3);
  return screen;
}

}  // namespace lumevard
