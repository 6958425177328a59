/*
 * Follows one player-made puzzle through the real window: Ada draws, shuffles, tests and publishes
 * it, Bo plays, likes and stars it, and Ada sees the counts. The oracle's reference game is taken
 * through the same screens to supply the points to tap and the frames to expect, and is handed by
 * code the data that the window's game gets from the cloud. It needs a running cloud without
 * published puzzles, and folders in which both players already have their accounts, language and
 * theme. The players take turns in one window, so one game stops before the other starts.
 */
#include <memory>
#include <string>
#include <vector>

#include "board/custom_game_data.h"
#include "board/main_game_manager.h"
#include "e2e/puzzle_author.h"
#include "engine/application.h"
#include "presentation/lumevard_localization.h"
#include "presentation/settings_manager.h"
#include "presentation/system_language.h"
#include "profile/user_manager.h"
#include "screens/custom_scroll.h"
#include "screens/level_manager.h"
#include "window/whole_game.h"

namespace window_testing {

using lumevard::ScreenType;
using lumevard::e2e_testing::Player;

namespace {

// The oracle dressed as a player's game: the language tile of its settings screen tapped until it
// speaks the language, and the theme of that row chosen on its theme screen, as a player does.
void DressLike(LayoutOracle& oracle, int language, const char* themeRow) {
  oracle.Show(ScreenType::SETTINGS);
  const lumevard::SettingsManager& settings =
      *oracle.player.run.driver.runtime().scenes().front()->FindAll<lumevard::SettingsManager>().front();
  // One tap per language at most, which is a full round; if the wanted one never comes up, the
  // check below fails instead of the loop running on.
  for (std::size_t i = 0; i < lumevard::LumevardLocalization::languages().size() && settings.languageIndex != language; ++i)
    oracle.player.TapButton(ScreenType::SETTINGS, "Language", 20);
  EXPECT_EQ(settings.languageIndex, language);
  oracle.Show(ScreenType::THEME);
  oracle.player.TapButton(ScreenType::THEME, themeRow, 30);
}

}  // namespace

void WholeGame::PublishedPuzzle() {
  LayoutOracle& oracle = *oracle_;
  Player& reference = oracle.player;
  engine::HeadlessDriver& driver = reference.run.driver;
  lumevard::MainGameManager& board = *reference.board;
  lumevard::LevelManager& levels = *reference.sh->levelMan;
  // Ada's game speaks the system's language in the first theme; Bo changed both to the next ones.
  const int adasLanguage = lumevard::LanguageIndexForLocale(engine::Application::systemLocale());
  // The remainder wraps the last language round to the first: with five languages, index 4 gives
  // 0.
  const int bosLanguage = (adasLanguage + 1) % static_cast<int>(lumevard::LumevardLocalization::languages().size());
  oracle.Settle();
  DressLike(oracle, adasLanguage, "Row1");
  oracle.Show(ScreenType::HOME);
  driver.Step(60);
  const Frame home = oracle.Shot();
  const WindowPoint myLevels = oracle.Named(ScreenType::HOME, "My Levels Button");
  const WindowPoint explore = oracle.Named(ScreenType::HOME, "Explore Button");
  oracle.ShowMyLevels({});
  const Frame noPuzzles = oracle.Shot();
  // The same spot is kept twice: in the engine's coordinates for taps on the reference, and as a
  // window point for taps on the real game.
  const engine::Vector2 centredCard{0, levels.myLevelsScroll->transform().position().y};
  const WindowPoint card = oracle.At(centredCard);

  // Ada, signed in, opens the editor from My Levels' create card.
  game_->Stop();
  ASSERT_TRUE(StartGame(kAda));
  ASSERT_TRUE(WaitUntilLike(home, "ada-home-again", 0.95, 30));
  ASSERT_TRUE(TapUntilLike(myLevels, noPuzzles, "ada-my-levels", 0.9)) << "My Levels holds the create card alone";
  // The reference goes first, because its picture of the editor is what the window's tap is then
  // measured against.
  driver.Tap(centredCard);
  oracle.Settle();
  ASSERT_TRUE(reference.sh->ScreenObject(ScreenType::LEVEL_EDITOR)->activeSelf());
  const Frame editor = oracle.Shot();
  ASSERT_TRUE(TapUntilLike(card, editor, "ada-editor", 0.95)) << "the create card opens the editor";
  // The dot tool comes on a moment after the editor opened; a tap before it places nothing.
  const WindowPoint dotTool = oracle.Named(ScreenType::LEVEL_EDITOR, "Dot Button");
  const auto around = [](const Frame& frame, WindowPoint at) { return frame.Crop(static_cast<int>(at.x), static_cast<int>(at.y), 40); };
  // The whole editor can be 95% alike while this one button is still off, so the button is
  // compared on its own.
  ASSERT_TRUE(game_->WaitFor([&](const Frame& frame) { return Likeness(around(frame, dotTool), around(editor, dotTool)) >= 0.97; }, 5))
      << "the dot tool comes on";

  // Every tap of the picture as the reference makes it, and the editor as it then looks.
  bool drawn = true;
  // The callback makes each tap in both games. It cannot stop the drawing, so after a mismatch it
  // ignores the remaining points. One tap alters few pixels, hence the frame from before it is
  // passed to the wait.
  lumevard::e2e_testing::DrawThePicture(reference, [&](engine::Vector2 at) {
    if (!drawn) return;
    const Frame before = oracle.Shot();
    driver.Tap(at);
    driver.Step(45);
    game_->Tap(oracle.At(at));
    const Frame after = oracle.Shot();
    drawn = WaitUntilLike(after, "ada-drawing", 0.97, 5, &before);
  });
  ASSERT_TRUE(drawn);
  // Read from the reference, which stands for the window's picture because the two were matched
  // after every tap.
  const std::vector<int> picture = lumevard::e2e_testing::Editor(reference).gd->shapeData;

  // The start layout: the picture's dots, shuffled.
  const WindowPoint toStartLayout = oracle.At(*Player::FindBelow(*reference.sh->ScreenObject(ScreenType::LEVEL_EDITOR), "Next Button"));
  reference.TapButton(ScreenType::LEVEL_EDITOR, "Next Button", 1);
  oracle.Settle();
  ASSERT_TRUE(board.isStartLayoutScreen);
  const WindowBoard startLayout = oracle.ShownBoard();
  ASSERT_TRUE(TapUntilLike(toStartLayout, oracle.Shot(), "ada-start-layout", 0.95));
  const WindowPoint shuffle = oracle.Named(ScreenType::GAME, "Shuffle Button");
  // The result of the shuffle cannot be foretold, so any readable board other than the picture
  // will do. The dots may still be moving then, so the layout itself is read afterwards, once they
  // rest.
  ASSERT_TRUE(TapUntil(shuffle, [&](const Frame& frame) {
    const std::optional<std::vector<int>> shown = startLayout.Read(frame);
    return shown && *shown != picture;
  }, "ada-shuffled"));
  const std::optional<std::vector<int>> shuffled = ReadStillBoard(startLayout);
  ASSERT_TRUE(shuffled && *shuffled != picture) << "the shuffle rearranges the dots";
  // The reference takes the same layout, to look as the window will.
  board.currentGameData->startLayout = *shuffled;
  board.GenerateLevel(0, true, false);
  driver.Step(150);
  const Frame shuffledLayout = oracle.Shot();

  // The test board starts from that layout and is solved.
  const WindowPoint toTest = oracle.Named(ScreenType::GAME, "Start Layout Next Button");
  // The reference moves on first, to supply the board geometry and the expected frame; the
  // window's button is tapped after that.
  reference.TapButton(ScreenType::GAME, "Start Layout Next Button", 1);
  oracle.Settle();
  ASSERT_TRUE(board.isLevelEditorTestScreen);
  const WindowBoard test = oracle.ShownBoard();
  const Frame testBoard = oracle.Shot();
  // Both screens show the same dots in the same places, so likeness alone could accept the start
  // layout before the button has acted. The change between the two has to show too.
  ASSERT_TRUE(TapUntil(toTest, [&](const Frame& frame) {
    return Likeness(frame, testBoard) >= 0.97 && ChangeMade(frame, shuffledLayout, testBoard) >= 0.75;
  }, "ada-test-board"));
  ASSERT_EQ(ReadStillBoard(test), shuffled) << "the test board starts from the start layout";
  // Above zero means at least one move was made, and it also rejects the -1 of a failed solve.
  ASSERT_GT(SolveShownBoard(test), 0);
  ASSERT_GE(reference.SolveShownLevel(lumevard::e2e_testing::Device::kSearchedSlides), 0);
  // Taken before the closing drawing, as the starting point from which the wait below measures the
  // change.
  const Frame solved = oracle.Shot();
  // Bounded, so a hint that never appears leads to a failed comparison or check and not to an
  // endless loop.
  for (int i = 0; i < 600 && !board.publishMiniPopup->object().activeSelf(); ++i) driver.Step();
  driver.Step(60);
  ASSERT_TRUE(WaitUntilLike(oracle.Shot(), "ada-test-solved", 0.97, 15, &solved))
      << "solved, the picture's lines are drawn and the publish hint shows";

  // Published, after the confirmation.
  const WindowPoint publish = oracle.Named(ScreenType::GAME, "Publish Button");
  reference.TapButton(ScreenType::GAME, "Publish Button", 30);
  engine::Object& confirm = *board.levelEditorWarningPopups[1];
  ASSERT_TRUE(confirm.activeSelf());
  ASSERT_TRUE(TapUntilLike(publish, oracle.Shot(), "ada-publish-confirm", 0.95));
  game_->Tap(oracle.At(*Player::FindBelow(confirm, "OK Button")));
  const std::string ada = Record(kAda).user.uid;
  // WaitFor serves as a timed poll here and the frame is ignored. A node that is not there yet
  // reads as null, which does not equal 1.
  ASSERT_TRUE(game_->WaitFor([&](const Frame&) { return Cloud("UserLevels/Sc") == 1; }, 20))
      << "the puzzle reaches the cloud as its first publication";
  // The reference is handed the successful answer directly, while the window's game gets its own
  // through the cloud.
  board.PublishResponse(true);
  driver.Step(30);
  engine::Object& published = *board.levelEditorWarningPopups[2];
  ASSERT_TRUE(WaitUntilLike(oracle.Shot(), "ada-published", 0.95));

  // The cloud holds it alone, as drawn and laid out, by Ada, neither played nor liked.
  EXPECT_EQ(Cloud("UserLevels/Sp").size(), 1u);
  const std::string number = "0";
  const nlohmann::json entry = Cloud("UserLevels/Sp/" + number);
  // Reading a field with a default throws on anything but an object, so the type is settled before
  // the fields are read.
  ASSERT_TRUE(entry.is_object());
  EXPECT_EQ(entry.value("ci", ""), ada);
  EXPECT_EQ(entry.value("cn", ""), "Ada");
  // The long long default makes the date be read at that width; an int default would narrow it.
  // The two zeros are the play and like counts.
  lumevard::CustomGameData puzzle(number, entry.value("d", ""), ada, "Ada", entry.value("cd", 0LL), 0, 0);
  ASSERT_TRUE(puzzle.gameData) << entry.dump();
  EXPECT_EQ(puzzle.gameData->shapeData, picture);
  EXPECT_EQ(puzzle.gameData->startLayout, *shuffled);
  EXPECT_EQ(puzzle.gameData->lines.size(), 3u);
  const std::string counts = "UserLevels/Users/" + ada + "/Sp/" + number + "/s";
  // The whole node is compared, so both counts have to be present as zeros and not merely absent.
  EXPECT_EQ(Cloud(counts), nlohmann::json({{"lc", 0}, {"pc", 0}}));

  // Back on My Levels at the new puzzle.
  const WindowPoint publishedOk = oracle.At(*Player::FindBelow(published, "OK Button"));
  oracle.ShowMyLevels({std::make_shared<lumevard::CustomGameData>(puzzle)});
  const Frame uncounted = oracle.Shot();
  // This picture, with both counts at zero, is used again at the end to show that the counts
  // changed.
  ASSERT_TRUE(TapUntilLike(publishedOk, uncounted, "ada-my-levels-with-the-puzzle", 0.95));
  game_->Stop();

  // Bo, in his language and theme, is served it on Explore.
  DressLike(oracle, bosLanguage, "Row2");
  oracle.Show(ScreenType::HOME);
  // All that Bo will see is pictured before his game starts, while the reference wears his
  // language and theme.
  driver.Step(60);
  const Frame boHome = oracle.Shot();
  oracle.ShowExplore(puzzle);
  const Frame served = oracle.Shot();
  const WindowPoint exploreCard = oracle.Named(ScreenType::EXPLORE, "Explore Card");
  const WindowPoint like = oracle.Named(ScreenType::EXPLORE, "Like");
  const WindowPoint star = oracle.Named(ScreenType::EXPLORE, "Favorite");
  // The reference opens the card only to learn the board's geometry; it does not play. The return
  // to Explore is made by showing the page again with a play count of 1.
  reference.TapButton(ScreenType::EXPLORE, "Explore Card", 1);
  oracle.Settle();
  ASSERT_TRUE(board.isExploreLevel);
  const WindowBoard explored = oracle.ShownBoard();
  lumevard::CustomGameData played = puzzle;
  played.playCount = 1;
  oracle.ShowExplore(played);
  const Frame afterPlay = oracle.Shot();
  reference.TapButton(ScreenType::EXPLORE, "Like", 10);
  reference.TapButton(ScreenType::EXPLORE, "Favorite", 10);
  driver.Step(240);  // the note that it was added fades
  const Frame likedAndStarred = oracle.Shot();
  const WindowPoint favoritesButton = oracle.Named(ScreenType::EXPLORE, "Favorites Button");
  // The favourite is entered by hand with one play and one like, the counts Bo's own actions are
  // to produce.
  lumevard::UserManager::Instance()->userData.favoriteShapeDetailDict[number] = {puzzle.gameData, "Ada", puzzle.createDate, 1, 1};
  oracle.Show(ScreenType::FAVORITES);
  levels.FavoriteDetailsResponse(true);
  driver.Step(90);
  const Frame favorites = oracle.Shot();
  const WindowPoint favoriteLike = oracle.Named(ScreenType::FAVORITES, "Like");
  // Changed back only after the last of Bo's pictures, since the pages still to be drawn are
  // Ada's.
  DressLike(oracle, adasLanguage, "Row1");

  ASSERT_TRUE(StartGame(kBo));
  ASSERT_TRUE(WaitUntilLike(boHome, "bo-home-in-his-language-and-theme", 0.95, 30));
  ASSERT_TRUE(TapUntilLike(explore, served, "bo-explore", 0.95)) << "Ada's puzzle, by Ada, neither played nor liked";
  ASSERT_TRUE(OpenCard(exploreCard, explored));
  // Equality with the layout read from Ada's window shows that it came through publishing and
  // serving unchanged.
  ASSERT_EQ(ReadStillBoard(explored), shuffled) << "the board starts where Ada left it";
  ASSERT_GT(SolveShownBoard(explored), 0);
  // The page differs from the one before the play by little more than a count, so the change from
  // that frame is required too.
  ASSERT_TRUE(WaitUntilLike(afterPlay, "bo-back-on-explore", 0.97, 15, &served)) << "solved, the puzzle hands back to Explore";
  ASSERT_TRUE(TapUntilChanged(like, "bo-liked"));
  ASSERT_TRUE(TapUntilChanged(star, "bo-starred"));
  // Each button was checked by its own small crop; this compares the whole page, as it looks once
  // the note has faded.
  ASSERT_TRUE(WaitUntilLike(likedAndStarred, "bo-liked-and-starred", 0.97, 15, &afterPlay));
  ASSERT_TRUE(TapUntilLike(favoritesButton, favorites, "bo-favorites", 0.97)) << "his favourites hold it, with its counts";
  const auto heart = [&](const Frame& frame) { return frame.Crop(static_cast<int>(favoriteLike.x), static_cast<int>(favoriteLike.y), 16); };
  // The card's heart may still be fading in when the rest of the screen already stands.
  EXPECT_TRUE(game_->WaitFor([&](const Frame& frame) { return Likeness(heart(frame), heart(favorites)) >= 0.97; }))
      << "and his like: " << Likeness(heart(game_->lastFrame()), heart(favorites));
  const std::string bo = Record(kBo).user.uid;
  // The counts may reach the cloud after the screen shows them, so they are polled for up to
  // twenty seconds. Comparing both exactly also catches a play or like counted twice.
  EXPECT_TRUE(game_->WaitFor([&](const Frame&) { return Cloud(counts) == nlohmann::json({{"lc", 1}, {"pc", 1}}); }, 20))
      << Cloud(counts).dump();
  EXPECT_EQ(Cloud("UserLevels/Users/" + bo + "/St/Fv/" + number).value("ci", ""), ada) << "starred by Bo";
  EXPECT_EQ(Cloud("UserLevels/Users/" + bo + "/St/R/" + number), true) << "and liked";
  game_->Stop();

  // Ada sees the play and the like on her puzzle's card.
  lumevard::CustomGameData counted = played;
  counted.likeCount = 1;
  // Pictured at the puzzle's card first, for the view after the swipe; the response below then
  // brings the page to how it looks on arrival.
  oracle.ShowMyLevels({std::make_shared<lumevard::CustomGameData>(counted)});
  const Frame withCounts = oracle.Shot();
  levels.UserShapesResponse(lumevard::UserManager::Instance()->GetCustomShapes());  // as fetched: the create card centred
  driver.Step(90);
  const Frame fetched = oracle.Shot();
  ASSERT_TRUE(StartGame(kAda));
  // The home picture from the beginning still holds, as Ada's language and theme have not changed.
  ASSERT_TRUE(WaitUntilLike(home, "ada-home-once-more", 0.95, 30));
  ASSERT_TRUE(TapUntilLike(myLevels, fetched, "ada-my-levels-again", 0.95));
  // A negative distance drags to the left, which brings in the card on the right.
  ASSERT_TRUE(SwipeCards(card, -160)) << "a drag brings her puzzle's card";
  // Two counts going from 0 to 1 alter few pixels, so the card without them could pass on likeness
  // alone; measuring from that earlier picture rules it out.
  EXPECT_TRUE(WaitUntilLike(withCounts, "ada-sees-a-play-and-a-like", 0.97, 15, &uncounted));
}

}  // namespace window_testing
