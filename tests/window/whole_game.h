#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "window/child_process.h"
#include "window/game_window.h"
#include "window/layout_oracle.h"
#include "window/stores.h"
#include "window/x_display.h"

namespace window_testing {

// The whole game as shipped: a standalone cloud service, the game in a real window on a display of
// the test's own, played through X input as two players on two data folders. Every frame the
// test looks at is kept in the build folder; a passed run removes them, a failed one leaves them
// for whoever looks into it.
class WholeGame : public ::testing::Test {
 protected:
  static constexpr int kWidth = 450, kHeight = 800;
  static constexpr int kAda = 0, kBo = 1;

  void SetUp() override;
  void TearDown() override;

  // The service on its port and folder; false when it does not take connections.
  bool StartCloud();
  void StopCloud() { cloud_.Stop(); }
  std::string cloudUrl() const { return "http://127.0.0.1:" + std::to_string(cloudPort_); }
  nlohmann::json Cloud(const std::string& path) const { return CloudNode(LUMEVARD_CLOUD_BINARY, out_ / "cloud", path); }
  bool PutInCloud(const std::string& path, const nlohmann::json& value) const {
    return PutCloudNode(LUMEVARD_CLOUD_BINARY, out_ / "cloud", path, value, out_ / "put.json");
  }

  // A player's game in the window, started on the player's folder.
  std::filesystem::path DataOf(int player) const { return out_ / (player == 0 ? "ada" : "bo"); }
  bool StartGame(int player);
  LocalRecord Record(int player) const;

  // Where the oracle finds things on the screens a player passes through, and how they look.
  struct Screens {
    Frame home, settings, level, dialog;
    WindowPoint settingsButton, challenge, settingsBack, google, linear, diagonal, card, levelBack, skip, boardBack;
    WindowPoint email, password, name, create, signIn, leaderboard, toggle, leaderboardClose;
  };
  Screens LearnScreens();
  // The rows of names a leaderboard shows under its toggle: one line of dark text each.
  static int LeaderboardRows(const Frame& frame, WindowPoint toggle);

  // The steps kept in files of their own.
  void WeeklyChallenge();
  void ThemeChanged();

  // The window's frame as it is, kept under the name.
  void Snap(const std::string& name);
  // Frames until the window looks like the frame (most pixels alike) and, when one is given, has
  // made most of the change from the frame `before` to it (a screen that changes little, as a
  // page's text); the frame is kept under the name.
  bool WaitUntilLike(const Frame& frame, const std::string& name, double likeness = 0.97, double seconds = 15,
                     const Frame* before = nullptr);

  // Taps the point until the window looks like the frame, as a player taps again when the screen
  // was still changing.
  bool TapUntilLike(WindowPoint at, const Frame& frame, const std::string& name, double likeness = 0.9);
  bool TapUntil(WindowPoint at, const std::function<bool(const Frame&)>& done, const std::string& name);
  // Taps a radio button or a toggle until the window shows it changed.
  bool TapUntilChanged(WindowPoint at, const std::string& name);

  // The board the window shows (read once it stands still) solved by the fewest slides the search
  // finds, each slide made as a drag and seen through on the screen, after a joker's swap when
  // asked or when slides alone cannot solve it (challenge play's starts); the moves made.
  int SolveShownBoard(const WindowBoard& board, bool withAJoker = false);
  // Taps the level screen's centred card until the game screen shows the board, as a player taps
  // again when the screen was still changing.
  bool OpenCard(WindowPoint card, const WindowBoard& board);
  // The board read once it stands still; none when it never does.
  std::optional<std::vector<int>> ReadStillBoard(const WindowBoard& board);
  // Frames until the board's clock runs (its last digit changes).
  bool WaitForClock(const WindowBoard& board);
  // Two dots swapped: swap mode turned on (tapped again when a tap came too early), the two dots
  // tapped; whether the window then shows the board the swap makes.
  bool SwapDots(const WindowBoard& board, int first, int second, const std::vector<int>& swapped);
  // A swap of two dots of different colours after which a few slides solve the board, made by the
  // swap button and two taps; the board it leaves.
  std::optional<std::vector<int>> SwapWithAJoker(const WindowBoard& board, const std::vector<int>& shown);

  // A carousel's cards dragged sideways by `dx` pixels from the centred one, again when the
  // screen still changed and took no finger; whether another card came.
  bool SwipeCards(WindowPoint card, float dx);

  // Ada draws a puzzle in the editor and publishes it; Bo is served it on Explore, plays, likes
  // and stars it; Ada sees its plays and likes on My Levels (whole_game_published.cpp).
  void PublishedPuzzle();

  std::filesystem::path out_;
  VirtualDisplay display_;
  std::unique_ptr<LayoutOracle> oracle_;
  std::unique_ptr<GameWindow> game_;
  int cloudPort_ = 0;

 private:
  ChildProcess cloud_;
  int snaps_ = 0;
};

}  // namespace window_testing
