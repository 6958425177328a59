#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <stack>
#include <string>
#include <vector>

#include "board/weekly_game_data.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/font.h"
#include "engine/gradient.h"
#include "engine/material.h"
#include "engine/sprite.h"
#include "presentation/scene_bound_event.h"
#include "profile/sign_in_listener.h"
#include "profile/user_manager.h"

namespace engine {
class BoxCollider;
class LineRenderer;
class Object;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace lumevard {

class CenterAligner;
class CustomButtonEvent;
class CustomScroll;
class FadeGroupAnimator;
class PositionAnimator;
class ScreenChanger;
class SimpleScroller;
class GameScreensHandler;
class MainGameManager;
class MyLevelPlusButtonHandler;
class SettingsManager;
class SilhouetteCircleInfo;
class ThemeContainer;
struct CustomGameData;
struct GameData;

// The level browser: a carousel of level cards for each built-in pack, each card showing a
// thumbnail of its puzzle, and the centred level's card of records. Thumbnails borrow their dots
// and lines from two pools; five slots follow the shown carousel's window of cards. It also runs
// the weekly screen, My Levels, Explore, Favourites and the leaderboards. A component of the
// manager object.
class LevelManager : public engine::Behaviour, public SignInListener {
 public:
  // One thumbnail: what it draws and the drawing, which moves from card to card.
  struct ShapeContainer {
    int index = -1;  // a pack's global level index, or a card of My Levels or Favourites; -1 nothing yet
    engine::Transform* parentObj = nullptr;
    std::vector<SilhouetteCircleInfo*> circles;  // the puzzle's dots in row-major order
    std::vector<engine::LineRenderer*> lines;
  };

  // One leaderboard row, built once with the scene: its rank and name, and its score.
  struct LeaderboardRow {
    engine::Transform* rowTrans = nullptr;
    engine::TextMesh* nameTextMesh = nullptr;
    engine::TextMesh* scoreTextMesh = nullptr;
  };
  // How a leaderboard row's texts are drawn: [0] other players' rows, [1] the player's own.
  struct LeaderboardFont {
    engine::FontPtr font;
    engine::FontStyle style = engine::FontStyle::NORMAL;
  };

  static constexpr int kPackSlots = 5;
  // A row's rank and name are cut to this width, in the row's own units.
  static constexpr float kLeaderboardNameWidth = 2.6f;
  static constexpr int kPoolStart = 50;

  // Set in the scene.
  engine::BoxCollider* linearScrollField = nullptr;
  engine::BoxCollider* diagonalScrollField = nullptr;
  CustomScroll* linearScroll = nullptr;
  CustomScroll* diagonalScroll = nullptr;
  std::array<engine::Transform*, 2> scrollFieldContents{};  // the cards of the linear and diagonal packs
  engine::SpriteRenderer* cardFrame = nullptr;
  engine::SpriteRenderer* sliderBackground = nullptr;
  engine::Transform* lockTrans = nullptr;
  engine::Transform* linePoolParent = nullptr;  // made at creation when the scene has none
  engine::Transform* circlePoolParent = nullptr;
  engine::SpriteRenderer* lumevardLogo = nullptr;
  std::array<engine::SpritePtr, 2> lumevardLogoSprites;  // [0] the usual logo, [1] the snow theme's
  engine::Object* snow = nullptr;                         // the snow of theme "TH008"
  engine::Object* weeklyGuestPopup = nullptr;             // none until the weekly screen has its popups
  engine::Object* winnerPopup = nullptr;
  // The weekly screen.
  engine::Object* weeklyLoading = nullptr;
  engine::Object* weeklyNoWeekText = nullptr;  // the next week is not out yet: tried again shortly
  std::vector<engine::Object*> weeklyHiddenBeforeLoadingObjs;
  engine::Transform* weeklyShapeContainer = nullptr;  // the week's card; its first child's first child holds the drawing
  engine::TextMesh* weeklyPrizeText = nullptr;
  CenterAligner* weeklyHeaderCenterAligner = nullptr;
  CenterAligner* weeklyTimerAligner = nullptr;
  engine::TextMesh* timerTextMesh = nullptr;
  engine::TextMesh* timerExtensionTextMesh = nullptr;
  engine::TextMesh* weeklyTimeTextMesh = nullptr;
  CenterAligner* weeklyTimeCenterAligner = nullptr;
  engine::SpriteRenderer* weeklyLikeSR = nullptr;
  engine::Object* timeIsUpPopup = nullptr;
  engine::Object* timeIsUpLateText = nullptr;  // shown when the player's result came after the week's end
  engine::TextMesh* winnerPopupPrizeText = nullptr;
  // The centred level's card.
  engine::Object* timeAndMovePanels = nullptr;  // shown only in challenge play
  engine::TextMesh* levelTextMesh = nullptr;
  engine::TextMesh* timeTextMesh = nullptr;
  engine::TextMesh* moveTextMesh = nullptr;
  engine::SpriteRenderer* likeSR = nullptr;
  std::array<engine::SpritePtr, 2> likeSprites;  // [0] not liked, [1] liked
  engine::Object* levelSignInPopup = nullptr;
  SceneBoundEvent signInPanelEvent;  // closes the level sign-in popup
  // The level leaderboard popup and the three popups a player sees instead of it.
  engine::Object* leaderboardPanel = nullptr;  // carries a FadeGroupAnimator
  engine::TextMesh* leaderboardLevelTextMesh = nullptr;
  SimpleScroller* leaderboardScroller = nullptr;
  engine::Transform* leaderboardHiddenContainer = nullptr;
  PositionAnimator* leaderboardToggleAnimator = nullptr;  // at its start: times
  engine::Object* leaderboardLoading = nullptr;
  engine::Object* leaderboardGuestSoftPopup = nullptr;
  engine::Object* leaderboardGuestChallengePopup = nullptr;
  engine::Object* leaderboardSocialSoftPopup = nullptr;
  CustomButtonEvent* leaderboardGuestSoftPopupClose = nullptr;
  CustomButtonEvent* leaderboardGuestChallengePopupClose = nullptr;
  std::array<LeaderboardFont, 2> leaderboardFonts{};
  std::vector<LeaderboardRow> leaderboardRows;
  // The weekly leaderboard popup of the weekly screen: this week's best times, or last week's
  // winner.
  engine::Object* weeklyLeaderboardPanel = nullptr;  // carries a FadeGroupAnimator
  SimpleScroller* weeklyLeaderboardScroller = nullptr;
  engine::Transform* weeklyLeaderboardHiddenContainer = nullptr;
  PositionAnimator* weeklyLeaderboardToggleAnimator = nullptr;  // at its start: this week
  engine::Object* weeklyLeaderboardLoading = nullptr;
  engine::Object* weeklyLastWeekPanel = nullptr;
  engine::TextMesh* lastWeekWinnerNameTextMesh = nullptr;
  engine::TextMesh* lastWeekWinnerTimeTextMesh = nullptr;
  engine::Object* leaderboardMiniPopup = nullptr;  // the hint at the weekly board's button
  std::vector<LeaderboardRow> weeklyLeaderboardRows;

  // Found beside it when it is created.
  MainGameManager* mgm = nullptr;
  ThemeContainer* themeContainer = nullptr;
  GameScreensHandler* gsh = nullptr;
  SettingsManager* settingsMan = nullptr;

  int numOfCircles = 0;
  int numOfLines = 0;
  int inCirclePool = 0;
  int inLinePool = 0;
  int preWidth = 0;
  int preHeight = 0;
  int shapeHeight = 222;
  int shapeWidth = 200;  // scaled to the screen at creation
  int widthOffset = 30;
  int offsetHeight = 80;
  int offsetWidth = 80;
  int circleHeight = 0;
  int circleWidth = 0;
  int orientation = 0;  // the pack the level screen shows: 0 linear, 1 diagonal
  int preActualIndex = -1;
  bool isTimeTicking = false;  // the weekly countdown runs
  bool willBeWinnerPopupShown = false;
  std::string previousWeekId;  // the week whose winner popup was prepared in this run
  bool loginFromWeekly = false;
  engine::RoutineHandle timerCoroutine;
  ShapeContainer weeklyShape;
  std::vector<int> notExistIndexes;
  std::vector<int> willChangeIndexes;
  std::vector<engine::MaterialPtr> lineMats;
  engine::Gradient g;
  std::vector<engine::GradientAlphaKey> alphaKeys;
  std::vector<engine::GradientColorKey> colorKeys;
  std::stack<SilhouetteCircleInfo*> circlePool;
  std::stack<engine::LineRenderer*> linePool;
  std::vector<ShapeContainer> shapeContainers;
  bool isTimeToggleActive = true;  // the level board shows times, not moves; the weekly board this week
  std::string tempUid;             // the player's id as the last board answer gave it
  // The boards as last answered, kept until the popup closes; none until then.
  std::optional<std::vector<UserManager::TimeLeaderboardElement>> timeLeaderboardList;
  std::optional<std::vector<UserManager::MoveLeaderboardElement>> moveLeaderboardList;
  std::optional<std::vector<UserManager::TimeLeaderboardElement>> weeklyTimeLeaderboardList;
  std::optional<UserManager::LastWeekWinner> lastWeekWinner;

  void FillPool();
  SilhouetteCircleInfo* GetFromCirclePool();
  void SendToCirclePool(SilhouetteCircleInfo* sci);
  engine::LineRenderer* GetFromLinePool();
  void SendToLinePool(engine::LineRenderer* lr);
  void ScreenSizeChanged();

  // Applies the stored theme and builds both pack carousels once; called when the player's
  // record has been loaded at start-up.
  void GenerateLevelsByTheme();
  void GenerateShapeParents();
  void OrderShapes();
  void ThemeUpdated();
  // The carousel's window [from, to) of the shown pack: the five slots follow it.
  void SetActiveGroup(int _fromIndex, int _toIndex);
  // What a thumbnail slot draws: a card of the shown pack (its `index` a global level index), a
  // card of My Levels or of Favourites (its `index` the card's), or the Explore card.
  enum class ShapeOf { PACK, MY_LEVELS, EXPLORE, FAVORITES };
  // Draws the slot's puzzle under its card in the current theme.
  void RegenerateShape(ShapeContainer& sc, ShapeOf of = ShapeOf::PACK);
  // The uniform scale that fits `d` into a card, at most 1.
  float ThumbnailScale(const GameData& d);
  // After a level: the shown carousel stands on the level reached (a global index).
  void UpdateScrollIndex(int userLevel);
  void UpdateContainersByTheme();
  void OnThemeChanged();

  // The home screen's mode buttons.
  void LevelTypeSelected(int _type);
  void TutorialSelected(int _type);
  // Opens the weekly screen (or, for a guest, asks to sign in); from the time-up popup it stays
  // on the weekly screen and loads the next week.
  void WeeklyChallengeButtonClicked(bool _fromTimeIsUpPopup);
  void MyLevelsButtonClicked();
  void ExploreButtonClicked();
  // The centred card's number, records, lock and like.
  void SetLevelInfo(int scrollIndex);
  // The centred card's like button: likes the level, or takes the like back.
  void LevelLikeButtonClicked();
  // A tap on a card: an unlocked level starts on the game screen.
  void LevelSelected(int _levelIndex);
  void PlayModeSelected();
  void ChallengeModeAccepted();
  // The level sign-in popup's buttons: 0 closes it, 1 signs in with Facebook, 2 with Google.
  void LevelPopupSignIn(int userType);
  // A sign-in started from a popup has ended: on success the popup closes and the card shows
  // the record as the sign-in left it.
  void SignInCompleted(bool isSuccess) override;

  // The level leaderboard: the card's button, the popups shown instead of the board, the
  // toggles, the answers that fill the rows, the reveal a second later and the close button.
  void LevelLeaderboardButtonClicked();
  void LeaderboardGuestSoftClicked(int userType);
  void LeaderboardSocialSoftClicked();
  void TimeToggleClicked();
  void MoveToggleClicked();
  void TimeLeaderboardResponse(const std::vector<UserManager::TimeLeaderboardElement>& timeList, const std::string& uid);
  void MoveLeaderboardResponse(const std::vector<UserManager::MoveLeaderboardElement>& moveList, const std::string& uid);
  void LeaderboardScrollDelay();
  void LeaderboardPopupCloseClicked();
  // The weekly leaderboard likewise.
  void WeeklyLeaderboardButtonClicked();
  void ThisWeekToggleClicked();
  void LastWeekToggleClicked();
  void WeeklyTimeLeaderboardResponse(const std::vector<UserManager::TimeLeaderboardElement>& timeList,
                                     const std::string& uid);
  void WeeklyLastWeekResponse(const std::optional<UserManager::LastWeekWinner>& winner, const std::string& weekId);
  void WeeklyLeaderboardScrollDelay();
  void WeeklyLeaderboardLastWeekDelay();
  void WeeklyLeaderboardPopupCloseClicked();

  // Explore: one published puzzle at a time, with its creator, likes and plays.
  engine::Object* exploreLoading = nullptr;
  engine::Object* exploreNothingNew = nullptr;  // the notice that no puzzle is left to serve
  std::vector<engine::Object*> exploreHiddenBeforeLoadingObjs;
  engine::Transform* exploreShapeContainer = nullptr;  // the card; its first child is the scale object
  ShapeContainer exploreShapeObjectContainer;
  engine::TextMesh* exploreCreatorTM = nullptr;
  engine::TextMesh* exploreLikeTM = nullptr;
  engine::TextMesh* explorePlayTM = nullptr;
  engine::SpriteRenderer* exploreBoardTypeSR = nullptr;
  engine::SpriteRenderer* exploreLikeSR = nullptr;
  engine::SpriteRenderer* exploreFavoriteSR = nullptr;
  std::array<engine::SpritePtr, 2> favoriteSprites;  // [0] not a favourite, [1] a favourite
  engine::Object* favoritesFullPopup = nullptr;
  std::shared_ptr<CustomGameData> currentExploreShapeGameData;
  std::string currentShapeID;  // the puzzle whose play was counted last
  bool exploreListsKnown = false;  // the favourites and likes were read
  int exploreEmptyAnswers = 0;     // answers in a row without a puzzle
  void FavoritesAndRatesResponse(bool known);
  void UpdateExploreShape();
  void ExploreShapeResponse(std::shared_ptr<CustomGameData> shape, bool nothingNew);
  void ScaleExploreShapeParent(const GameData& level);
  void GetNewShapeButtonClicked();
  void ExploreShapeSelected();
  void ExploreLikeButtonClicked();
  void ExploreAddToFavoritesClicked();
  // The hint to star the puzzle, 3 s after a return from the game screen until the player
  // dismisses it by the star or a tap on it; and the note that a starred puzzle was added.
  engine::Object* exploreAddToFavoritesMiniPopup = nullptr;  // carries a SwapMiniPopupAnimator
  engine::Object* exploreShapeAddedMiniPopup = nullptr;
  void ExploreAddToFavoritesMiniPopupClicked() { ExploreAddToFavoritesClicked(); }
  void ExploreAddToFavoritesMiniPopupDelay();
  void ScheduleExploreAddToFavoritesMiniPopup();
  void DisableExploreFavoriteMiniPopup();
  void ExploreBackButtonClicked();
  void UpdateExploreLikeAndFavoriteIcons();
  bool IsExploreShown() const;

  // A text's drawn width in world units, as the engine draws it: what the weekly screen's rows
  // and the aligners are laid out by.
  static float GetTextWidth(const engine::TextMesh& text);
  // Whether a name holds Arabic or Hebrew letters, and is shaped to be drawn right to left.
  static bool IsRtl(std::string_view input);
  // Cuts the text at whole characters to `maxWidth` in the text's own units (its font pixels ×
  // characterSize × 0.1); no ellipsis.
  static void WrapText(engine::TextMesh& mesh, float maxWidth = kLeaderboardNameWidth);
  // Whether the level screen shows the linear pack (else the diagonal one).
  bool IsLinearPackShown() const { return orientation == 0; }
  // The number of linear levels: the linear carousel's cards.
  int LinearLevelCount() const;
  // The global index of card `scrollIndex` of the shown pack.
  int GlobalIndex(int scrollIndex) const;

  // The weekly screen.
  void WeeklyShapeResponse(std::shared_ptr<WeeklyGameData> _wGamedata, std::int64_t _serverTime);
  void ScaleWeeklyShapeParent(const GameData& d);
  // The player's best time and like of the week.
  void SetWeeklyLevelInfo();
  void WeeklyLevelLikeButtonClicked();
  // A tap on the week's card: its puzzle starts on the game screen while the week runs.
  void WeeklyLevelSelected();
  // The application comes back (or goes away): a running countdown learns the cloud's time again.
  void OnApplicationPause(bool _isPaused);
  void ServerTimeResponse(std::int64_t _currentServerTime, bool _isSuccess);
  // The time-up popup, on the weekly screen only; after a weekly level, when the week is over or
  // the result came too late.
  void TimeIsUp();
  void CheckTimeIsUp();
  void TimeIsUpOkClicked();
  // Prepares the winner popup of week `weekId` once, shown at once on the home or weekly screen.
  void SetWinnerPopup(const std::string& prizeId, const std::string& weekId);
  void ShowWinnerPopup();
  // The guest popup's sign-in: 1 Facebook, 2 Google.
  void WeeklyGuestClicked(int userType);
  void WeeklyChallengeButtonDelayed() { WeeklyChallengeButtonClicked(false); }
  void LeaderboardMiniPopupDelay();
  void LeaderboardMiniPopupClicked();
  // Asks for the week again while the weekly screen waits for one.
  void RetryWeeklyShape();

  // My Levels: the create card, then the player's published puzzles, newest first, with the
  // centred one's number, board, likes and plays.
  CustomScroll* myLevelsScroll = nullptr;
  engine::Transform* myLevelsContent = nullptr;
  engine::BoxCollider* myLevelsCollider = nullptr;
  engine::SpriteRenderer* myLevelsCardFrame = nullptr;
  engine::SpriteRenderer* myLevelSliderBackground = nullptr;
  engine::Object* myLevelsLoading = nullptr;
  std::vector<engine::Object*> myLevelsHiddenBeforeLoadingObjs;
  engine::Object* myLevelsGuestPopup = nullptr;
  CustomButtonEvent* myLevelGuestPopupClose = nullptr;
  engine::Object* myLevelsStorageFullPopup = nullptr;
  engine::Object* myLevelsDeletePopup = nullptr;
  CustomButtonEvent* myLevelsDeletePopupClose = nullptr;
  engine::TextMesh* myLevelsLevelText = nullptr;
  engine::TextMesh* myLevelsLikedText = nullptr;
  engine::TextMesh* myLevelsPlayedText = nullptr;
  engine::SpriteRenderer* myLevelsBoardTypeSR = nullptr;
  std::array<engine::SpritePtr, 2> boardTypeSprites;  // [0] linear board, [1] diagonal board
  // The profile's own My Levels list: a puzzle deleted here leaves it there. None until fetched.
  std::vector<std::shared_ptr<CustomGameData>>* userCustomDataRef = nullptr;
  std::vector<ShapeContainer> customShapeContainers;
  int preActualForCustomIndex = -1;
  bool loginFromMyLevels = false;  // the running sign-in was started from My Levels' guest popup
  MyLevelPlusButtonHandler* myLevelPlusButtonHandler = nullptr;  // the create card's face
  void MyLevelsButtonDelayed() { MyLevelsButtonClicked(); }
  void UserShapesResponse(std::vector<std::shared_ptr<CustomGameData>>* list);
  // Behind the fade from the game screen: the carousel rebuilt from the profile's list.
  void UpdateMyLevelsScrollContent();
  void GenerateCustomShapeParents();
  void OrderCustomShapes();
  void SetActiveGroupForCustomLevels(int from, int to);
  void SetCustomLevelInfo(int index);
  // A tap on a card: the create card opens the editor (with space left), the others are played.
  void CustomShapeSelected(int index);
  // Where the create card leads: the players' level editor on a new puzzle.
  void OpenLevelEditor();
  void ShapeDeleteButtonClicked();
  void MyLevelsDeleteShapeApproved();
  // The answer about `deleted`, the entry chosen when the deletion was asked.
  void DeleteCustomShapeResponse(bool isSuccess, const std::shared_ptr<CustomGameData>& deleted);
  // The guest popup's sign-in: 1 Facebook, 2 Google.
  void MyLevelsGuestClicked(int userType);
  bool IsMyLevelsShown() const;

  // Favourites: the puzzles the player starred on Explore, with the centred one's creator, number,
  // board, likes and plays.
  CustomScroll* favoritesScroll = nullptr;
  engine::Transform* favoritesContent = nullptr;
  engine::BoxCollider* favoritesCollider = nullptr;
  engine::SpriteRenderer* favoritesCardFrame = nullptr;
  engine::SpriteRenderer* favoritesSliderBackground = nullptr;
  engine::Object* favoriteLoading = nullptr;
  std::vector<engine::Object*> favoritesHiddenBeforeLoadingObjs;
  engine::TextMesh* favoriteCreatorTM = nullptr;
  engine::TextMesh* favoriteLikeTM = nullptr;
  engine::TextMesh* favoritePlayTM = nullptr;
  engine::TextMesh* favoritesLevelText = nullptr;
  engine::SpriteRenderer* favoriteBoardTypeSR = nullptr;
  engine::SpriteRenderer* favoriteLikeSR = nullptr;
  ScreenChanger* favoriteBackButtonScreenChanger = nullptr;  // Favourites back to Explore
  engine::Object* favoritesEmptyPopup = nullptr;            // on Explore
  engine::Object* favoriteDeletePopup = nullptr;
  CustomButtonEvent* favoriteDeletePopupClose = nullptr;
  std::vector<ShapeContainer> favoriteShapeContainers;
  int preActualForFavoriteIndex = -1;
  // The favourites' details were fetched: the cards show the profile's favourites and details.
  bool favoriteDetailsKnown = false;
  void FavoritesMenuButtonClicked();
  void FavoriteDetailsResponse(bool known);
  void GenerateFavoriteShapeParents();
  void OrderFavoriteShapes();
  void SetActiveGroupForFavoriteLevels(int from, int to);
  void SetFavoriteLevelInfo(int index);
  void FavoriteShapeSelected(int index);
  void FavoriteShapeDeleteButtonClicked();
  void FavoritesDeleteShapeApproved();
  void DeleteFavoriteShapeResponse();
  void FavoriteLikeButtonClicked();
  void FavoritesBackDelayed();
  bool IsFavoritesShown() const;
  // The favourite on card `index` and its fetched details; none when unknown.
  const UserData::FavoriteShape* FavoriteAt(int index) const;
  UserData::FavoriteShapeDetail* FavoriteDetailAt(int index) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void Show(engine::Object* object, bool shown);  // nothing without an object
  engine::Routine WeeklyTimerRoutine();
  void ShowCountdown(std::int64_t millisecondsLeft);
  int timerLocation_ = -1;  // the countdown's form shown: its row is laid out again when it changes
  void WeeklyShapeAsked();
  void WeeklySignedIn();
  // Draws the silhouette of `d` (none: nothing) into the slot, in the current theme.
  void DrawShapeInto(ShapeContainer& sc, const GameData* d);
  // The slot's drawing root, made on its first use, moved under `scaleObject` (when there is one).
  void PlaceDrawingRoot(ShapeContainer& sc, engine::Transform* scaleObject);
  // Whether one of the containers draws card `index`.
  static bool HoldsIndex(const std::vector<ShapeContainer>& containers, int index);
  // Gives a carousel's drawn dots and lines back to the pools and destroys their cards at once.
  void ClearCarousel(std::vector<ShapeContainer>& containers);
  // The cards of a carousel's content made or reused, scaled to `levels` (none: the create
  // card's size), the surplus destroyed; then the containers whose drawing went with them.
  void GenerateCards(engine::Transform* content, const std::vector<const GameData*>& levels,
                     std::vector<ShapeContainer>& containers);
  void OrderCards(engine::Transform* content);
  // The card window [from, to) of a My Levels or Favourites carousel: its containers follow it.
  void SetActiveCards(int from, int to, int cards, int& preActual, std::vector<ShapeContainer>& containers, ShapeOf of);
  // A rebuilt carousel laid out standing on card `startIndex`, its cards shown, not loading.
  void ShowCarousel(CustomScroll* scroll, int startIndex, engine::Object* loading,
                    const std::vector<engine::Object*>& hidden);
  // Rebuilds the My Levels carousel from its list, standing on card `startIndex`.
  void RebuildMyLevels(int startIndex);
  void ClearMyLevels();
  void MyLevelsSignedIn();
  void RebuildFavorites(int startIndex);
  bool WeeklyScreenShown() const;
  engine::Event<std::string, std::string>::Token winnerToken{};
  engine::Event<bool>::Token pauseToken{};
  // Answers that come after this browser is gone do nothing.
  std::shared_ptr<LevelManager*> self_ = std::make_shared<LevelManager*>(this);
  void ReadCircleSize();  // the current theme's first dot sprite
  void DrawDots(ShapeContainer& sc, const GameData& d);
  void DrawLines(ShapeContainer& sc, const GameData& d);
  int LineChildren() const;
  // The level whose card is centred, as a global index; -1 when there is none.
  int CentredLevelIndex() const;
  std::string CentredLevelId() const;
  void ResetLeaderboardToggle(PositionAnimator* toggle);
  engine::Event<>::Token themeToken{};
  bool subscribed = false;
};

}  // namespace lumevard
