#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "board/board_grid.h"
#include "board/custom_game_data.h"
#include "board/game_data.h"
#include "board/weekly_game_data.h"
#include "e2e/player.h"
#include "window/frame.h"
#include "window/game_window.h"

namespace window_testing {

// Where a slide's finger goes in the window: from the dot, along its line, and let go.
struct WindowDrag {
  WindowPoint from, to;
};

// A board as the window shows it: where each cell of the grid lies and how each colour code
// looks there, so that a frame can be read back into the codes of the level's cells.
struct WindowBoard {
  std::shared_ptr<lumevard::GameData> level;
  int gridColumns = 0;
  WindowPoint swapButton;
  Frame swapOff, swapOn;  // the swap button as it looks, and with swap mode on
  WindowPoint clockTenths;  // the clock's last digit
  std::vector<WindowPoint> cells;  // every grid cell, row-major, the hidden border too
  std::map<int, Rgb> looks;        // colour code → the pixel at a dot's centre

  lumevard::BoardGrid grid() const { return {level->row, level->column, level->orientation == 1}; }
  // The codes of the level's cells, row-major, as the frame shows them; none while a dot is
  // between cells or a colour is unknown (the board still moving).
  std::optional<std::vector<int>> Read(const Frame& frame) const;
  // Whether the board's part of the two frames is the same to the pixel: it stands still.
  bool Still(const Frame& a, const Frame& b) const;
  // The board in a window `factor` times as large each way (the same shape of window).
  WindowBoard Scaled(float factor) const;
  // Whether the frame shows swap mode on.
  bool SwapModeOn(const Frame& frame) const;
  // Whether the level's cell of that index is on the board for the finger (not held aside).
  bool Touchable(int index) const;
  // Where the level's cell of that index (row-major, as Read gives them) lies.
  WindowPoint LevelCell(int index) const {
    return cells[static_cast<std::size_t>((index / level->column + 1) * gridColumns + index % level->column + 1)];
  }
  // The finger's way for one slide of the search's.
  WindowDrag DragFor(const testing_support::Slide& slide) const;
};

// The game headless beside the window at the window's size, built by the same builders: it tells
// where things are on the screen and how screens look, since the test reads nothing from the
// game in the window but its pixels. It plays as a guest on a folder of its own.
class LayoutOracle {
 public:
  LayoutOracle(const std::filesystem::path& data, int width, int height);

  lumevard::e2e_testing::Player player;

  WindowPoint At(engine::Vector2 world) const;
  WindowPoint At(const engine::Object& object) const { return At(object.transform().position().xy()); }
  // The named object of the screen, with the oracle on that screen; an object of a popup lies
  // where the popup will show it.
  WindowPoint Named(lumevard::ScreenType screen, const char* name);
  void Show(lumevard::ScreenType screen);
  Frame Shot();

  // A level of the shipped list (by its index over both packs) or any level's data, laid out.
  WindowBoard Board(int levelIndex);
  WindowBoard Board(std::shared_ptr<lumevard::GameData> level);
  // The week's puzzle as its card opens it on the board.
  WindowBoard WeeklyBoard(std::shared_ptr<lumevard::WeeklyGameData> week);
  // The weekly screen as it shows the week once the cloud has told it, at `now` on the cloud's
  // clock, with the player's best time of the week (seconds) when there is one.
  void ShowWeek(std::shared_ptr<lumevard::WeeklyGameData> week, std::int64_t now, std::optional<float> best = std::nullopt);
  // The week's board as the weekly screen opens it, filled with the rows the cloud answers the
  // player of that account id; it is closed again after.
  Frame FilledWeeklyBoard(const std::vector<lumevard::UserManager::TimeLeaderboardElement>& rows, const std::string& uid);
  // The frames from now on drawn at that size, as in a window resized to it.
  void Resize(int width, int height);

  // The tutorial of the pack as the oracle goes through it: each gesture in the window's pixels,
  // with the frame its page shows just before it and the frame of the page before.
  struct TutorialStep {
    WindowDrag gesture;
    bool tap = false;
    Frame page, before;
  };
  std::vector<TutorialStep> Tutorial(int pack);

  // The board the game screen shows, laid out once its entry has passed.
  WindowBoard ShownBoard();
  // Frames until the screens take touches again with no change of screen running.
  void Settle();
  // My Levels holding the create card and the puzzles, centred on the newest.
  void ShowMyLevels(std::vector<std::shared_ptr<lumevard::CustomGameData>> puzzles);
  // Explore serving the puzzle, the player's likes and favourites known.
  void ShowExplore(const lumevard::CustomGameData& puzzle);
};

}  // namespace window_testing
