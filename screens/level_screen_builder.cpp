/*
 * Builds the level screen: two carousels, the card of the centred level, the guest's sign-in popup
 * and the play-mode question. Besides creating objects, it wires them up by storing texts,
 * sprites, scrolls and panels in the fields of LevelManager and binding buttons to its methods.
 * The handlers keep plain pointers or references to the managers and popups, so those must outlive
 * the buttons. Without a LevelManager the carousels, the card and the sign-in popup are left out,
 * but the play-mode question is still built.
 */
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "presentation/custom_button_event.h"
#include "presentation/icon_glyphs.h"
#include "presentation/settings_manager.h"
#include "presentation/theme_presets.h"
#include "screens/carousel_builder.h"
#include "screens/custom_scroll.h"
#include "screens/game_screens_handler.h"
#include "screens/leaderboard_popup_builder.h"
#include "screens/level_manager.h"
#include "screens/player_card_parts.h"
#include "screens/screen_builders.h"
#include "screens/screen_frame_builder.h"
#include "screens/screen_parts.h"

namespace lumevard {
namespace {

constexpr int kPopupWidth = 470;
constexpr int kPopupHeight = 340;
constexpr float kTextY = 58;
// Two buttons of 220 centred at -115 and 115 leave 10 between them and end at 225, within the
// panel's half width of 235. A change to one of these numbers needs the others checked.
constexpr float kButtonX = 115;
constexpr float kButtonY = -100;
constexpr int kButtonWidth = 220;

constexpr int kSignInPopupHeight = 440;
constexpr float kSignInTextY = 150;
constexpr float kSignInNoteY = 90;
constexpr float kSignInButtonsY = -10;
constexpr float kSignInCloseY = -130;
constexpr int kCloseWidth = 120;

constexpr float kRowY = 110;         // the carousels' centre line
// The card reaches up to -200 and the frame around the centre line down to 110 - 165 = -55, so the
// two do not overlap.
constexpr float kCardY = -300;  // the centred level's card
constexpr int kCardWidth = 460;
constexpr int kCardHeight = 200;
constexpr int kFrameHeight = 330;
constexpr int kLikeTouch = 72;
constexpr float kLikeNearer = -0.2f;  // its touch area before the card's and the carousel's
// Half of the like's touch area is 36, so it reaches 226 across and 96 up, just inside the card's
// half size of 230 by 100.
constexpr float kCornerIconX = 190;  // the like and the lock in the card's upper corners
constexpr float kCornerIconY = 60;
constexpr int kLockSize = 48;

// The play-mode question, asked once after a soft player has come far enough in a pack: stay
// in soft play, or change to challenge play.
engine::Object* PlaymodePopup(engine::Object& screen, GameScreensHandler& sh) {
  const Popup popup = BuildPopup(screen, "Playmode Popup", "popup12", kPopupWidth, kPopupHeight, kTextY, {24, 28, 24});
  CustomButtonEvent* soft = AddPopupButton(popup, "Soft Button", -kButtonX, kButtonY, kButtonWidth, TIER_PRIMARY,
                                           "soft", true, TIER_LABEL);
  // The player is already in soft play, so closing the popup is enough. The lambda copies the root
  // pointer because `popup` is a local that ends with this function.
  soft->onPointerClick.Bind([root = popup.root] { root->SetActive(false); });
  CustomButtonEvent* challenge = AddPopupButton(popup, "Challenge Button", kButtonX, kButtonY, kButtonWidth,
                                                TIER_POPUP, "challenge", true, TIER_LABEL, {28, 28, 22});
  // Challenge results go to the leaderboards: a guest is asked to sign in.
  challenge->onPointerClick.Bind([root = popup.root, settings = sh.GetComponent<SettingsManager>(),
                                  levels = sh.GetComponent<LevelManager>()] {
    root->SetActive(false);
    // With a LevelManager, the acceptance is recorded first and the mode is then chosen there,
    // where the guest's sign-in can come in. Without one, the settings switch directly to mode 1.
    if (levels) {
      levels->ChallengeModeAccepted();
      levels->PlayModeSelected();
    } else if (settings) {
      settings->ChangePlaymode(1);
    }
  });
  return popup.root;
}

// The guest's sign-in popup: Facebook, Google, or close.
engine::Object* LevelSignInPopup(engine::Object& screen, LevelManager& levels) {
  const Popup popup = BuildPopup(screen, "Level Sign In Popup", "popup3", kPopupWidth, kSignInPopupHeight, kSignInTextY,
                                 {26, 28, 24});
  AddThemedText(*popup.panel, "Note", "popup6", 0, kSignInNoteY, 20, POOL_POPUP_TEXT, LAYER_POPUP + 2, {20, 22, 18});
  AddPopupButton(popup, "Facebook Button", -kButtonX, kSignInButtonsY, kButtonWidth, TIER_POPUP, IconGlyph::FACEBOOK,
                 false, TIER_LABEL)
      ->onPointerClick.Bind([&levels] { levels.LevelPopupSignIn(1); });
  AddPopupButton(popup, "Google Button", kButtonX, kSignInButtonsY, kButtonWidth, TIER_POPUP, IconGlyph::GOOGLE, false,
                 TIER_LABEL)
      ->onPointerClick.Bind([&levels] { levels.LevelPopupSignIn(2); });
  AddPopupButton(popup, "Close Button", 0, kSignInCloseY, kCloseWidth, TIER_SECONDARY, IconGlyph::TIMES, false, TIER_POPUP)
      ->onPointerClick.Bind([&levels] { levels.LevelPopupSignIn(0); });
  // This event is what closes the popup, so LevelManager decides when it goes, even after a press
  // of the close button.
  levels.signInPanelEvent.Bind([root = popup.root] { root->SetActive(false); });
  return popup.root;
}

// A best time is wider than a count, so its icon stands further off.
constexpr CountLook kRecordLook{70, 30, ""};

// The centred level's card: its number, best time and moves, lock and like.
engine::Object* LevelCard(engine::Object& screen, LevelManager& levels) {
  engine::Object* card = PlaceChild(screen, "Level Card", 0, kCardY);
  AddSlicedSprite(*card, kCardWidth, kCardHeight, 36, LAYER_SCREEN, POOL_CARD);
  engine::Object* number = PlaceChild(*card, "Level Number", 0, 52);
  levels.levelTextMesh = AddText(*number, "1", 56, LAYER_SCREEN + 2);
  TintFromTheme(*number, RendererTypeForTheme::TEXT_MESH, POOL_TITLE);
  // Both records share one parent, so a single switch can show or hide them together.
  engine::Object* panels = PlaceChild(*card, "Time And Moves", 0, 0);
  levels.timeTextMesh = AddCount(*panels, "Best Time", IconGlyph::CLOCK, -100, -38, POOL_CARD_TEXT, kRecordLook);
  levels.moveTextMesh = AddCount(*panels, "Best Moves", IconGlyph::ARROWS, 120, -38, POOL_CARD_TEXT, kRecordLook);
  levels.timeAndMovePanels = panels;
  // The lock stands opposite the like, clear of the level's picture.
  engine::Object* lock = PlaceChild(*card, "Lock", -kCornerIconX, kCornerIconY);
  AddText(*lock, IconGlyph::LOCK, kLockSize, LAYER_SCREEN + 2);
  TintFromTheme(*lock, RendererTypeForTheme::TEXT_MESH, POOL_LOCKED);
  levels.lockTrans = &lock->transform();
  engine::Object* like = PlaceChild(*card, "Like", kCornerIconX, kCornerIconY);
  // Filled before the next line reads the first sprite. The weekly screen's like button takes its
  // two sprites from the same field.
  levels.likeSprites = LikeSprites();
  levels.likeSR = AddSprite(*like, levels.likeSprites[0], LAYER_SCREEN + 2);
  TintFromTheme(*like, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT);
  like->transform().localPosition.z = kLikeNearer;
  Touchable(*like, kLikeTouch, kLikeTouch);
  like->AddComponent<CustomButtonEvent>()->onPointerClick.Bind(&levels, &LevelManager::LevelLikeButtonClicked);
  return card;
}

}  // namespace

// Returns the finished screen. The order inside matters, as later steps read fields that earlier
// ones have filled.
engine::Object* BuildLevelScreen(engine::Scene& scene, GameScreensHandler& sh) {
  engine::Object* screen = BuildScreenFrame(scene, "Level Screen", sh);
  AddBackButton(*screen, sh, ScreenType::LEVEL, ScreenType::HOME);
  if (auto* levels = sh.GetComponent<LevelManager>()) {
    engine::Object* frame = PlaceChild(*screen, "Card Frame", 0, kRowY);
    levels->cardFrame = AddSlicedSprite(*frame, 300, kFrameHeight, 40, LAYER_SCREEN, POOL_CARD);
    // BuildCarousel receives the content and field members to work with. Content 0 is the linear
    // carousel and 1 the diagonal one, the same order RegenerateShape relies on when it looks for
    // a card.
    levels->linearScroll =
        BuildCarousel(*screen, "Linear Scroll", kRowY, levels->scrollFieldContents[0], levels->linearScrollField);
    levels->diagonalScroll =
        BuildCarousel(*screen, "Diagonal Scroll", kRowY, levels->scrollFieldContents[1], levels->diagonalScrollField);
    // Taken from the linear scroll, which therefore has to be built by now.
    levels->sliderBackground = levels->linearScroll->sliderBackground;
    // LevelCard runs as an argument here, so the card exists before the leaderboard is attached,
    // and timeAndMovePanels is set before the settings receive it below.
    BuildLevelLeaderboard(*screen, *LevelCard(*screen, *levels), *levels);
    // The settings show the records only in challenge play.
    if (auto* settings = sh.GetComponent<SettingsManager>()) settings->timeAndMoveLevel = levels->timeAndMovePanels;
    levels->levelSignInPopup = LevelSignInPopup(*screen, *levels);
  }
  // Stands outside the block above because its challenge button can also work through the settings
  // alone.
  sh.playmodePopup = PlaymodePopup(*screen, sh);
  return screen;
}

}  // namespace lumevard
