/*
 * Builds the favourites screen: a frame with a back button to explore and a star title, then a
 * puzzle carousel with a card below it for the centred favourite. BuildFavoritesContent fills the
 * sprite sets, builds the carousel, hangs the card under the carousel's shown object and adds the
 * delete popup. The resulting pointers are stored in LevelManager, which also handles the like and
 * delete clicks. Without a LevelManager only the frame, back button and title are made.
 */
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "presentation/custom_button_event.h"
#include "presentation/icon_glyphs.h"
#include "presentation/simple_button_handler.h"
#include "presentation/text_fit_width.h"
#include "presentation/theme_presets.h"
#include "screens/carousel_builder.h"
#include "screens/custom_scroll.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"
#include "screens/player_card_parts.h"
#include "screens/screen_builders.h"
#include "screens/screen_frame_builder.h"
#include "screens/screen_parts.h"

namespace lumevard {
namespace {

constexpr float kCardY = -300;  // the centred favourite's card
constexpr int kCardWidth = 460;
constexpr int kCardHeight = 200;
// Relative to the card's centre: 190 of a half width of 230 leaves 40 to the edge, for the board
// icon and number on the left and the delete button on the right.
constexpr float kCornerX = 190;
constexpr float kTopY = 58;
constexpr float kCountsY = -40;
constexpr int kTouch = 72;
// The creator's name keeps clear of the board icon and the delete button beside it.
constexpr float kCreatorRoom = 2 * (kCornerX - 44);

// The centred favourite's creator, number, board, likes and plays, its like and delete buttons.
void FavoriteCard(engine::Object& parent, LevelManager& levels) {
  // Reads element 0 of the board type and like sprites, so both sets must be filled before this
  // call.
  engine::Object* card = PlaceChild(parent, "Favorite Card", 0, kCardY);
  AddSlicedSprite(*card, kCardWidth, kCardHeight, 36, LAYER_SCREEN, POOL_CARD);
  engine::Object* creator = PlaceChild(*card, "Creator", 0, kTopY);
  levels.favoriteCreatorTM = AddText(*creator, "", 32, LAYER_SCREEN + 2);
  // The name is centred, so the room is equal on both sides: 2 * (190 - 44) = 292.
  creator->AddComponent<TextFitWidth>()->maxWidth = kCreatorRoom;
  TintFromTheme(*creator, RendererTypeForTheme::TEXT_MESH, POOL_TITLE);
  engine::Object* board = PlaceChild(*card, "Board Type", -kCornerX, kTopY);
  levels.favoriteBoardTypeSR = AddSprite(*board, levels.boardTypeSprites[0], LAYER_SCREEN + 2);
  TintFromTheme(*board, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT_SOFT);
  engine::Object* number = PlaceChild(*card, "Level Number", -kCornerX, kCountsY);
  levels.favoritesLevelText = AddText(*number, "", 34, LAYER_SCREEN + 2);
  TintFromTheme(*number, RendererTypeForTheme::TEXT_MESH, POOL_TEXT_SOFT);
  // The like button is the likes' icon: a heart beside it would read as two.
  constexpr float kLikesX = -40;
  levels.favoriteLikeTM = AddCountValue(*card, "Likes", kLikesX, kCountsY, POOL_CARD_TEXT);
  // Shifted from the number by the default icon offset of CountLook, so a change of that default
  // moves this button too.
  levels.favoriteLikeSR = AddIconButton(*card, "Like", kLikesX - CountLook{}.iconOffset, kCountsY, levels.likeSprites[0],
                                        kTouch, levels, &LevelManager::FavoriteLikeButtonClicked);
  levels.favoritePlayTM = AddCount(*card, "Plays", IconGlyph::STEP_FORWARD, 110, kCountsY, POOL_CARD_TEXT);
  AddDeleteButton(*card, kCornerX, kTopY, levels, &LevelManager::FavoriteShapeDeleteButtonClicked);
}

void BuildFavoritesContent(engine::Object& screen, LevelManager& levels) {
  // Filled only if the explore screen has not done so already; the like sprites are simply
  // assigned again.
  if (!levels.boardTypeSprites[0]) levels.boardTypeSprites = BoardTypeSprites();
  levels.likeSprites = LikeSprites();
  const PuzzleCarousel carousel = BuildPuzzleCarousel(screen, "Favorites", levels.favoritesContent, levels.favoritesCollider);
  levels.favoritesScroll = carousel.scroll;
  levels.favoritesCardFrame = carousel.frame;
  levels.favoritesSliderBackground = carousel.scroll->sliderBackground;
  levels.favoriteLoading = carousel.loading;
  // The card is made under this same object, so hiding it hides the row and the card together.
  levels.favoritesHiddenBeforeLoadingObjs = {carousel.shown};
  FavoriteCard(*carousel.shown, levels);
  const DeletePopup remove = AddDeletePopup(screen, "Favorites Delete Popup", levels, &LevelManager::FavoritesDeleteShapeApproved);
  levels.favoriteDeletePopup = remove.root;
  levels.favoriteDeletePopupClose = remove.close;
}

}  // namespace

engine::Object* BuildFavoritesScreen(engine::Scene& scene, GameScreensHandler& sh) {
  engine::Object* screen = BuildScreenFrame(scene, "Favorites Screen", sh);
  ScreenChanger* back = AddBackButton(*screen, sh, ScreenType::FAVORITES, ScreenType::EXPLORE);
  AddScreenTitle(*screen, IconGlyph::STAR, true);
  if (auto* levels = sh.GetComponent<LevelManager>()) {
    // LevelManager keeps the changer itself here, while the explore screen only binds a click
    // handler to its back button.
    levels->favoriteBackButtonScreenChanger = back;
    BuildFavoritesContent(*screen, *levels);
  }
  return screen;
}

}  // namespace lumevard
