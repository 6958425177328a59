/*
 * Holds the screens and the ways between them in one constant table, and answers questions about
 * it. A change is looked up from its destination: the row of the screen being entered lists its
 * arrivals, and the first that fits the screen being left gives the transition. The row's index is
 * the ScreenType value itself, which the static assertions secure at compile time. Lookups that
 * may meet a value outside the enum check it first and answer with an empty result; ScreenRowOf
 * leaves that check to its caller.
 */
#include "screens/screen_registry.h"

namespace lumevard {

// The builders of the screens, one file each; the table below is the only caller.
engine::Object* BuildHomeScreen(engine::Scene& scene, GameScreensHandler& sh);
engine::Object* BuildSettingsScreen(engine::Scene& scene, GameScreensHandler& sh);
engine::Object* BuildLevelScreen(engine::Scene& scene, GameScreensHandler& sh);
engine::Object* BuildThemeScreen(engine::Scene& scene, GameScreensHandler& sh);
engine::Object* BuildWeeklyLevelScreen(engine::Scene& scene, GameScreensHandler& sh);
engine::Object* BuildMyLevelsScreen(engine::Scene& scene, GameScreensHandler& sh);
engine::Object* BuildExploreScreen(engine::Scene& scene, GameScreensHandler& sh);
engine::Object* BuildFavoritesScreen(engine::Scene& scene, GameScreensHandler& sh);

namespace {

using Kind = ScreenTransition::Kind;
using S = ScreenType;

// `from` also fills the incoming screen, just to have a value there: ScreenTransitionFor replaces
// it with the row's own screen.
constexpr ScreenArrival Fade(S from, int poolIndex = POOL_FADE) {
  return {{Kind::FADE, from, from, std::nullopt, poolIndex, AnimStartPos::UP}};
}
// The slow fades between the board and the lists.
constexpr ScreenArrival SlowFade(S from) {
  return {{Kind::FADE, from, from, ScreenTransition::kSlowFadeSpeed, POOL_FADE, AnimStartPos::UP}};
}
// `side` is an AnimStartPos, and a slide's way back uses the opposite one: HOME to LEVEL has DOWN,
// LEVEL to HOME has UP.
constexpr ScreenArrival Slide(S from, AnimStartPos side) {
  return {{Kind::SLIDE, from, from, std::nullopt, POOL_FADE, side}};
}
// Changes its own copy and keeps the outgoing screen: Settings entered from LEVEL still runs the
// fade that names HOME.
constexpr ScreenArrival FromAnyScreen(ScreenArrival arrival) {
  arrival.fromAnyScreen = true;
  return arrival;
}

// The level list, the weekly screen, My Levels and Explore lie below the home screen, the theme
// screen above it, Favourites below Explore.
constexpr ScreenArrival kToHome[] = {Fade(S::SETTINGS), Slide(S::THEME, AnimStartPos::DOWN),
                                     Slide(S::LEVEL, AnimStartPos::UP), Slide(S::WEEKLY_LEVEL, AnimStartPos::UP),
                                     Slide(S::MY_LEVELS, AnimStartPos::UP), Slide(S::EXPLORE, AnimStartPos::UP)};
constexpr ScreenArrival kToSettings[] = {FromAnyScreen(Fade(S::HOME))};
constexpr ScreenArrival kToLevel[] = {SlowFade(S::GAME), Slide(S::HOME, AnimStartPos::DOWN)};
// The editor's pool entry is used in both directions between the game and the editor; keep this
// row and kToLevelEditor alike.
constexpr ScreenArrival kToGame[] = {SlowFade(S::HOME),     Fade(S::LEVEL),   Fade(S::WEEKLY_LEVEL),
                                     Fade(S::MY_LEVELS),    Fade(S::EXPLORE), Fade(S::FAVORITES),
                                     Fade(S::LEVEL_EDITOR, POOL_EDITOR)};
constexpr ScreenArrival kToTheme[] = {FromAnyScreen(Slide(S::HOME, AnimStartPos::UP))};
constexpr ScreenArrival kToWeeklyLevel[] = {SlowFade(S::GAME), Slide(S::HOME, AnimStartPos::DOWN)};
constexpr ScreenArrival kToMyLevels[] = {SlowFade(S::LEVEL_EDITOR), SlowFade(S::GAME),
                                         Slide(S::HOME, AnimStartPos::DOWN)};
constexpr ScreenArrival kToLevelEditor[] = {Fade(S::GAME, POOL_EDITOR), Fade(S::MY_LEVELS)};
constexpr ScreenArrival kToExplore[] = {Slide(S::FAVORITES, AnimStartPos::UP), Fade(S::GAME),
                                        Slide(S::HOME, AnimStartPos::DOWN)};
constexpr ScreenArrival kToFavorites[] = {Fade(S::GAME), Slide(S::EXPLORE, AnimStartPos::DOWN)};

// A new screen is a value of ScreenType, a row here and its builder's file.
constexpr ScreenRow kScreens[] = {
    {S::HOME, "Home Screen", BuildHomeScreen, kToHome},
    {S::SETTINGS, "Settings Screen", BuildSettingsScreen, kToSettings},
    {S::LEVEL, "Level Screen", BuildLevelScreen, kToLevel},
    {S::GAME, "Game Screen", nullptr, kToGame},
    {S::THEME, "Theme Screen", BuildThemeScreen, kToTheme},
    {S::WEEKLY_LEVEL, "Weekly Level Screen", BuildWeeklyLevelScreen, kToWeeklyLevel},
    {S::MY_LEVELS, "My Levels Screen", BuildMyLevelsScreen, kToMyLevels},
    // Opened over a change that may still run: the editor, Explore and Favourites stop none.
    {S::LEVEL_EDITOR, "Level Editor Screen", nullptr, kToLevelEditor, false},
    {S::EXPLORE, "Explore Screen", BuildExploreScreen, kToExplore, false},
    {S::FAVORITES, "Favorites Screen", BuildFavoritesScreen, kToFavorites, false},
};

// Swapping two rows fails the build here, where otherwise ScreenRowOf would quietly return the
// wrong screen.
constexpr bool RowsFollowTheScreenTypes() {
  for (int i = 0; i < kScreenTypeCount; ++i)
    if (kScreens[i].type != static_cast<S>(i)) return false;
  return true;
}
// Catches a ScreenType value added without its row, or a row without its value.
static_assert(std::size(kScreens) == kScreenTypeCount, "a row for every screen");
static_assert(RowsFollowTheScreenTypes(), "rows in the order of their ScreenType values");

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const ScreenRow> ScreenRows() { return kScreens; }

// Indexes without a check, so `screen` must be a real ScreenType value; the functions below test
// that with IsScreenType before they call it.
const ScreenRow& ScreenRowOf(S screen) { return kScreens[static_cast<int>(screen)]; }

// `from` needs no check, as an unknown value just matches no outgoing screen. A pair without an
// arrival gets a default ScreenTransition: SETTINGS to LEVEL finds only GAME and HOME listed.
ScreenTransition ScreenTransitionFor(S from, S to) {
  if (!IsScreenType(static_cast<int>(to))) return {};
  for (const ScreenArrival& arrival : ScreenRowOf(to).arrivals) {
    // The first match wins, so an arrival open to any screen would hide those listed after it. The
    // two such arrivals stand alone in their rows.
    if (arrival.transition.outgoing != from && !arrival.fromAnyScreen) continue;
    // Works on a copy, since the table is constant and its incoming screen is only a filler.
    ScreenTransition transition = arrival.transition;
    transition.incoming = to;
    return transition;
  }
  return {};
}

// False for a value outside the enum, and for the editor, Explore and Favourites, whose rows say
// so.
bool StopsRunningTransitions(S to) {
  return IsScreenType(static_cast<int>(to)) && ScreenRowOf(to).stopsRunningTransitions;
}

// An unknown screen gives an empty name rather than a read past the table.
std::string_view ScreenName(S screen) {
  return IsScreenType(static_cast<int>(screen)) ? ScreenRowOf(screen).name : std::string_view{};
}

}  // namespace lumevard
