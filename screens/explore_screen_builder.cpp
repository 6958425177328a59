/*
 * Builds the explore screen: a frame with back button, favourites button and title, then the
 * content if the switcher's object also has a LevelManager. The content is one puzzle card with
 * its creator, counts and buttons, plus the loading and nothing-new texts and two popups.
 * LevelManager is the shared state: it receives pointers to the parts and the sprite sets, and its
 * methods handle the clicks. Sprite sets have to be filled before the parts that show their first
 * sprite.
 */
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "presentation/custom_button_event.h"
#include "presentation/icon_glyphs.h"
#include "presentation/simple_button_handler.h"
#include "presentation/text_fit_width.h"
#include "presentation/theme_presets.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"
#include "screens/player_card_parts.h"
#include "screens/screen_changer.h"
#include "screens/screen_builders.h"
#include "screens/screen_frame_builder.h"
#include "screens/screen_parts.h"

namespace lumevard {
namespace {

constexpr float kCardY = 70;
constexpr int kCardWidth = 400;
constexpr int kCardHeight = 400;
// The card's top edge is at 70 + 200 = 270, so the name stands 30 above it.
constexpr float kCreatorY = 300;
// Below the card, whose lower edge is at 70 - 200 = -130.
constexpr float kCountsY = -175;
constexpr float kButtonsY = -285;
constexpr int kIconTouch = 80;
constexpr int kNextWidth = 150;
constexpr int kNextHeight = 80;
constexpr int kPopupWidth = 470;
constexpr int kPopupHeight = 320;
constexpr float kStarX = -40;
// The hint's top is at -370 + 40 = -330, just under the star's touch area, which ends at -285 - 40
// = -325.
constexpr float kHintY = -370;   // under the star
// The hint ends at -370 - 40 = -410 and the note starts at -455 + 40 = -415, so the two never
// overlap.
constexpr float kAddedY = -455;  // under the hint, which may still be fading out
constexpr int kHintWidth = 190;
constexpr int kHintHeight = 80;
constexpr float kAddedShownFor = 2;  // seconds
// Relative to the card's centre: 160 of a half width of 200 puts the icon 40 in from the edges.
constexpr float kCornerX = 160;      // the board icon in the card's corner
constexpr float kCornerY = 160;

void BuildExploreContent(engine::Object& screen, LevelManager& levels) {
  engine::Object* shown = PlaceChild(screen, "Explore Content", 0, 0);
  // One parent holds the card, counts and buttons, so hiding this single object hides them all.
  levels.exploreHiddenBeforeLoadingObjs = {shown};
  // The card: a tap plays its puzzle; the drawing hangs under its scale object.
  engine::Object* card = PlaceChild(*shown, "Explore Card", 0, kCardY);
  engine::SpriteRenderer* back = AddSprite(*card, engine::TextureFactory::RoundedRect(kCardWidth, kCardHeight, 40), LAYER_SCREEN);
  // A sliced sprite keeps its corners undistorted when its size changes. The size is in world
  // units, hence the factor on the next line.
  back->drawMode = engine::SpriteDrawMode::SLICED;
  back->size = {kCardWidth * kReferencePixel, kCardHeight * kReferencePixel};
  TintFromTheme(*card, RendererTypeForTheme::SPRITE_RENDERER, POOL_CARD);
  // No pointer to this object is kept here. It is the card's first child, made ahead of the board
  // icon, so a new name or an earlier child would matter to code that looks it up from the card.
  card->CreateChild("Scale Object");
  Touchable(*card, kCardWidth, kCardHeight);
  card->AddComponent<CustomButtonEvent>()->onPointerClick.Bind(&levels, &LevelManager::ExploreShapeSelected);
  levels.exploreShapeContainer = &card->transform();

  engine::Object* creator = PlaceChild(*shown, "Creator", 0, kCreatorY);
  levels.exploreCreatorTM = AddText(*creator, "", 30, LAYER_SCREEN + 2);
  creator->AddComponent<TextFitWidth>()->maxWidth = kCardWidth - 40;  // a long name within the card's width
  TintFromTheme(*creator, RendererTypeForTheme::TEXT_MESH, POOL_TITLE);
  levels.exploreLikeTM = AddCount(*shown, "Likes", IconGlyph::HEART, -90, kCountsY, POOL_TEXT);
  levels.explorePlayTM = AddCount(*shown, "Plays", IconGlyph::STEP_FORWARD, 90, kCountsY, POOL_TEXT);
  engine::Object* board = PlaceChild(*card, "Board Type", -kCornerX, kCornerY, -0.01f);
  // The favourites screen uses the same set and makes the same test, so whichever screen is built
  // first fills it. It has to happen before the first sprite is read below.
  if (!levels.boardTypeSprites[0]) levels.boardTypeSprites = BoardTypeSprites();
  levels.exploreBoardTypeSR = AddSprite(*board, levels.boardTypeSprites[0], LAYER_SCREEN + 2);
  TintFromTheme(*board, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT_SOFT);

  // Both sets are assigned before the icon buttons, which start with element 0.
  levels.likeSprites = LikeSprites();
  levels.favoriteSprites = FavoriteSprites();
  levels.exploreLikeSR = AddIconButton(*shown, "Like", -150, kButtonsY, levels.likeSprites[0], kIconTouch, levels,
                                       &LevelManager::ExploreLikeButtonClicked);
  levels.exploreFavoriteSR = AddIconButton(*shown, "Favorite", kStarX, kButtonsY, levels.favoriteSprites[0], kIconTouch,
                                           levels, &LevelManager::ExploreAddToFavoritesClicked);
  // Under the star: the hint to star the puzzle (a tap stars it) and the note that it was added.
  engine::Object* hint = AddMiniPopup(*shown, "Add To Favorites Mini Popup", "addFavorite", kStarX, kHintY, kHintWidth,
                                      kHintHeight, 0);
  Touchable(*hint, kHintWidth, kHintHeight);
  hint->AddComponent<CustomButtonEvent>()->onPointerClick.Bind(&levels, &LevelManager::ExploreAddToFavoritesMiniPopupClicked);
  levels.exploreAddToFavoritesMiniPopup = hint;
  levels.exploreShapeAddedMiniPopup =
      AddMiniPopup(*shown, "Shape Added Mini Popup", "shapeAdded", kStarX, kAddedY, kHintWidth, kHintHeight, kAddedShownFor);
  auto* next = MakeButton<SimpleButtonHandler>(*shown, "Next Button", 110, kButtonsY, kNextWidth, kNextHeight,
                                               TIER_PRIMARY, LAYER_SCREEN + 1);
  next->object().transform().localPosition.z = -0.02f;
  AddButtonLabel(next->object(), IconGlyph::ARROW_RIGHT, false, 0, 0, 34, TIER_LABEL, LAYER_SCREEN + 2);
  next->object().GetComponent<CustomButtonEvent>()->onPointerClick.Bind(&levels, &LevelManager::GetNewShapeButtonClicked);
  // Hidden once complete, while the loading text below stays active, so the screen starts out in
  // its loading state.
  shown->SetActive(false);

  // A child of the screen, not of the content, so it can show while the content is hidden. It
  // shares the card's centre with the nothing-new text.
  engine::Object* loading = PlaceChild(screen, "Explore Loading", 0, kCardY);
  AddText(*loading, "...", 60, LAYER_SCREEN + 2);
  TintFromTheme(*loading, RendererTypeForTheme::TEXT_MESH, POOL_TEXT_SOFT);
  levels.exploreLoading = loading;
  levels.exploreNothingNew =
      &AddThemedText(screen, "Nothing New", "popupExplore3", 0, kCardY, 28, POOL_TEXT, LAYER_SCREEN + 2, {28, 30, 24})
           ->object();
  levels.exploreNothingNew->SetActive(false);

  const Popup full = BuildPopup(screen, "Favorites Full Popup", "popupExplore2", kPopupWidth, kPopupHeight, 60, {24, 28, 22});
  // The root is copied into the lambda because the local Popup is gone when this function returns.
  AddPopupButton(full, "Close Button", 0, -90, 120, TIER_SECONDARY, IconGlyph::TIMES, false, TIER_POPUP)
      ->onPointerClick.Bind([root = full.root] { root->SetActive(false); });
  levels.favoritesFullPopup = full.root;

  const Popup empty = BuildPopup(screen, "Favorites Empty Popup", "popupExplore1", kPopupWidth, kPopupHeight, 50, {24, 28, 22});
  AddClosingButton(empty, "Close Button", 0, -100, 200, TIER_POPUP, IconGlyph::TIMES, TIER_LABEL);
  levels.favoritesEmptyPopup = empty.root;
}

}  // namespace

engine::Object* BuildExploreScreen(engine::Scene& scene, GameScreensHandler& sh) {
  engine::Object* screen = BuildScreenFrame(scene, "Explore Screen", sh);
  ScreenChanger* back = AddBackButton(*screen, sh, ScreenType::EXPLORE, ScreenType::HOME);
  CustomButtonEvent* favorites = AddTopBarAction(*screen, "Favorites Button", IconGlyph::STAR, TopBarSide::RIGHT);
  AddScreenTitle(*screen, "explore");
  // Without a LevelManager the screen is still returned, with its frame, buttons and title but no
  // content.
  if (auto* levels = sh.GetComponent<LevelManager>()) {
    BuildExploreContent(*screen, *levels);
    // The event is fetched from the object that carries the returned ScreenChanger, and
    // AddBackButton has to have put it there, as the result is not checked.
    back->object().GetComponent<CustomButtonEvent>()->onPointerClick.Bind(levels, &LevelManager::ExploreBackButtonClicked);
    favorites->onPointerClick.Bind(levels, &LevelManager::FavoritesMenuButtonClicked);
  }
  return screen;
}

}  // namespace lumevard
