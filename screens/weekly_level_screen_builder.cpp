/*
 * Builds the weekly level screen as a tree of objects and stores pointers to its changing parts in
 * LevelManager, whose methods also answer most of the taps. Texts created empty here are filled
 * later. The rows and the card start hidden behind a loading mark. Two popups hang under the home
 * screen instead, so that screen has to be known to the switcher before this one is built. Without
 * a LevelManager only the frame, the back button and the title are made.
 */
#include "board/swap_mini_popup_animator.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "presentation/center_aligner.h"
#include "presentation/custom_button_event.h"
#include "presentation/icon_glyphs.h"
#include "presentation/simple_button_handler.h"
#include "presentation/theme_presets.h"
#include "screens/game_screens_handler.h"
#include "screens/leaderboard_popup_builder.h"
#include "screens/player_card_parts.h"
#include "screens/level_manager.h"
#include "screens/screen_builders.h"
#include "screens/screen_frame_builder.h"
#include "screens/screen_parts.h"

namespace lumevard {
namespace {

// Positions and sizes are in reference pixels. Where an engine value is set directly, as the
// face's size or the hint's bob, the code multiplies by kReferencePixel itself.
constexpr float kHeaderY = 262;
constexpr float kCardY = 0;
constexpr int kCardWidth = 420;
constexpr int kCardHeight = 420;
constexpr float kLikeX = 170;
constexpr float kLikeY = 170;
// Measured from the card's centre, the like's touch square spans 170 - 36 = 134 to 170 + 36 = 206
// on both axes. That is within the card's half size of 210, so the two touch areas overlap and
// depth has to decide between them.
constexpr int kLikeTouch = 72;
constexpr float kNearer = -0.2f;  // the like's touch area before the card's
constexpr float kBestTimeY = -268;
constexpr float kCountdownY = -345;
constexpr int kRowFont = 34;
constexpr int kPopupWidth = 470;
constexpr int kPopupHeight = 340;
constexpr int kPopupButtonWidth = 220;
constexpr float kBoardButtonX = 184;  // at the top bar's right, as the back button at its left
constexpr float kBoardButtonY = 440;
constexpr int kBoardButtonSize = 88;
constexpr float kHintX = 40;  // to the left of the button
constexpr float kHintY = 440;
constexpr int kHintWidth = 180;
constexpr int kHintHeight = 70;
constexpr float kHintBob = 14;

// A row of texts laid out side by side and centred by a CenterAligner.
CenterAligner* Row(engine::Object& screen, std::string name, float y) {
  engine::Object* row = PlaceChild(screen, std::move(name), 0, y);
  auto* aligner = row->AddComponent<CenterAligner>();
  aligner->offset = 0.12f;
  return aligner;
}

engine::TextMesh* RowText(CenterAligner& row, std::string name, std::string text, int poolEntry,
                          engine::TextAnchor anchor = engine::TextAnchor::MIDDLE_CENTER) {
  // Entries start on top of one another at the row's origin; the aligner spreads them out.
  engine::Object* entry = PlaceChild(row.object(), std::move(name), 0, 0);
  engine::TextMesh* mesh = AddText(*entry, std::move(text), kRowFont, LAYER_SCREEN + 2, anchor);
  TintFromTheme(*entry, RendererTypeForTheme::TEXT_MESH, poolEntry);
  // The aligner works on this list, not on the row's children, so an entry that is not added here
  // would stay at the origin. The order of the RowText calls is the order in the list.
  row.objs.push_back(&entry->transform());
  return mesh;
}

// The week's card: its shape drawn in the holder's drawing, its like, a tap plays it.
engine::Object* WeekCard(engine::Object& screen, LevelManager& levels) {
  engine::Object* card = PlaceChild(screen, "Weekly Card", 0, kCardY);
  // Holder and drawing are created empty, and no pointer to either is kept. LevelManager receives
  // just the card's transform, so code that draws the shape has to reach them through the
  // hierarchy; change their names or nesting together with it.
  engine::Object* holder = PlaceChild(*card, "Shape Holder", 0, 0);
  PlaceChild(*holder, "Shape Drawing", 0, 0);
  engine::SpriteRenderer* face =
      AddSprite(*card, engine::TextureFactory::RoundedRect(kCardWidth, kCardHeight, 36), LAYER_SCREEN);
  face->drawMode = engine::SpriteDrawMode::SLICED;
  // The drawn face gets the same 420 by 420 as the touch area below, so a tap anywhere on the
  // visible card counts.
  face->size = {kCardWidth * kReferencePixel, kCardHeight * kReferencePixel};
  TintFromTheme(*card, RendererTypeForTheme::SPRITE_RENDERER, POOL_CARD);
  Touchable(*card, kCardWidth, kCardHeight);
  // The binding holds the address of `levels`, so the LevelManager has to outlive the card. The
  // same goes for the other handlers bound to it.
  card->AddComponent<CustomButtonEvent>()->onPointerClick.Bind(&levels, &LevelManager::WeeklyLevelSelected);

  engine::Object* like = PlaceChild(*card, "Weekly Like", kLikeX, kLikeY, kNearer);
  // The sprites have to be stored before the next line takes the first of them as the like's
  // starting picture.
  levels.likeSprites = LikeSprites();
  levels.weeklyLikeSR = AddSprite(*like, levels.likeSprites[0], LAYER_SCREEN + 2);
  TintFromTheme(*like, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT);
  Touchable(*like, kLikeTouch, kLikeTouch);
  like->AddComponent<CustomButtonEvent>()->onPointerClick.Bind(&levels, &LevelManager::WeeklyLevelLikeButtonClicked);
  levels.weeklyShapeContainer = &card->transform();
  return card;
}

// Its OK button goes through LevelManager, unlike the winner popup's, which just closes the popup.
// Code that needs to act on the player's confirmation belongs in TimeIsUpOkClicked.
void TimeIsUpPopup(engine::Object& screen, LevelManager& levels) {
  const Popup popup = BuildPopup(screen, "Time Is Up Popup", "weekyPopup2", kPopupWidth, kPopupHeight, 70, {24, 28, 22});
  engine::Object* late = PlaceChild(*popup.panel, "Late Result Text", 0, -10);
  AddText(*late, "", 20, LAYER_POPUP + 2);
  Localize(*late, "weeklyLate", {20, 22, 19});
  TintFromTheme(*late, RendererTypeForTheme::TEXT_MESH, POOL_POPUP_TEXT);
  // The line about a late result is an object of its own and starts switched off, so the popup can
  // open with or without it.
  late->SetActive(false);
  levels.timeIsUpLateText = late;
  AddPopupButton(popup, "Ok Button", 0, -100, kPopupButtonWidth, TIER_POPUP, IconGlyph::CHECK, false, TIER_LABEL)
      ->onPointerClick.Bind(&levels, &LevelManager::TimeIsUpOkClicked);
  levels.timeIsUpPopup = popup.root;
}

// Over the home screen (and moved over the weekly screen when it shows there).
void WinnerPopup(engine::Object& home, LevelManager& levels) {
  const Popup popup = BuildPopup(home, "Winner Popup", "weekyPopup1", kPopupWidth, kPopupHeight, 80, {32, 32, 30});
  engine::Object* prize = PlaceChild(*popup.panel, "Winner Prize Text", 0, 5);
  // No text id is attached here, unlike the late result's line: the manager gets the mesh and
  // writes the prize itself.
  levels.winnerPopupPrizeText = AddText(*prize, "", 28, LAYER_POPUP + 2);
  TintFromTheme(*prize, RendererTypeForTheme::TEXT_MESH, POOL_POPUP_TEXT);
  // The handler copies the root pointer. `popup` is a local that is gone when the button is
  // tapped, so capturing it by reference would leave the handler with a dangling one.
  AddPopupButton(popup, "Ok Button", 0, -100, kPopupButtonWidth, TIER_POPUP, IconGlyph::CHECK, false, TIER_LABEL)
      ->onPointerClick.Bind([root = popup.root] { root->SetActive(false); });
  levels.winnerPopup = popup.root;
}

// The week's board behind the top bar's trophy, and the hint beside it that the week has its
// scores: it bobs in after a shown week, and a tap on it or on the button dismisses it for good.
void LeaderboardButtonAndHint(engine::Object& screen, LevelManager& levels) {
  auto* button = MakeButton<SimpleButtonHandler>(screen, "Weekly Leaderboard Button", kBoardButtonX, kBoardButtonY,
                                                 kBoardButtonSize, kBoardButtonSize, TIER_SECONDARY, LAYER_SCREEN + 1);
  AddButtonLabel(button->object(), IconGlyph::TROPHY, false, 0, 0, 38, TIER_ICON, LAYER_SCREEN + 2);
  // The event component is used without a check, so MakeButton has to have put one on the button's
  // object.
  button->object().GetComponent<CustomButtonEvent>()->onPointerClick.Bind(&levels, &LevelManager::WeeklyLeaderboardButtonClicked);

  // The hint has its own touch area and handler, separate from the button's, so a tap on either
  // reaches LevelManager by a different method.
  engine::Object* hint = PlaceChild(screen, "Leaderboard Mini Popup", kHintX, kHintY, kNearer);
  AddSprite(*hint, engine::TextureFactory::RoundedRect(kHintWidth, kHintHeight, 24), LAYER_POPUP);
  TintFromTheme(*hint, RendererTypeForTheme::SPRITE_RENDERER, POOL_POPUP);
  engine::Object* text = PlaceChild(*hint, "Text", 0, 0);
  AddText(*text, "", 20, LAYER_POPUP + 1);
  Localize(*text, "checkScore");
  TintFromTheme(*text, RendererTypeForTheme::TEXT_MESH, POOL_POPUP_TEXT);
  Touchable(*hint, kHintWidth, kHintHeight);
  hint->AddComponent<CustomButtonEvent>()->onPointerClick.Bind(&levels, &LevelManager::LeaderboardMiniPopupClicked);
  auto* animator = hint->AddComponent<SwapMiniPopupAnimator>();
  // Read after PlaceChild has set the position, so the resting place follows kHintX and kHintY.
  // The far end is 14 reference pixels to the right, towards the button, at the same height and
  // depth.
  animator->fromPos = hint->transform().localPosition;
  animator->toPos = animator->fromPos + engine::Vector3{kHintBob * kReferencePixel, 0, 0};
  hint->SetActive(false);
  levels.leaderboardMiniPopup = hint;
}

}  // namespace

engine::Object* BuildWeeklyLevelScreen(engine::Scene& scene, GameScreensHandler& sh) {
  engine::Object* screen = BuildScreenFrame(scene, "Weekly Level Screen", sh);
  AddBackButton(*screen, sh, ScreenType::WEEKLY_LEVEL, ScreenType::HOME);
  AddScreenTitle(*screen, "weeklyChallenge");
  auto* levels = sh.GetComponent<LevelManager>();
  // From here on the manager is dereferenced freely; the early return leaves a screen that can
  // still be left by its back button.
  if (!levels) return screen;

  CenterAligner* header = Row(*screen, "Weekly Header", kHeaderY);
  RowText(*header, "Prize Icon", IconGlyph::TROPHY, POOL_ACCENT);
  levels->weeklyPrizeText = RowText(*header, "Prize Text", "", POOL_TITLE);
  // The manager gets the aligner besides the text, since a new prize changes the text's width and
  // the row then has to be centred again. The best time and the countdown are handed over in the
  // same pairs.
  levels->weeklyHeaderCenterAligner = header;

  engine::Object* card = WeekCard(*screen, *levels);

  CenterAligner* best = Row(*screen, "Weekly Best Time", kBestTimeY);
  RowText(*best, "Best Time Icon", IconGlyph::CLOCK, POOL_ACCENT);
  levels->weeklyTimeTextMesh = RowText(*best, "Best Time Text", "", POOL_TEXT);
  levels->weeklyTimeCenterAligner = best;

  CenterAligner* countdown = Row(*screen, "Weekly Timer", kCountdownY);
  // The name comes from CenterAligner's own constant, so this entry and the aligner's code cannot
  // drift apart. Number and following word are two texts, as in CountdownForm, which lets them
  // take different colours.
  levels->timerTextMesh = RowText(*countdown, CenterAligner::kWeeklyTimerName, "", POOL_TITLE);
  levels->timerExtensionTextMesh = RowText(*countdown, "Weekly Timer Extension", "", POOL_TEXT_SOFT);
  levels->weeklyTimerAligner = countdown;

  // Whole rows are listed, not single texts. The manager keeps the list, so the same objects can
  // be shown together once the week is there; a new part that depends on the week's data belongs
  // in it too.
  levels->weeklyHiddenBeforeLoadingObjs = {&header->object(), card, &best->object(), &countdown->object()};
  for (engine::Object* hidden : levels->weeklyHiddenBeforeLoadingObjs) hidden->SetActive(false);

  // Stands at the hidden card's place and stays active, so the screen opens with the loading mark
  // showing.
  engine::Object* loading = PlaceChild(*screen, "Weekly Loading", 0, kCardY);
  AddText(*loading, IconGlyph::CLOCK, 64, LAYER_SCREEN + 2);
  TintFromTheme(*loading, RendererTypeForTheme::TEXT_MESH, POOL_ACCENT);
  levels->weeklyLoading = loading;
  engine::Object* noWeek = PlaceChild(*screen, "Weekly No Week Text", 0, kCardY - 110);
  AddText(*noWeek, "", 26, LAYER_SCREEN + 2);
  Localize(*noWeek, "weeklyNoWeek", {26, 28, 24});
  TintFromTheme(*noWeek, RendererTypeForTheme::TEXT_MESH, POOL_TEXT);
  // Off from the start, as whether there is a week is not known yet. It sits 110 below the loading
  // mark, so the two do not cover each other's centre.
  noWeek->SetActive(false);
  levels->weeklyNoWeekText = noWeek;

  LeaderboardButtonAndHint(*screen, *levels);
  BuildWeeklyLeaderboard(*screen, *levels);
  TimeIsUpPopup(*screen, *levels);
  // If the home screen is not there yet, both popups are skipped and the manager's pointers to
  // them are left as they were. The sign-in handler copies the `levels` pointer, not a reference
  // to this function's local.
  if (engine::Object* home = sh.ScreenObject(ScreenType::HOME)) {
    WinnerPopup(*home, *levels);
    // A guest's tap on the home screen's weekly button: sign in first.
    levels->weeklyGuestPopup =
        BuildSignInPopup(*home, "Weekly Guest Popup", "popup9", [levels](int userType) { levels->WeeklyGuestClicked(userType); })
            .root;
  }
  return screen;
}

}  // namespace lumevard
