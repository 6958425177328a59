#include "engine/object.h"
#include "presentation/icon_glyphs.h"
#include "presentation/settings_manager.h"
#include "presentation/theme_presets.h"
#include "screens/game_screens_handler.h"
#include "screens/screen_builders.h"
#include "screens/screen_frame_builder.h"
#include "screens/screen_parts.h"

namespace lumevard {
namespace {

constexpr int kPopupWidth = 470;
constexpr int kPopupHeight = 340;
constexpr float kTextY = 58;
constexpr float kButtonX = 115;
constexpr float kButtonY = -100;
constexpr int kButtonWidth = 220;

// The play-mode question, asked once after a soft player has come far enough in a pack: stay
// in soft play, or change to challenge play.
engine::Object* PlaymodePopup(engine::Object& screen, GameScreensHandler& sh) {
  const Popup popup = BuildPopup(screen, "Playmode Popup", "popup12", kPopupWidth, kPopupHeight, kTextY, {24, 28, 24});
  CustomButtonEvent* soft = AddPopupButton(popup, "Soft Button", -kButtonX, kButtonY, kButtonWidth, TIER_PRIMARY,
                                           "soft", true, TIER_LABEL);
  soft->onPointerClick.Bind([root = popup.root] { root->SetActive(false); });
  CustomButtonEvent* challenge = AddPopupButton(popup, "Challenge Button", kButtonX, kButtonY, kButtonWidth,
                                                TIER_POPUP, "challenge", true, TIER_LABEL, {28, 28, 22});
  challenge->onPointerClick.Bind([root = popup.root, settings = sh.GetComponent<SettingsManager>()] {
    if (settings) settings->ChangePlaymode(1);
    root->SetActive(false);
  });
  return popup.root;
}

}  // namespace

engine::Object* BuildLevelScreen(engine::Scene& scene, GameScreensHandler& sh) {
  engine::Object* screen = BuildScreenFrame(scene, "Level Screen", sh);
  AddBackButton(*screen, sh, ScreenType::LEVEL, ScreenType::HOME);
  AddContentPanel(*screen, IconGlyph::GRID);
  sh.playmodePopup = PlaymodePopup(*screen, sh);
  sh.levelScreen = screen;
  return screen;
}

}  // namespace lumevard
