/*
 * Builds the home screen: a frame with two top bar buttons, the logo, five mode buttons and the
 * exit popup. The mode buttons share one path: ModeButton gives each the switcher and a number,
 * and a click sends that number to GameTypeSelected. The builder also hands parts over, the logo
 * to the level manager and the popup to the switcher, so the level manager must already be on the
 * switcher's object to receive its part.
 */
#include <vector>

#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/texture_factory.h"
#include "presentation/icon_glyphs.h"
#include "presentation/theme_dot_updater.h"
#include "presentation/theme_presets.h"
#include "screens/game_screens_handler.h"
#include "screens/game_type_selection_handler.h"
#include "screens/level_manager.h"
#include "screens/logo_builder.h"
#include "screens/screen_builders.h"
#include "screens/screen_frame_builder.h"
#include "screens/screen_parts.h"

namespace lumevard {
namespace {

// Layout in reference pixels; the home screen fits a view 473 wide.
constexpr float kLogoY = 304;
// Two columns 212 wide centred at -114 and 114 leave a gap of 16 between them, and their outer
// edges at 220 line up with the wide button's 440.
constexpr float kHalfColumn = 114;
constexpr float kPackCardsY = -36;
constexpr int kPackCardWidth = 212;
constexpr int kPackCardHeight = 220;
constexpr float kPackDotsY = 24;
constexpr float kPackDotPitch = 42;
constexpr float kPackDotSize = 34;
constexpr float kPackLabelY = -72;
// The cards end at -36 - 110 = -146 and this button starts at -218 + 52 = -166, a gap of 20. It
// ends at -270, and the lower row starts at -356 + 62 = -294, a gap of 24.
constexpr float kWeeklyY = -218;
constexpr int kWideButtonWidth = 440;
constexpr int kButtonHeight = 104;
constexpr int kLowerButtonHeight = 124;
constexpr float kStackedGlyphY = 20;
constexpr float kStackedLabelY = -30;
constexpr float kLowerRowY = -356;
constexpr int kHalfButtonWidth = 212;
constexpr int kLabelFontSize = 28;
constexpr int kGlyphSize = 38;
constexpr int kPopupWidth = 460;
constexpr int kPopupHeight = 280;
constexpr int kPopupButtonWidth = 190;

// Buttons are drawn at this order; their labels and the dots go one higher to stay on top of them.
constexpr int kOrder = LAYER_SCREEN + 1;

// These numbers are stored in the buttons and must match the cases of
// GameScreensHandler::GameTypeSelected.
enum Mode : int { LINEAR = 0, DIAGONAL = 1, WEEKLY = 2, MY_LEVELS = 3, EXPLORE = 4 };

GameTypeSelectionHandler* ModeButton(engine::Object& home, GameScreensHandler& sh, Mode mode, const char* name,
                                     float x, float y, int width, int height, int tier) {
  auto* button = MakeButton<GameTypeSelectionHandler>(home, name, x, y, width, height, tier, kOrder);
  // Both fields matter to the click: without `sh` it does nothing, and an unset `_type` would be
  // 0, the linear levels.
  button->sh = &sh;
  button->_type = mode;
  return button;
}

// A small board of the pack's kind in the theme's dots: a square grid, or one whose middle
// column stands half a dot lower, as the diagonal boards do.
void PackPicture(engine::Object& card, bool diagonal) {
  engine::Object* picture = PlaceChild(card, "Board", 0, kPackDotsY, -0.001f);
  // Read by rows for the square grid, so its top row is 1, 2, 3; read by columns for the diagonal
  // one, whose top row is 1, 4, 7.
  const int codes[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // The drop is 42 / 2 = 21, and the whole diagonal picture is raised by 10.5. Its outer
      // columns thus stand 10.5 above the grid's place and the middle one 10.5 below, which keeps
      // the picture centred on the card.
      const float drop = diagonal && column == 1 ? kPackDotPitch / 2 : 0;
      engine::Object* dot = PlaceChild(*picture, "Dot", (column - 1) * kPackDotPitch,
                                       (1 - row) * kPackDotPitch + (diagonal ? kPackDotPitch / 4 : 0) - drop);
      AddSprite(*dot, nullptr, kOrder + 1);
      dot->AddComponent<ThemeDotUpdater>()->colorCode = diagonal ? codes[column][row] : codes[row][column];
      // Takes the dot's sprite as 96 pixels wide: 34 / 96 is a scale of about 0.354.
      const float scale = kPackDotSize / 96.f;
      dot->transform().localScale = {scale, scale, 1};
    }
  }
}

void PackCard(engine::Object& home, GameScreensHandler& sh, Mode mode) {
  // Picks the name, the side, the picture and the label together; a mode other than DIAGONAL gets
  // the linear look on the left.
  const bool diagonal = mode == DIAGONAL;
  auto* card = ModeButton(home, sh, mode, diagonal ? "Diagonal Button" : "Linear Button",
                          diagonal ? kHalfColumn : -kHalfColumn, kPackCardsY, kPackCardWidth, kPackCardHeight,
                          TIER_SECONDARY);
  PackPicture(card->object(), diagonal);
  AddButtonLabel(card->object(), diagonal ? "diagonal" : "linear", true, 0, kPackLabelY, 30, TIER_ICON, kOrder + 1);
}

// The icon and the label side by side, or the icon over the label, which stays centred in
// every language.
void IconAndLabel(engine::Object& button, const char* glyph, const char* textId, float glyphX, float labelX, int tier,
                  std::vector<int> fontSizes) {
  AddButtonLabel(button, glyph, false, glyphX, 0, kGlyphSize, tier, kOrder + 1);
  AddButtonLabel(button, textId, true, labelX, 0, kLabelFontSize, tier, kOrder + 1, std::move(fontSizes));
}

void IconOverLabel(engine::Object& button, const char* glyph, const char* textId, int tier) {
  AddButtonLabel(button, glyph, false, 0, kStackedGlyphY, kGlyphSize, tier, kOrder + 1);
  AddButtonLabel(button, textId, true, 0, kStackedLabelY, kLabelFontSize, tier, kOrder + 1);
}

// Asks whether to leave the game; the back key opens it.
engine::Object* ExitPopup(engine::Object& home, GameScreensHandler& sh) {
  const Popup popup = BuildPopup(home, "Exit Popup", "homePopup1", kPopupWidth, kPopupHeight, 58, {26, 28, 21});
  CustomButtonEvent* stay = AddPopupButton(popup, "Stay Button", -105, -62, kPopupButtonWidth, TIER_PRIMARY,
                                           IconGlyph::TIMES, false, TIER_LABEL);
  // The root pointer is copied into the handler, since `popup` itself is gone once this function
  // returns.
  stay->onPointerClick.Bind([root = popup.root] { root->SetActive(false); });
  CustomButtonEvent* leave = AddPopupButton(popup, "Quit Button", 105, -62, kPopupButtonWidth, TIER_POPUP,
                                            IconGlyph::CHECK, false, TIER_LABEL);
  leave->onPointerClick.Bind(&sh, &GameScreensHandler::ExitButtonClicked);
  return popup.root;
}

}  // namespace

engine::Object* BuildHomeScreen(engine::Scene& scene, GameScreensHandler& sh) {
  engine::Object* home = BuildScreenFrame(scene, "Home Screen", sh);
  AddTopBarButton(*home, "Settings Button", sh, ScreenType::HOME, ScreenType::SETTINGS, IconGlyph::GEAR,
                  TopBarSide::LEFT);
  AddTopBarButton(*home, "Themes Button", sh, ScreenType::HOME, ScreenType::THEME, IconGlyph::PAINT_BRUSH,
                  TopBarSide::RIGHT);

  const Logo logo = BuildLogo(*home, 0, kLogoY, kOrder);
  // Without a level manager the logo is still built and shown; it is just not handed over.
  if (auto* levelMan = sh.GetComponent<LevelManager>()) {
    levelMan->lumevardLogo = logo.tile;
    levelMan->lumevardLogoSprites = LogoTileSprites();
  }

  PackCard(*home, sh, LINEAR);
  PackCard(*home, sh, DIAGONAL);
  auto* weekly = ModeButton(*home, sh, WEEKLY, "Weekly Challenge Button", 0, kWeeklyY, kWideButtonWidth, kButtonHeight,
                            TIER_PRIMARY);
  IconAndLabel(weekly->object(), IconGlyph::TROPHY, "weeklyChallenge", -182, 10, TIER_LABEL, {28, 30, 23});
  auto* myLevels = ModeButton(*home, sh, MY_LEVELS, "My Levels Button", -kHalfColumn, kLowerRowY, kHalfButtonWidth,
                              kLowerButtonHeight, TIER_SECONDARY);
  IconOverLabel(myLevels->object(), IconGlyph::PENCIL, "editor", TIER_ICON);
  auto* explore = ModeButton(*home, sh, EXPLORE, "Explore Button", kHalfColumn, kLowerRowY, kHalfButtonWidth,
                             kLowerButtonHeight, TIER_SECONDARY);
  IconOverLabel(explore->object(), IconGlyph::COMPASS, "explore", TIER_ICON);

  // The switcher opens this popup on the back key, and ignores the key while the pointer is null.
  sh.exitPopup = ExitPopup(*home, sh);
  // Home is the first screen shown, so it is explicitly left active.
  home->SetActive(true);
  return home;
}

}  // namespace lumevard
