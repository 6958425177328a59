/*
 * Builds the My Levels screen and stores pointers to its parts in the LevelManager found through
 * the GameScreensHandler. The carousel comes first, then the create card, whose handler is handed
 * on so that the puzzle card can add its cover, label and delete collider to it. Those parts hang
 * under the carousel's `shown` object and appear with it, while the popups hang elsewhere. Buttons
 * call back into LevelManager, so it has to outlive them.
 */
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "presentation/custom_button_event.h"
#include "presentation/icon_glyphs.h"
#include "presentation/simple_button_handler.h"
#include "presentation/theme_presets.h"
#include "screens/carousel_builder.h"
#include "screens/custom_scroll.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"
#include "screens/my_level_plus_button_handler.h"
#include "screens/player_card_parts.h"
#include "screens/screen_builders.h"
#include "screens/screen_frame_builder.h"
#include "screens/screen_parts.h"

namespace lumevard {
namespace {

constexpr int kFaceWidth = 180;
constexpr int kFaceHeight = 200;
constexpr float kCardY = -300;  // the centred puzzle's card
constexpr int kCardWidth = 460;
constexpr int kCardHeight = 200;
constexpr float kCornerX = 190;
constexpr float kCornerY = 60;
constexpr int kPlusSize = 88;
constexpr int kPopupWidth = 470;
constexpr int kPopupHeight = 340;

// The centred puzzle's number, board, likes and plays, its delete button, and the panel that
// covers them while the create card is centred.
void PuzzleCard(engine::Object& parent, LevelManager& levels, MyLevelPlusButtonHandler& create) {
  // The card is a sibling of the row and does not scroll with it. Its texts start empty or at a
  // placeholder and can be filled through the LevelManager fields set here.
  engine::Object* card = PlaceChild(parent, "My Level Card", 0, kCardY);
  AddSlicedSprite(*card, kCardWidth, kCardHeight, 36, LAYER_SCREEN, POOL_CARD);
  engine::Object* number = PlaceChild(*card, "Level Number", 0, 52);
  levels.myLevelsLevelText = AddText(*number, "", 56, LAYER_SCREEN + 2);
  TintFromTheme(*number, RendererTypeForTheme::TEXT_MESH, POOL_TITLE);
  engine::Object* board = PlaceChild(*card, "Board Type", -kCornerX, kCornerY);
  // Relies on BuildMyLevelsContent having made sure of the sprites before this call.
  levels.myLevelsBoardTypeSR = AddSprite(*board, levels.boardTypeSprites[0], LAYER_SCREEN + 2);
  TintFromTheme(*board, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT_SOFT);
  // AddCount puts the icon 45 left and the value 25 right of x: for -100 that is -145 and -75.
  levels.myLevelsLikedText = AddCount(*card, "Likes", IconGlyph::HEART, -100, -38, POOL_CARD_TEXT);
  levels.myLevelsPlayedText = AddCount(*card, "Plays", IconGlyph::STEP_FORWARD, 120, -38, POOL_CARD_TEXT);
  engine::Object* remove = AddDeleteButton(*card, kCornerX, kCornerY, levels, &LevelManager::ShapeDeleteButtonClicked);
  // MyLevelPlusButtonHandler keeps this collider off until the cover has fully faded, so a covered
  // button takes no touch.
  create.deleteButtonCollider = remove->GetComponent<engine::Collider>();

  // As large as the card, nearer than the delete button's -0.02 and on higher layers than the
  // card's contents, so at full alpha it covers them.
  engine::Object* cover = PlaceChild(*card, "Create Cover", 0, 0, -0.05f);
  create.hidePanel1 = AddSlicedSprite(*cover, kCardWidth, kCardHeight, 36, LAYER_SCREEN + 5, POOL_CARD);
  engine::Object* label = PlaceChild(*cover, "Create Label", 0, 0);
  create.createTM = AddText(*label, "", 40, LAYER_SCREEN + 6);
  Localize(*label, "create", {40, 40, 36});
  TintFromTheme(*label, RendererTypeForTheme::TEXT_MESH, POOL_TITLE);
}

// The create card's face (it rides on card 0) and the corner plus that takes its place once the
// row has left it; both lead to the editor.
MyLevelPlusButtonHandler& CreateCard(engine::Object& screen, engine::Object& row, LevelManager& levels,
                                     CustomScroll& scroll) {
  engine::Object* face = PlaceChild(row, "Create Card Face", 0, 0, -0.01f);
  // Added before the handler, whose Awake looks for the SpriteRenderer on this same object.
  AddSprite(*face, CreateCardFace(kFaceWidth, kFaceHeight), LAYER_SCREEN + 2);
  TintFromTheme(*face, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT);
  auto* create = face->AddComponent<MyLevelPlusButtonHandler>();
  // Taken from the scroll, so the carousel must be built by now; with a null content or no cards
  // LateUpdate does nothing.
  create->scrollContent = scroll.content;
  levels.myLevelPlusButtonHandler = create;

  const engine::Vector2 corner = TopBarPlace(TopBarSide::RIGHT);
  engine::Object* plus = PlaceChild(screen, "Corner Plus Button", corner.x, corner.y);
  create->cornerPlusButtonSR = AddSprite(*plus, PlusDisc(kPlusSize), LAYER_SCREEN + 1);
  TintFromTheme(*plus, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT);
  Touchable(*plus, kPlusSize, kPlusSize);
  plus->AddComponent<CustomButtonEvent>()->onPointerClick.Bind([&levels] { levels.CustomShapeSelected(0); });
  return *create;
}

void StorageFullPopup(engine::Object& screen, LevelManager& levels) {
  const Popup popup =
      BuildPopup(screen, "My Levels Storage Full Popup", "myLevelsPopup1", kPopupWidth, kPopupHeight, 50, {24, 28, 22});
  AddClosingButton(popup, "Close Button", 0, -100, 200, TIER_POPUP, IconGlyph::TIMES, TIER_LABEL);
  levels.myLevelsStorageFullPopup = popup.root;
}

void BuildMyLevelsContent(engine::Object& screen, LevelManager& levels) {
  // Painted once and kept in LevelManager; sprites already there are reused.
  if (!levels.boardTypeSprites[0]) levels.boardTypeSprites = BoardTypeSprites();
  // The last two arguments are references to LevelManager's own pointers, which are passed on to
  // BuildCarousel.
  const PuzzleCarousel carousel = BuildPuzzleCarousel(screen, "My Levels", levels.myLevelsContent, levels.myLevelsCollider);
  levels.myLevelsScroll = carousel.scroll;
  levels.myLevelsCardFrame = carousel.frame;
  levels.myLevelSliderBackground = carousel.scroll->sliderBackground;
  levels.myLevelsLoading = carousel.loading;
  levels.myLevelsHiddenBeforeLoadingObjs = {carousel.shown};
  // Has to run before PuzzleCard, which writes into the handler returned here.
  MyLevelPlusButtonHandler& create = CreateCard(*carousel.shown, carousel.scroll->object(), levels, *carousel.scroll);
  PuzzleCard(*carousel.shown, levels, create);
  const DeletePopup remove = AddDeletePopup(screen, "My Levels Delete Popup", levels, &LevelManager::MyLevelsDeleteShapeApproved);
  levels.myLevelsDeletePopup = remove.root;
  levels.myLevelsDeletePopupClose = remove.close;
  StorageFullPopup(screen, levels);
}

}  // namespace

engine::Object* BuildMyLevelsScreen(engine::Scene& scene, GameScreensHandler& sh) {
  engine::Object* screen = BuildScreenFrame(scene, "My Levels Screen", sh);
  AddBackButton(*screen, sh, ScreenType::MY_LEVELS, ScreenType::HOME);
  AddScreenTitle(*screen, "editor");
  // Without a LevelManager the screen still gets its frame, back button and title, but no content.
  if (auto* levels = sh.GetComponent<LevelManager>()) {
    BuildMyLevelsContent(*screen, *levels);
    // A guest's tap on the home screen's My Levels button: sign in first.
    if (engine::Object* home = sh.ScreenObject(ScreenType::HOME)) {
      // The popup belongs to the home screen's object, so that screen has to exist before this one
      // is built; otherwise the popup and its two fields are skipped.
      const SignInPopup guest = BuildSignInPopup(*home, "My Levels Guest Popup", "popup8",
                                                 [levels](int userType) { levels->MyLevelsGuestClicked(userType); });
      levels->myLevelsGuestPopup = guest.root;
      levels->myLevelGuestPopupClose = guest.close;
    }
  }
  return screen;
}

}  // namespace lumevard
