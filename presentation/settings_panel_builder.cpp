/*
 * Puts the settings screen together as a tree of scene objects and wires its buttons to their
 * handlers. The entry function first fills the settings' sprite pairs, because the radios and the
 * star take their starting sprite from there, then adds the sections from top to bottom and the
 * credits popup last. Small helpers place a child, give it a sprite or text, tint it and add a
 * touch area. A settings button also enters itself in the settings' button list, while the maker
 * links call the settings directly. Positions count from the parent's centre, so changing a height
 * or y means checking the neighbours.
 */
#include "presentation/settings_panel_builder.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "presentation/builder_parts.h"
#include "presentation/custom_button_event.h"
#include "presentation/fit_to_view_width.h"
#include "presentation/icon_glyphs.h"
#include "presentation/icon_sprites.h"
#include "presentation/settings_button_handler.h"
#include "presentation/settings_manager.h"
#include "presentation/simple_button_handler.h"
#include "presentation/theme_presets.h"
#include "presentation/theme_sprites.h"

namespace lumevard {
namespace {

using ButtonType = SettingsManager::SettingsButtonType;
using PressType = SettingsManager::ButtonPressType;
using engine::Color;

// Layout in reference pixels (0.01 world units), y up from the panel's centre.
constexpr int kPanelWidth = 520;
constexpr float kPanelMargin = 20;  // to the screen's edges on a narrow phone
constexpr float kPanelY = -14;      // clear of the screen's back button
constexpr int kCardRadius = 30;

constexpr float kPlaymodeCaptionY = 352;
// The card reaches from 332 down to 168 (250 plus and minus 82), so the radio row at 284 and the
// hint at 214 both lie inside it.
constexpr float kPlaymodeCardY = 250;
constexpr int kPlaymodeCardHeight = 164;
constexpr float kRadioRowY = 284;
constexpr float kPlaymodeHintY = 214;
// The soft radio's label is short in every language; the challenge radio gets the longer part.
constexpr float kSoftRadioX = -220;
constexpr float kChallengeRadioX = -10;
// Where the two radios' touch areas meet: soft takes -260 to -30 and challenge -30 to 260, so the
// card's full width reacts without gap or overlap. It has to stay right of the soft label's end,
// and that label starts at -182.
constexpr float kRadioTouchSplit = -30;
constexpr int kRadioTouchHeight = 90;
constexpr float kRadioLabelGap = 38;

constexpr int kTileSize = 160;
constexpr int kWideTileSize = 250;
constexpr int kTileHeight = 150;
constexpr int kTileRadius = 32;
// Three tiles of 160 at this pitch leave gaps of 20 and end at -260 and 260, flush with the
// panel's width of 520.
constexpr float kTilePitch = 180;
constexpr float kTopTilesY = 62;
constexpr float kLowerTilesY = -112;
constexpr float kTileIconY = 20;
constexpr float kTileLabelY = -40;
constexpr int kTileIconSize = 52;
constexpr int kTileLabelSize = 24;
constexpr int kStarSize = 84;

constexpr float kFacebookY = -272;
constexpr float kGoogleY = -362;
constexpr int kSignInWidth = 440;
constexpr int kSignInHeight = 74;
// Half the height of 74, which makes the button's ends full half circles.
constexpr int kSignInRadius = 37;
constexpr float kSignInIconX = -180;
constexpr float kSignInLabelX = 14;
constexpr int kSignInLabelSize = 24;
constexpr int kSignInIconSize = 38;

constexpr float kLogoY = -452;
constexpr int kLogoSize = 30;
constexpr int kLogoTouchWidth = 240;
constexpr int kLogoTouchHeight = 56;

constexpr int kCaptionSize = 26;
constexpr int kHintSize = 19;
// Font sizes by language (English, Chinese, Turkish) where the Turkish words are the longest.
const std::vector<int> kRadioLabelSizes = {kCaptionSize, kCaptionSize, 22};

constexpr int kCreditsCardWidth = 460;
constexpr int kCreditsCardHeight = 470;
constexpr float kCreditsTitleY = 170;
constexpr float kCreditsGameY = 112;
constexpr float kCreditsJobsY = -10;
constexpr float kCreditsMakerY = -150;
// The close button's touch square of 80 ends at x 230 and y 235, exactly the corner of the 460 by
// 470 card.
constexpr float kCreditsCloseX = 190;
constexpr float kCreditsCloseY = 195;
constexpr int kCreditsCloseTouch = 80;
constexpr int kBackdropSize = 4096;  // beyond any screen, so every touch outside the card lands on it
constexpr int kBackdropTexture = 16;  // a small square stretched over that: painting it whole is slow

// Drawn above the screen's own ground; the popup above everything on the screen.
constexpr int kPanelOrder = 20;
constexpr int kPopupOrder = 60;
constexpr float kPopupNearer = -1;  // world units: its touch areas come before the panel's
constexpr float kStepNearer = -0.1f;  // the card before the backdrop, the close button before the card

// Icons of the icon font.
constexpr const char* kMusicIcon = "\uf001";
constexpr const char* kSoundIcon = "\uf028";
constexpr const char* kLanguageIcon = "\uf0ac";
constexpr const char* kCreditsIcon = "\uf05a";
constexpr const char* kCloseIcon = "\uf00d";


// The maker's name as its logo shows it, in every language.
constexpr const char* kMakerName = "sovanteel";

// Text drawn on a primary button: the tier's ink, following the theme.
void LabelInk(engine::Object& on) { on.AddComponent<SimpleButtonHandlerForText>()->buttonTier = TIER_LABEL; }

// Makes `on` a settings button: the handler gets its type and tier, the pointer events go to it,
// and the list slot at the type's value points to it. The list grows as needed and never shrinks:
// starting empty, SOFT (8) makes it 9 long, CHALLENGE 10 and LANGUAGE 13, and the lower values fit
// without growing it. Slots without a button stay null, so readers must expect that. A second
// button of the same type would take over the slot.
SettingsButtonHandler* SettingsButton(engine::Object& on, SettingsManager& settings, ButtonType type, int tier,
                                      PressType pressType = PressType::BUTTON) {
  auto* button = on.AddComponent<SettingsButtonHandler>();
  button->sm = &settings;
  button->buttonType = type;
  button->buttonTier = tier;
  button->buttonPressType = pressType;
  auto* events = on.AddComponent<CustomButtonEvent>();
  events->onPointerDown.Bind(button, &SettingsButtonHandler::ButtonPressed);
  events->onPointerUp.Bind(button, &SettingsButtonHandler::ButtonReleased);
  events->onPointerClick.Bind(button, &SettingsButtonHandler::ButtonSelected);
  const auto position = static_cast<std::size_t>(type);
  if (settings.settingsButtons.size() <= position) settings.settingsButtons.resize(position + 1, nullptr);
  settings.settingsButtons[position] = button;
  return button;
}

void Card(engine::Object& panel, const char* name, float y, int width, int height) {
  engine::Object* card = PlaceChild(panel, name, 0, y);
  AddSprite(*card, engine::TextureFactory::RoundedRect(width, height, kCardRadius), kPanelOrder);
  TintFromTheme(*card, RendererTypeForTheme::SPRITE_RENDERER, POOL_CARD);
}

void Caption(engine::Object& panel, const char* name, std::string textId, float y) {
  engine::Object* caption = PlaceChild(panel, name, -kPanelWidth * 0.5f + 8, y);
  AddText(*caption, {}, kCaptionSize, kPanelOrder, engine::TextAnchor::MIDDLE_LEFT);
  Localize(*caption, std::move(textId));
  TintFromTheme(*caption, RendererTypeForTheme::TEXT_MESH, POOL_TEXT_SOFT);
}

// A radio of the play mode with its label; the card's width from `touchLeft` to `touchRight`
// takes its touches.
void Radio(engine::Object& panel, SettingsManager& settings, ButtonType type, std::string textId, float x,
           float touchLeft, float touchRight) {
  // The object names are made from `textId` before it is moved into `Localize` below; a use after
  // that could find it emptied.
  engine::Object* radio = PlaceChild(panel, textId + " radio", x, kRadioRowY);
  AddSprite(*radio, settings.toggleSprites[0], kPanelOrder + 1);
  SettingsButton(*radio, settings, type, TIER_ICON);
  // The touch area is centred on the given span, not on the radio, so its offset is counted from
  // x. Soft: width -30 + 260 = 230, offset -145 + 220 = 75. Challenge: width 290, offset 115 + 10
  // = 125.
  Touchable(*radio, touchRight - touchLeft, kRadioTouchHeight, {(touchLeft + touchRight) * 0.5f - x, 0});
  // A sibling of the radio, not its child, so its x is counted from the panel: -182 for soft and
  // 28 for challenge. The radio's touch area covers it.
  engine::Object* label = PlaceChild(panel, textId + " label", x + kRadioLabelGap, kRadioRowY);
  AddText(*label, {}, kCaptionSize, kPanelOrder + 1, engine::TextAnchor::MIDDLE_LEFT);
  Localize(*label, std::move(textId), kRadioLabelSizes);
  TintFromTheme(*label, RendererTypeForTheme::TEXT_MESH, POOL_CARD_TEXT);
}

void PlaymodeSection(engine::Object& panel, SettingsManager& settings) {
  Caption(panel, "Playmode Caption", "playmode", kPlaymodeCaptionY);
  Card(panel, "Playmode Card", kPlaymodeCardY, kPanelWidth, kPlaymodeCardHeight);
  constexpr float left = -kPanelWidth * 0.5f, right = kPanelWidth * 0.5f;
  Radio(panel, settings, ButtonType::SOFT, "soft", kSoftRadioX, left, kRadioTouchSplit);
  Radio(panel, settings, ButtonType::CHALLENGE, "challenge", kChallengeRadioX, kRadioTouchSplit, right);
  engine::Object* hint = PlaceChild(panel, "Playmode Hint", 0, kPlaymodeHintY);
  AddText(*hint, {}, kHintSize, kPanelOrder + 1)->lineSpacing = 1.15f;
  Localize(*hint, "popup7");
  TintFromTheme(*hint, RendererTypeForTheme::TEXT_MESH, POOL_TEXT_SOFT);
}

// A primary button with an icon above its label.
engine::Object* Tile(engine::Object& panel, SettingsManager& settings, ButtonType type, const char* name, float x,
                     float y, int width, const char* icon, std::string textId, PressType pressType = PressType::BUTTON) {
  engine::Object* tile = PlaceChild(panel, name, x, y);
  AddSprite(*tile, engine::TextureFactory::RoundedRect(width, kTileHeight, kTileRadius), kPanelOrder);
  SettingsButton(*tile, settings, type, TIER_PRIMARY, pressType);
  Touchable(*tile, static_cast<float>(width), kTileHeight);
  engine::Object* glyph = PlaceChild(*tile, "Icon", 0, kTileIconY);
  AddText(*glyph, icon, kTileIconSize, kPanelOrder + 1);
  LabelInk(*glyph);
  engine::Object* label = PlaceChild(*tile, "Label", 0, kTileLabelY);
  AddText(*label, {}, kTileLabelSize, kPanelOrder + 1);
  Localize(*label, std::move(textId));
  LabelInk(*label);
  return tile;
}

// The rate button is its star, which shows whether the player rated; the tile around it follows
// the star's touches.
void RateTile(engine::Object& panel, SettingsManager& settings, float x, float y) {
  engine::Object* tile = PlaceChild(panel, "Rate", x, y);
  AddSprite(*tile, engine::TextureFactory::RoundedRect(kWideTileSize, kTileHeight, kTileRadius), kPanelOrder);
  auto* tileLook = tile->AddComponent<SimpleButtonHandler>();
  tileLook->buttonTier = TIER_PRIMARY;
  engine::Object* star = PlaceChild(*tile, "Star", 0, 0);
  AddSprite(*star, settings.rateSprites[0], kPanelOrder + 1);
  SettingsButton(*star, settings, ButtonType::RATE, TIER_LABEL);
  // As large as the tile around it, 250 by 150, though the star's size is 84. The star sits at the
  // tile's centre, so the whole tile takes the tap without a touch area of its own.
  Touchable(*star, kWideTileSize, kTileHeight);
  // `SettingsButton` added this component, so it has to run first. Here the tile's look is bound
  // to the star's press and release; the click is left to the star's own handler.
  auto* events = star->GetComponent<CustomButtonEvent>();
  events->onPointerDown.Bind(tileLook, &SimpleButtonHandler::OnPointerDown);
  events->onPointerUp.Bind(tileLook, &SimpleButtonHandler::OnPointerUp);
}

void SwitchesSection(engine::Object& panel, SettingsManager& settings) {
  Tile(panel, settings, ButtonType::MUSIC, "Music", -kTilePitch, kTopTilesY, kTileSize, kMusicIcon, "music",
       PressType::TOGGLE);
  Tile(panel, settings, ButtonType::SOUND, "Sound", 0, kTopTilesY, kTileSize, kSoundIcon, "sound", PressType::TOGGLE);
  // Not a toggle, as a click steps through three languages rather than flipping between two
  // states.
  Tile(panel, settings, ButtonType::LANGUAGE, "Language", kTilePitch, kTopTilesY, kTileSize, kLanguageIcon, "language");
  // The lower pair is wider: the credits run long in Turkish.
  constexpr float wideX = (kPanelWidth - kWideTileSize) * 0.5f;
  // Centred at -135 and 135, the two wide tiles cover -260 to -10 and 10 to 260, so they keep the
  // gap of 20 and the outer edges of the row above.
  RateTile(panel, settings, -wideX, kLowerTilesY);
  Tile(panel, settings, ButtonType::CREDITS, "Credits", wideX, kLowerTilesY, kWideTileSize, kCreditsIcon, "credits");
}

// A sign-in button: white under every theme; its first child is the text the settings write.
void SignInButton(engine::Object& panel, SettingsManager& settings, ButtonType type, const char* name, float y,
                  const char* icon, Color iconColor) {
  engine::Object* button = PlaceChild(panel, name, 0, y);
  AddSprite(*button, engine::TextureFactory::RoundedRect(kSignInWidth, kSignInHeight, kSignInRadius), kPanelOrder);
  SettingsButton(*button, settings, type, TIER_SECONDARY);
  Touchable(*button, kSignInWidth, kSignInHeight);
  // The label has to be created before the icon to become the first child, where the settings
  // write their text. It starts empty, and both colours are set by hand instead of through the
  // theme.
  engine::Object* label = PlaceChild(*button, "Label", kSignInLabelX, 0);
  AddText(*label, {}, kSignInLabelSize, kPanelOrder + 1)->color = ProviderLook::TEXT;
  engine::Object* glyph = PlaceChild(*button, "Icon", kSignInIconX, 0);
  AddText(*glyph, icon, kSignInIconSize, kPanelOrder + 1)->color = iconColor;
}

// The maker's name, which opens the maker's page wherever it stands.
engine::Object* MakerLink(engine::Object& parent, const char* name, float y, int order, SettingsManager& settings) {
  engine::Object* logo = PlaceChild(parent, name, 0, y);
  AddText(*logo, kMakerName, kLogoSize, order)->fontStyle = engine::FontStyle::BOLD;
  auto* look = logo->AddComponent<SimpleButtonHandlerForText>();
  look->buttonTier = TIER_ICON;
  Touchable(*logo, kLogoTouchWidth, kLogoTouchHeight);
  auto* events = logo->AddComponent<CustomButtonEvent>();
  events->onPointerDown.Bind(look, &SimpleButtonHandlerForText::OnPointerDown);
  events->onPointerUp.Bind(look, &SimpleButtonHandlerForText::OnPointerUp);
  // Bound to the settings directly instead of through `SettingsButton`: the link is built twice,
  // on the panel and in the popup, and a list slot has room for one button.
  events->onPointerClick.Bind(&settings, &SettingsManager::SovanteelLogoClicked);
  return logo;
}

// Who made the game, over a dimmed screen; a tap anywhere closes it.
engine::Object* CreditsPopup(engine::Object& panel, SettingsManager& settings) {
  engine::Object* popup = PlaceChild(panel, "Credits Popup", 0, 0);
  popup->transform().localPosition.z = kPopupNearer;
  // Holds the popup's pointer by value because it is called on clicks, long after this function
  // has returned. The backdrop and the close button share it.
  auto close = [popup] { popup->SetActive(false); };

  engine::Object* backdrop = PlaceChild(*popup, "Backdrop", 0, 0);
  constexpr float stretch = static_cast<float>(kBackdropSize) / kBackdropTexture;
  // 4096 / 16 = 256 times in x and y. The sprite and the touch area below are therefore given in
  // the small size of 16.
  backdrop->transform().localScale = {stretch, stretch, 1};
  AddSprite(*backdrop, engine::TextureFactory::Square(kBackdropTexture), kPopupOrder);
  TintFromTheme(*backdrop, RendererTypeForTheme::SPRITE_RENDERER, POOL_BACKDROP);
  Touchable(*backdrop, kBackdropTexture, kBackdropTexture);
  backdrop->AddComponent<CustomButtonEvent>()->onPointerClick.Bind(close);

  // A child of the popup and not of the backdrop, whose scale of 256 would stretch the card and
  // its content as well.
  engine::Object* card = PlaceChild(*popup, "Card", 0, 0);
  card->transform().localPosition.z = kStepNearer;
  AddSprite(*card, engine::TextureFactory::RoundedRect(kCreditsCardWidth, kCreditsCardHeight, kCardRadius), kPopupOrder + 1);
  TintFromTheme(*card, RendererTypeForTheme::SPRITE_RENDERER, POOL_POPUP);

  engine::Object* title = PlaceChild(*card, "Title", 0, kCreditsTitleY);
  AddText(*title, {}, kCaptionSize, kPopupOrder + 2);
  Localize(*title, "credits");
  TintFromTheme(*title, RendererTypeForTheme::TEXT_MESH, POOL_TEXT_SOFT);
  engine::Object* game = PlaceChild(*card, "Game", 0, kCreditsGameY);
  AddText(*game, {}, 44, kPopupOrder + 2)->fontStyle = engine::FontStyle::BOLD;
  Localize(*game, "lumevard");
  TintFromTheme(*game, RendererTypeForTheme::TEXT_MESH, POOL_TITLE);
  engine::Object* jobs = PlaceChild(*card, "Jobs", 0, kCreditsJobsY);
  AddText(*jobs, {}, kTileLabelSize, kPopupOrder + 2)->lineSpacing = 1.2f;
  Localize(*jobs, "creditJobs");
  TintFromTheme(*jobs, RendererTypeForTheme::TEXT_MESH, POOL_POPUP_TEXT);
  // Nearer than the card, which takes the touches beside it.
  MakerLink(*card, "Maker", kCreditsMakerY, kPopupOrder + 2, settings)->transform().localPosition.z = kStepNearer;

  engine::Object* closeButton = PlaceChild(*card, "Close", kCreditsCloseX, kCreditsCloseY);
  // Without this step the button would lie at the card's depth and compete with it for the touch.
  // The local depths add up: popup -1, card -1.1, close button and maker link -1.2.
  closeButton->transform().localPosition.z = kStepNearer;
  AddText(*closeButton, kCloseIcon, kCaptionSize, kPopupOrder + 2);
  auto* closeLook = closeButton->AddComponent<SimpleButtonHandlerForText>();
  closeLook->buttonTier = TIER_ICON;
  Touchable(*closeButton, kCreditsCloseTouch, kCreditsCloseTouch);
  auto* events = closeButton->AddComponent<CustomButtonEvent>();
  events->onPointerDown.Bind(closeLook, &SimpleButtonHandlerForText::OnPointerDown);
  events->onPointerUp.Bind(closeLook, &SimpleButtonHandlerForText::OnPointerUp);
  events->onPointerClick.Bind(close);
  // The card itself takes touches, so that only a tap beside it closes the popup.
  Touchable(*card, kCreditsCardWidth, kCreditsCardHeight);
  card->AddComponent<CustomButtonEvent>();

  popup->SetActive(false);
  return popup;
}

}  // namespace

engine::Object* BuildSettingsPanel(engine::Object& parent, SettingsManager& settings) {
  // Both pairs must be filled before the sections are built, since `Radio` and `RateTile` read
  // entry 0 at once. Both radios therefore start as not chosen and the star as not yet rated,
  // whatever the stored settings say.
  settings.toggleSprites = {ThemeSprites::RadioOff(), ThemeSprites::RadioOn()};
  settings.rateSprites = {StarIcon(kStarSize, false), StarIcon(kStarSize, true)};
  engine::Object* panel = PlaceChild(parent, "Settings Panel", 0, kPanelY);
  auto* fit = panel->AddComponent<FitToViewWidth>();
  fit->contentWidth = kPanelWidth;
  fit->margin = kPanelMargin;
  PlaymodeSection(*panel, settings);
  SwitchesSection(*panel, settings);
  SignInButton(*panel, settings, ButtonType::FACEBOOK, "Facebook", kFacebookY, IconGlyph::FACEBOOK,
               ProviderLook::FACEBOOK_BLUE);
  SignInButton(*panel, settings, ButtonType::GOOGLE_PLUS, "Google", kGoogleY, IconGlyph::GOOGLE, ProviderLook::GOOGLE_RED);
  MakerLink(*panel, "Maker Logo", kLogoY, kPanelOrder, settings);
  // Parented to the panel, so it shares the panel's shift of -14 and its fitting to the view.
  settings.creditsPopup = CreditsPopup(*panel, settings);
  return panel;
}

}  // namespace lumevard
