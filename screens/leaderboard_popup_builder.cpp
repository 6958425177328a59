/*
 * Builds the leaderboard popups of the level and weekly screens and stores their parts in the
 * level manager, whose methods the buttons call. Both boards are put together the same way: Frame
 * makes the shade and panel, Toggle the two-way switch, List the scrolled rows. FadesIn has to
 * come last, because it collects the renderers found on the panel at that moment. The level board
 * also gets a button on the card and three small popups that can stand in for it.
 */
#include "screens/leaderboard_popup_builder.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "presentation/fade_group_animator.h"
#include "presentation/icon_glyphs.h"
#include "presentation/position_animator.h"
#include "presentation/simple_button_handler.h"
#include "presentation/theme_presets.h"
#include "screens/level_manager.h"
#include "screens/screen_parts.h"
#include "screens/simple_scroller.h"

namespace lumevard {
namespace {

// The board's popup, in reference pixels from the screen's centre.
constexpr int kPanelWidth = 500;
// The panel reaches from 430 to -430. Below the title and the level line the toggle covers 294 to
// 230, and the list runs from 222 to -378: 600 high, or twelve rows of 50.
constexpr int kPanelHeight = 860;
constexpr float kPopupZ = -2;
constexpr float kNearer = -0.01f;
constexpr float kTitleY = 385;
constexpr float kLevelY = 330;
constexpr float kToggleY = 262;
constexpr int kToggleWidth = 300;
constexpr int kToggleHeight = 64;
constexpr float kListTop = 222;
constexpr float kListBottom = -378;
constexpr int kListWidth = 460;
constexpr float kRowPitch = 50;
constexpr int kRows = 26;  // a full board of 25 and the player's own best under it
// Names are anchored at their left end and scores at their right, so both grow inwards from these
// edges, 15 inside the list's 460.
constexpr float kNameX = -215;
constexpr float kScoreX = 215;
constexpr int kRowFontSize = 24;
constexpr float kCloseX = 205;
constexpr float kCloseY = 380;
constexpr int kCloseTouch = 80;
constexpr float kFadeSpeed = 4;

// The small popups shown instead of the board.
constexpr int kSmallWidth = 470;
constexpr int kSmallHeight = 340;
constexpr float kSmallTextY = 58;
// Two buttons 220 wide at -115 and 115 leave a gap of 10 and end at 225, inside the popup's half
// width of 235.
constexpr float kSmallButtonX = 115;
constexpr float kSmallButtonY = -100;
constexpr int kSmallButtonWidth = 220;
constexpr float kSmallCloseX = 200;
constexpr float kSmallCloseY = 135;

// Last week's winner, in the list's place.
constexpr float kWinnerY = 20;
// Measured from kWinnerY: the title stands at 120, the trophy at 20, the name at -80 and the time
// at -180.
constexpr float kWinnerGap = 100;

// Other players' rows, and the player's own in bold.
std::array<LevelManager::LeaderboardFont, 2> RowFonts() {
  return {LevelManager::LeaderboardFont{engine::Font::Default(), engine::FontStyle::NORMAL},
          LevelManager::LeaderboardFont{engine::Font::Default(), engine::FontStyle::BOLD}};
}

// The card's button, under the card.
constexpr float kButtonY = -155;
constexpr int kButtonWidth = 300;
constexpr int kButtonHeight = 72;

engine::TextMesh* Text(engine::Object& parent, std::string name, std::string text, float x, float y, int size,
                       int poolEntry, int order, engine::TextAnchor anchor = engine::TextAnchor::MIDDLE_CENTER) {
  engine::Object* holder = PlaceChild(parent, std::move(name), x, y);
  engine::TextMesh* mesh = AddText(*holder, std::move(text), size, order, anchor);
  // The tint goes on the object that holds the mesh, and the renderer type has to name what that
  // object carries.
  TintFromTheme(*holder, RendererTypeForTheme::TEXT_MESH, poolEntry);
  return mesh;
}

// A glyph that closes what it stands on, taking its colours from the popup's buttons.
CustomButtonEvent* CloseButton(engine::Object& parent, float x, float y, int order) {
  engine::Object* close = PlaceChild(parent, "Close Button", x, y, kNearer);
  AddText(*close, IconGlyph::TIMES, 40, order);
  auto* look = close->AddComponent<SimpleButtonHandlerForText>();
  look->buttonTier = TIER_POPUP;
  // The touch area is a square of 80 around a glyph of size 40, which makes it easier to hit.
  Touchable(*close, kCloseTouch, kCloseTouch);
  auto* events = close->AddComponent<CustomButtonEvent>();
  events->onPointerDown.Bind(look, &SimpleButtonHandlerForText::OnPointerDown);
  events->onPointerUp.Bind(look, &SimpleButtonHandlerForText::OnPointerUp);
  // Pressing and releasing are already bound to the glyph's look; the click is left for the caller
  // to bind.
  return events;
}

// The board's two choices: a knob slides under the chosen icon; each half is a touch area of
// its own.
struct Choice {
  const char* name;
  const char* glyph;
  void (LevelManager::*clicked)();
};
PositionAnimator* Toggle(engine::Object& panel, LevelManager& levels, const Choice& first, const Choice& second) {
  engine::Object* toggle = PlaceChild(panel, "Toggle", 0, kToggleY, kNearer);
  AddSprite(*toggle, engine::TextureFactory::RoundedRect(kToggleWidth, kToggleHeight, kToggleHeight / 2), LAYER_POPUP + 2);
  TintFromTheme(*toggle, RendererTypeForTheme::SPRITE_RENDERER, POOL_DIVIDER);
  // The toggle is 300 wide, so the centres of its halves are at -75 and 75.
  constexpr float half = kToggleWidth / 4.f;
  engine::Object* knob = PlaceChild(*toggle, "Knob", -half, 0);
  // Half the toggle less 8 each way: 142 by 56 with a radius of 28, which leaves a rim of 4 around
  // the knob.
  AddSprite(*knob, engine::TextureFactory::RoundedRect(kToggleWidth / 2 - 8, kToggleHeight - 8, (kToggleHeight - 8) / 2),
            LAYER_POPUP + 3);
  TintFromTheme(*knob, RendererTypeForTheme::SPRITE_RENDERER, POOL_ACCENT);
  auto* slide = toggle->AddComponent<PositionAnimator>();
  slide->animObj = &knob->transform();
  // The start is read back from the knob and is already in units, while the end is worked out in
  // reference pixels and has to be converted. Both keep the same z, so the knob only moves
  // sideways.
  slide->fromPos = knob->transform().localPosition;
  slide->toPos = {half * kReferencePixel, 0, knob->transform().localPosition.z};
  slide->animSpeed = 5;
  slide->easing = engine::Curve::EaseInOut(0, 0, 1, 1);
  // The first choice goes on the left, where the knob starts. The two touch areas are 150 wide
  // each and meet in the middle without overlapping.
  for (const auto& [choice, x] : {std::pair{first, -half}, std::pair{second, half}}) {
    engine::Object* button = PlaceChild(*toggle, choice.name, x, 0, kNearer);
    Text(*button, "Icon", choice.glyph, 0, 0, 32, POOL_POPUP_TEXT, LAYER_POPUP + 4);
    Touchable(*button, kToggleWidth / 2, kToggleHeight);
    // A click only calls the level manager. Nothing here moves the knob; that is done through the
    // animator this function returns.
    button->AddComponent<CustomButtonEvent>()->onPointerClick.Bind(&levels, choice.clicked);
  }
  return slide;
}

// What a board's list is made of.
struct BoardList {
  SimpleScroller* scroller = nullptr;
  engine::Transform* hidden = nullptr;
  std::vector<LevelManager::LeaderboardRow> rows;
};

// The scrolled rows, all made now and parked hidden until an answer fills them.
BoardList List(engine::Object& panel) {
  engine::Object* list = PlaceChild(panel, "List", 0, 0, kNearer);
  auto* area = list->AddComponent<engine::BoxCollider>();
  // The touch box covers just the list: 600 high, with its middle at (222 - 378) / 2 = -78.
  area->size = {kListWidth * kReferencePixel, (kListTop - kListBottom) * kReferencePixel};
  area->offset = {0, (kListTop + kListBottom) * 0.5f * kReferencePixel};
  BoardList made;
  made.scroller = list->AddComponent<SimpleScroller>();
  made.scroller->touchArea = area;
  made.scroller->cellSize = kRowPitch * kReferencePixel;
  // A row stands by its middle, half a cell under its cell's top, and shows only while all of
  // its cell is inside the list.
  engine::Object* rows = PlaceChild(*list, "Rows", 0, -kRowPitch * 0.5f);
  made.scroller->content = rows->CreateChild("Content");
  // The limits are for the top of a cell, with one pixel of slack for rounding. The lowest cell
  // that fits has its top at -328 and its bottom at -378; the lower limit of -329 still lets it
  // show.
  made.scroller->topDisableLimit = (kListTop + 1) * kReferencePixel;
  made.scroller->bottomDisableLimit = (kListBottom + kRowPitch - 1) * kReferencePixel;
  engine::Object* hidden = PlaceChild(panel, "Hidden Rows", 0, 0);
  // The container is inactive, so the rows parked under it stay unseen without being switched off
  // one by one.
  hidden->SetActive(false);
  made.hidden = &hidden->transform();
  for (int i = 0; i < kRows; ++i) {
    engine::Object* row = PlaceChild(*made.scroller->content, "Row " + std::to_string(i + 1), 0, 0);
    engine::TextMesh* name =
        Text(*row, "Name", "", kNameX, 0, kRowFontSize, POOL_POPUP_TEXT, LAYER_POPUP + 3, engine::TextAnchor::MIDDLE_LEFT);
    engine::TextMesh* score =
        Text(*row, "Score", "", kScoreX, 0, kRowFontSize, POOL_POPUP_TEXT, LAYER_POPUP + 3, engine::TextAnchor::MIDDLE_RIGHT);
    // A row is kept as its transform, for moving it between the container and the list, and its
    // two texts, for filling it.
    made.rows.push_back({&row->transform(), name, score});
  }
  // Rows are built under the scrolled content and then parked, so the list starts out empty.
  for (const LevelManager::LeaderboardRow& row : made.rows) row.rowTrans->SetParent(made.hidden, false);
  // The list starts switched off, while the loading indicator in the same place is left on.
  list->SetActive(false);
  return made;
}

// A board's popup: the shade, the panel with its title, the close glyph and the loading
// indicator; it fades in as it opens.
struct BoardFrame {
  engine::Object* root = nullptr;
  engine::Object* panel = nullptr;
  engine::Object* loading = nullptr;
};
// Drawing orders rise from the shade at LAYER_POPUP to the panel at +1 and its contents from +2
// up; the toggle's icons reach +4. Something added to the panel needs at least +2 to be seen.
BoardFrame Frame(engine::Object& screen, std::string name, LevelManager& levels, void (LevelManager::*closeClicked)()) {
  BoardFrame frame;
  frame.root = PlaceChild(screen, std::move(name), 0, 0, kPopupZ);
  AddShade(*frame.root, LAYER_POPUP);
  frame.panel = PlaceChild(*frame.root, "Panel", 0, 0, kNearer);
  AddSprite(*frame.panel, engine::TextureFactory::RoundedRect(kPanelWidth, kPanelHeight, 40), LAYER_POPUP + 1);
  TintFromTheme(*frame.panel, RendererTypeForTheme::SPRITE_RENDERER, POOL_POPUP);
  AddThemedText(*frame.panel, "Title", "leaderboard", 0, kTitleY, 34, POOL_POPUP_TEXT, LAYER_POPUP + 2);
  // Stands at -78, the middle of the list's area, and is returned as an object so that it can be
  // shown and hidden as a whole.
  frame.loading = &Text(*frame.panel, "Loading", "\xE2\x80\xA2 \xE2\x80\xA2 \xE2\x80\xA2", 0,
                        (kListTop + kListBottom) * 0.5f, 40, POOL_POPUP_TEXT, LAYER_POPUP + 2)->object();
  CloseButton(*frame.panel, kCloseX, kCloseY, LAYER_POPUP + 2)->onPointerClick.Bind(&levels, closeClicked);
  return frame;
}

// Once everything is on the panel, all of it fades in together.
void FadesIn(const BoardFrame& frame) {
  // Only what is under the panel is collected, so the shade, which hangs on the root, does not
  // fade with it. The `true` takes in inactive children as well, which the parked rows and the
  // switched-off list need.
  auto* fade = frame.root->AddComponent<FadeGroupAnimator>(kFadeSpeed);
  fade->spriteRenderers = frame.panel->GetComponentsInChildren<engine::SpriteRenderer>(true);
  fade->textMeshes = frame.panel->GetComponentsInChildren<engine::TextMesh>(true);
  fade->disableInputDuringAnim = true;
  // The popup waits hidden until the level manager activates its root.
  frame.root->SetActive(false);
}

void BoardPopup(engine::Object& screen, LevelManager& levels) {
  const BoardFrame frame = Frame(screen, "Leaderboard Popup", levels, &LevelManager::LeaderboardPopupCloseClicked);
  // The "1" is only a starting text; the mesh is stored so the level manager can write the number.
  levels.leaderboardLevelTextMesh = Text(*frame.panel, "Level Number", "1", 0, kLevelY, 44, POOL_TITLE, LAYER_POPUP + 2);
  levels.leaderboardToggleAnimator = Toggle(*frame.panel, levels, {"Time Toggle", IconGlyph::CLOCK, &LevelManager::TimeToggleClicked},
                                            {"Move Toggle", IconGlyph::ARROWS, &LevelManager::MoveToggleClicked});
  BoardList list = List(*frame.panel);
  levels.leaderboardScroller = list.scroller;
  levels.leaderboardHiddenContainer = list.hidden;
  levels.leaderboardRows = std::move(list.rows);
  levels.leaderboardLoading = frame.loading;
  // The root is stored, not the inner panel, so that switching it also switches the shade.
  levels.leaderboardPanel = frame.root;
  // Comes after the toggle and the rows: a renderer added later would not take part in the fade.
  FadesIn(frame);
}

// A popup instead of the board: its text, two buttons and a close glyph.
struct SmallPopup {
  Popup popup;
  CustomButtonEvent* close = nullptr;
};
SmallPopup Instead(engine::Object& screen, std::string name, std::string textId) {
  const Popup popup = BuildPopup(screen, std::move(name), std::move(textId), kSmallWidth, kSmallHeight, kSmallTextY, {26, 28, 24});
  CustomButtonEvent* close = CloseButton(*popup.panel, kSmallCloseX, kSmallCloseY, LAYER_POPUP + 2);
  // The close glyph hides the popup by itself. Its event is also returned, so that a caller can
  // pass it on to the level manager.
  close->onPointerClick.Bind([root = popup.root] { root->SetActive(false); });
  return {popup, close};
}

// The two sign-in buttons of a guest's popup; `userType` 1 is the first provider, 2 the second.
template <class Clicked>
void SignInButtons(const Popup& popup, Clicked clicked) {
  // `clicked` is copied into each button's handler, so it may capture only what outlives the
  // popup; the callers capture the level manager.
  AddPopupButton(popup, "Facebook Button", -kSmallButtonX, kSmallButtonY, kSmallButtonWidth, TIER_PRIMARY, "facebook",
                 true, TIER_LABEL)
      ->onPointerClick.Bind([clicked] { clicked(1); });
  AddPopupButton(popup, "Google Button", kSmallButtonX, kSmallButtonY, kSmallButtonWidth, TIER_PRIMARY, "google", true,
                 TIER_LABEL)
      ->onPointerClick.Bind([clicked] { clicked(2); });
}

void InsteadPopups(engine::Object& screen, LevelManager& levels) {
  const SmallPopup guestSoft = Instead(screen, "Leaderboard Guest Soft Popup", "popup2");
  // The two guest popups look alike but call different methods, so their sign-ins must not be
  // swapped.
  SignInButtons(guestSoft.popup, [&levels](int userType) { levels.LeaderboardGuestSoftClicked(userType); });
  levels.leaderboardGuestSoftPopup = guestSoft.popup.root;
  levels.leaderboardGuestSoftPopupClose = guestSoft.close;

  const SmallPopup guestChallenge = Instead(screen, "Leaderboard Guest Challenge Popup", "popup11");
  SignInButtons(guestChallenge.popup, [&levels](int userType) { levels.LevelPopupSignIn(userType); });
  levels.leaderboardGuestChallengePopup = guestChallenge.popup.root;
  levels.leaderboardGuestChallengePopupClose = guestChallenge.close;

  const SmallPopup socialSoft = Instead(screen, "Leaderboard Social Soft Popup", "popup10");
  // A single button of 470 - 80 = 390 in the middle takes the place of the pair. This popup's
  // close event is not stored, and its glyph still hides it through the handler bound in Instead.
  AddPopupButton(socialSoft.popup, "Challenge Button", 0, kSmallButtonY, kSmallWidth - 80, TIER_PRIMARY, "popup1", true, TIER_LABEL,
                 {26, 28, 22})
      ->onPointerClick.Bind(&levels, &LevelManager::LeaderboardSocialSoftClicked);
  levels.leaderboardSocialSoftPopup = socialSoft.popup.root;
}

}  // namespace

void BuildLevelLeaderboard(engine::Object& screen, engine::Object& card, LevelManager& levels) {
  // The button belongs to the card, but the popups are hung on the screen, because their positions
  // are measured from the screen's centre.
  auto* button = MakeButton<SimpleButtonHandler>(card, "Leaderboard Button", 0, kButtonY, kButtonWidth, kButtonHeight,
                                                 TIER_PRIMARY, LAYER_SCREEN + 1);
  AddButtonLabel(button->object(), IconGlyph::TROPHY, false, -110, 0, 30, TIER_LABEL, LAYER_SCREEN + 2);
  AddButtonLabel(button->object(), "leaderboard", true, 20, 0, 26, TIER_LABEL, LAYER_SCREEN + 2, {26, 28, 22});
  // Relies on MakeButton having put a CustomButtonEvent on the button, as the result is used
  // without a check.
  button->object().GetComponent<CustomButtonEvent>()->onPointerClick.Bind(&levels, &LevelManager::LevelLeaderboardButtonClicked);
  levels.leaderboardFonts = RowFonts();
  BoardPopup(screen, levels);
  InsteadPopups(screen, levels);
}

void BuildWeeklyLeaderboard(engine::Object& screen, LevelManager& levels) {
  const BoardFrame frame = Frame(screen, "Weekly Leaderboard Popup", levels, &LevelManager::WeeklyLeaderboardPopupCloseClicked);
  AddThemedText(*frame.panel, "Week", "weeklyChallenge", 0, kLevelY, 30, POOL_TITLE, LAYER_POPUP + 2, {30, 32, 26});
  // The first choice, this week, is where the knob starts; the second shows last week's winner.
  levels.weeklyLeaderboardToggleAnimator =
      Toggle(*frame.panel, levels, {"This Week Toggle", IconGlyph::CLOCK, &LevelManager::ThisWeekToggleClicked},
             {"Last Week Toggle", IconGlyph::TROPHY, &LevelManager::LastWeekToggleClicked});
  BoardList list = List(*frame.panel);
  levels.weeklyLeaderboardScroller = list.scroller;
  levels.weeklyLeaderboardHiddenContainer = list.hidden;
  levels.weeklyLeaderboardRows = std::move(list.rows);
  // The winner's parts share one parent, so a single switch exchanges them for the list whose
  // place they take.
  engine::Object* lastWeek = PlaceChild(*frame.panel, "Last Week", 0, kWinnerY);
  AddThemedText(*lastWeek, "Title", "weeklyPopup3", 0, kWinnerGap, 30, POOL_POPUP_TEXT, LAYER_POPUP + 2, {30, 32, 26});
  engine::Object* trophy = PlaceChild(*lastWeek, "Trophy", 0, 0);
  AddText(*trophy, IconGlyph::TROPHY, 90, LAYER_POPUP + 2);
  TintFromTheme(*trophy, RendererTypeForTheme::TEXT_MESH, POOL_ACCENT);
  levels.lastWeekWinnerNameTextMesh = Text(*lastWeek, "Winner", "", 0, -kWinnerGap, 34, POOL_TITLE, LAYER_POPUP + 2);
  levels.lastWeekWinnerTimeTextMesh = Text(*lastWeek, "Time", "", 0, -2 * kWinnerGap, 30, POOL_POPUP_TEXT, LAYER_POPUP + 2);
  // Off at first, like the list; FadesIn below still picks up its texts because it includes
  // inactive children.
  lastWeek->SetActive(false);
  levels.weeklyLastWeekPanel = lastWeek;
  levels.weeklyLeaderboardLoading = frame.loading;
  levels.weeklyLeaderboardPanel = frame.root;
  // The same field the level board fills with the same fonts, so the order in which the two are
  // built does not matter.
  levels.leaderboardFonts = RowFonts();
  FadesIn(frame);
}

}  // namespace lumevard
