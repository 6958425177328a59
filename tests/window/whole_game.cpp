/*
 * Drives the real game in a window on a private X display, against a local cloud process, and
 * judges it by comparing its frames with those of a reference game held by the layout oracle.
 * SetUp brings up the display, the cloud, the oracle and the window object in that order;
 * StartGame then launches a game on one player's folder. The input helpers send a tap or drag,
 * wait for a frame that meets a condition, and repeat up to three times. Boards are read from the
 * pixels, solved by a search outside the game and played back as drags.
 */
#include "window/whole_game.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "board/slide_model.h"
#include "screens/account_dialog.h"
#include "support/local_machine.h"
#include "support/slide_search.h"

namespace window_testing {

using lumevard::ScreenType;

void WholeGame::SetUp() {
  if (!testing_support::OnPath("Xvfb") || !testing_support::OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is missing (scripts/install-deps adds them)";
  out_ = LUMEVARD_WINDOW_TEST_OUT;
  // Stores left by a failed run would bring old accounts and puzzles into this one, so the folder
  // starts empty.
  std::filesystem::remove_all(out_);
  std::filesystem::create_directories(out_ / "oracle");
  std::string error;
  ASSERT_TRUE(display_.Start(out_ / "xvfb.log", &error)) << error;
  ASSERT_TRUE(StartCloud());
  oracle_ = std::make_unique<LayoutOracle>(out_ / "oracle", kWidth, kHeight);
  ASSERT_TRUE(oracle_->player.ReachHome());
  game_ = std::make_unique<GameWindow>(display_, LUMEVARD_GAME_BINARY, out_);
}

void WholeGame::TearDown() {
  // GoogleTest runs TearDown even when SetUp skipped or failed, so the window object may not exist
  // yet. The processes stop before the folder that holds their data is removed.
  if (game_) game_->Stop();
  cloud_.Stop();
  oracle_.reset();
  if (!HasFailure() && !IsSkipped()) std::filesystem::remove_all(out_);
}

bool WholeGame::StartCloud() {
  // The port is chosen once: a service started again after StopCloud answers at the same address,
  // on the same data folder.
  if (cloudPort_ == 0) cloudPort_ = testing_support::FreeLoopbackPort();
  cloud_ = ChildProcess({LUMEVARD_CLOUD_BINARY, "serve", "--port", std::to_string(cloudPort_), "--data-dir",
                         (out_ / "cloud").string()},
                        {}, out_ / "cloud.log");
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!Listening(cloudPort_)) {
    // A service that has already exited ends the wait at once instead of using up the twenty
    // seconds.
    if (std::chrono::steady_clock::now() > giveUp || !cloud_.running()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool WholeGame::StartGame(int player) { return game_->Start(DataOf(player), cloudUrl(), kWidth, kHeight); }

LocalRecord WholeGame::Record(int player) const {
  const std::optional<LocalRecord> record = ReadLocalStore(DataOf(player));
  // A missing store fails the test without ending it; the caller goes on with a default record.
  EXPECT_TRUE(record.has_value()) << "no local store in " << DataOf(player);
  return record.value_or(LocalRecord{});
}

void WholeGame::Snap(const std::string& name) {
  char number[16];
  // The counter goes up before it is printed, so the first picture of "home" is 001-home.png, and
  // the zeros keep the files in the order they were taken.
  std::snprintf(number, sizeof number, "%03d-", ++snaps_);
  game_->Shot().Save((out_ / (number + name + ".png")).string());
}

bool WholeGame::WaitUntilLike(const Frame& frame, const std::string& name, double likeness, double seconds,
                              const Frame* before) {
  constexpr double kChangeMade = 0.75;  // the rest is what moves on its own (a hand, a pulse)
  double best = 0;
  const bool came = game_->WaitFor([&](const Frame& shown) {
    const double now = Likeness(shown, frame);
    best = std::max(best, now);
    // Likeness alone could accept the old screen: if two pages are 98% alike, a threshold of 0.97
    // passes before anything happened. With `before` given, three quarters of the change must show
    // as well.
    return now >= likeness && (!before || ChangeMade(shown, *before, frame) >= kChangeMade);
  }, seconds);
  Snap(name);
  if (!came) {
    frame.Save((out_ / (name + "-expected.png")).string());
    ADD_FAILURE() << "the window never looked like " << name << " (at best " << best << " alike)";
  }
  return came;
}

// Walks the reference game through the screens in one fixed order. Shot pictures whatever is
// showing at that moment, so each picture is taken while the walk stands on its screen.
WholeGame::Screens WholeGame::LearnScreens() {
  LayoutOracle& oracle = *oracle_;
  Screens s;
  oracle.Show(ScreenType::HOME);
  s.home = oracle.Shot();
  s.settingsButton = oracle.Named(ScreenType::HOME, "Settings Button");
  s.linear = oracle.Named(ScreenType::HOME, "Linear Button");
  s.diagonal = oracle.Named(ScreenType::HOME, "Diagonal Button");
  s.challenge = oracle.Named(ScreenType::SETTINGS, "challenge radio");
  s.settingsBack = oracle.Named(ScreenType::SETTINGS, "Back Button");
  s.google = oracle.Named(ScreenType::SETTINGS, "Google");
  s.settings = oracle.Shot();
  // The account dialog is no screen type of its own, so it is opened through its button and its
  // parts are looked up below its window.
  oracle.player.TapNamed(oracle.player.sh->ScreenObject(ScreenType::SETTINGS), "Google", 20);
  lumevard::AccountDialog& dialog =
      *oracle.player.run.driver.runtime().scenes().front()->FindAll<lumevard::AccountDialog>().front();
  EXPECT_TRUE(dialog.IsOpen());
  s.dialog = oracle.Shot();
  auto inDialog = [&](const char* name) {
    return oracle.At(*lumevard::e2e_testing::Player::FindBelow(*dialog.window, name));
  };
  s.email = inDialog("E-mail");
  s.password = inDialog("Password");
  s.name = inDialog("Display Name");
  s.create = inDialog("Create Account");
  s.signIn = inDialog("Sign In");
  // The dialog is closed before the walk goes on, to keep it out of the level picture.
  dialog.CancelClicked();
  s.levelBack = oracle.Named(ScreenType::LEVEL, "Back Button");
  s.leaderboard = oracle.Named(ScreenType::LEVEL, "Leaderboard Button");
  s.toggle = oracle.Named(ScreenType::LEVEL, "Toggle");
  engine::Object* toggle = lumevard::e2e_testing::Player::FindBelow(*oracle.player.sh->ScreenObject(ScreenType::LEVEL), "Toggle");
  s.leaderboardClose = oracle.At(*lumevard::e2e_testing::Player::FindBelow(*toggle->parent(), "Close Button"));

  s.level = oracle.Shot();
  s.card = oracle.At({0, oracle.player.carousel().transform().position().y});
  s.skip = oracle.Named(ScreenType::GAME, "Skip Button");
  s.boardBack = oracle.At(*oracle.player.board->backButton);
  return s;
}

// Counts bands of dark pixel rows: a band begins where a dark row follows a light one, so text at
// rows 100 to 110 and 130 to 140 gives 2. A pixel is dark when its channels sum to less than 200:
// 60, 60, 60 counts, 70, 70, 70 does not.
int WholeGame::LeaderboardRows(const Frame& frame, WindowPoint toggle) {
  int lines = 0;
  bool inLine = false;
  for (int y = static_cast<int>(toggle.y) + 30; y < std::min(frame.height, static_cast<int>(toggle.y) + 450); ++y) {
    bool dark = false;
    for (int x = 40; x < frame.width - 40 && !dark; ++x)
      if (const Rgb p = frame.At(x, y); p.r + p.g + p.b < 200) dark = true;
    if (dark && !inLine) ++lines;
    inLine = dark;
  }
  return lines;
}

namespace {

// The limit given to each search here; a board with no solution within it is treated as needing a
// swap.
constexpr int kSearchedSlides = 8;

}  // namespace

bool WholeGame::TapUntil(WindowPoint at, const std::function<bool(const Frame&)>& done, const std::string& name) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    game_->Tap(at);
    if (game_->WaitFor(done, 4)) {
      Snap(name);
      return true;
    }
  }
  Snap(name);
  ADD_FAILURE() << "a tap never led to " << name;
  return false;
}

bool WholeGame::TapUntilChanged(WindowPoint at, const std::string& name) {
  const auto around = [&](const Frame& frame) { return frame.Crop(static_cast<int>(at.x), static_cast<int>(at.y), 12); };
  // Taken before the first tap, so every retry is compared with the original state. Only a small
  // crop is compared, since a toggle changes too little of the whole frame.
  const Frame before = around(game_->Shot());
  return TapUntil(at, [&](const Frame& frame) { return Likeness(around(frame), before) < 0.9; }, name);
}

bool WholeGame::TapUntilLike(WindowPoint at, const Frame& frame, const std::string& name, double likeness) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    game_->Tap(at);
    if (game_->WaitFor([&](const Frame& shown) { return Likeness(shown, frame) >= likeness; }, 4)) {
      Snap(name);
      return true;
    }
  }
  // A screen that comes late still gets one more second; otherwise this call saves the expected
  // picture and records the failure.
  return WaitUntilLike(frame, name, likeness, 1);
}

bool WholeGame::SwipeCards(WindowPoint card, float dx) {
  Frame before;
  // exchange stores the new frame and returns the previous one, so this waits for two equal frames
  // in a row. If the screen never rests, the last frame seen serves as the reference.
  game_->WaitFor([&](const Frame& frame) { return std::exchange(before, frame).pixels == frame.pixels; }, 5);
  for (int attempt = 0; attempt < 3; ++attempt) {
    game_->Drag(card, {card.x + dx, card.y});
    if (game_->WaitFor([&](const Frame& frame) { return Likeness(frame, before) < 0.99; }, 2)) {
      Snap("cards-swiped");
      return true;
    }
  }
  Snap("cards-not-swiped");
  return false;
}

bool WholeGame::OpenCard(WindowPoint card, const WindowBoard& board) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    game_->Tap(card);
    if (game_->WaitFor([&](const Frame& frame) { return board.Read(frame).has_value(); }, 4)) return true;
  }
  Snap("card-not-opened");
  ADD_FAILURE() << "the card of " << board.level->id << " does not open";
  return false;
}

std::optional<std::vector<int>> WholeGame::ReadStillBoard(const WindowBoard& board) {
  std::optional<std::vector<int>> shown;
  Frame before;
  // Needs at least two frames: the first has no earlier reading to match. An unreadable frame
  // clears the reading, and the comparison starts over.
  auto standsStill = [&](const Frame& frame) {
    const std::optional<std::vector<int>> read = board.Read(frame);
    const bool still = read && read == shown && board.Still(frame, before);
    shown = read;
    before = frame;
    return still;
  };
  if (!game_->WaitFor(standsStill)) {
    Snap("board-unread");
    ADD_FAILURE() << "the board of " << board.level->id << " could not be read from the window";
    return std::nullopt;
  }
  return shown;
}

bool WholeGame::WaitForClock(const WindowBoard& board) {
  const auto digit = [&](const Frame& frame) {
    return frame.Crop(static_cast<int>(board.clockTenths.x), static_cast<int>(board.clockTenths.y), 6);
  };
  const Frame first = digit(game_->Shot());
  // Any differing pixel in the digit is enough, as a clock that stands still leaves the crop
  // identical.
  return game_->WaitFor([&](const Frame& frame) { return Likeness(digit(frame), first) < 1; }, 3);
}

bool WholeGame::SwapDots(const WindowBoard& board, int first, int second, const std::vector<int>& swapped) {
  bool on = false;
  for (int attempt = 0; attempt < 3 && !on; ++attempt) {
    game_->Tap(board.swapButton);
    on = game_->WaitFor([&](const Frame& frame) { return board.SwapModeOn(frame); }, 1);
  }
  game_->Tap(board.LevelCell(first));
  game_->Tap(board.LevelCell(second));
  if (!on || !game_->WaitFor([&](const Frame& frame) { return board.Read(frame) == swapped; }, 5)) {
    Snap("swap-not-seen");
    ADD_FAILURE() << "the window does not show the swapped dots" << (on ? "" : " (swap mode never came on)");
    return false;
  }
  return true;
}

// Tries each pair once and takes the first that works, not the one with the shortest solution.
// Dots of equal colour are passed over because swapping them changes nothing.
std::optional<std::vector<int>> WholeGame::SwapWithAJoker(const WindowBoard& board, const std::vector<int>& shown) {
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      if (shown[i] == shown[j] || !board.Touchable(static_cast<int>(i)) || !board.Touchable(static_cast<int>(j))) continue;
      std::vector<int> swapped = shown;
      std::swap(swapped[i], swapped[j]);
      if (!testing_support::SolvingSlides(*board.level, swapped, kSearchedSlides)) continue;
      // After a failed swap the state of the window is uncertain, so no other pair is tried;
      // SwapDots has already recorded the failure.
      if (!SwapDots(board, static_cast<int>(i), static_cast<int>(j), swapped)) return std::nullopt;
      return swapped;
    }
  ADD_FAILURE() << "no swap leaves the board solvable";
  return std::nullopt;
}

// Returns -1 on failure, otherwise the moves with a swap counted as one: a swap and three slides
// give 4.
int WholeGame::SolveShownBoard(const WindowBoard& board, bool withAJoker) {
  std::optional<std::vector<int>> shown = ReadStillBoard(board);
  if (!shown) return -1;
  auto slides = testing_support::SolvingSlides(*board.level, *shown, kSearchedSlides);
  int moves = 0;
  if (withAJoker || !slides) {
    shown = SwapWithAJoker(board, *shown);
    if (!shown) return -1;
    ++moves;
    // SwapWithAJoker accepted this board with the same limit, so the search finds slides again and
    // the loop below can rely on them.
    slides = testing_support::SolvingSlides(*board.level, *shown, kSearchedSlides);
  }
  for (const testing_support::Slide& slide : *slides) {
    const WindowDrag drag = board.DragFor(slide);
    const std::vector<int> before = *shown;
    const std::vector<int> expected = lumevard::SlideBoard(board.grid(), before, slide.cell, slide.direction, slide.step);
    const bool last = &slide == &slides->back();
    // A drag while the board still settles is not taken, as for a player: it is made again.
    bool taken = false;
    for (int attempt = 0; attempt < 3 && !taken; ++attempt) {
      game_->Drag(drag.from, drag.to);
      // An unreadable board also differs from `before`, so dots caught in motion count as a slide
      // taken.
      game_->WaitFor([&](const Frame& frame) { return board.Read(frame) != before; }, 1.5);
      taken = board.Read(game_->lastFrame()) != before;
    }
    if (!taken) {
      Snap("slide-not-taken");
      ADD_FAILURE() << "the board does not take a slide";
      return -1;
    }
    ++moves;
    if (last) break;  // it solves the board and the closing drawing begins
    // Waiting for rest here also readies the board for the next drag.
    shown = ReadStillBoard(board);
    if (shown != expected) {
      Snap("slide-not-seen");
      ADD_FAILURE() << "the window does not show the board the slide makes";
      return -1;
    }
  }
  return moves;
}

}  // namespace window_testing
