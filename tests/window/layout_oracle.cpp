/*
 * Runs the game headless to learn where things lie and how they look, and reads the window's
 * frames against that. LayoutOracle brings its player to a screen, steps frames until the screen
 * has settled, and measures. WindowBoard carries the measurements of one board and works on frames
 * without asking the oracle again. The oracle's methods share one player, one board and the
 * UserManager instance, so what one call sets is still there for the next; this is why the board
 * methods set the mode flags before generating a level. Measured points hold for the canvas size
 * they were taken at.
 */
#include "window/layout_oracle.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "board/slide_model.h"
#include "engine/headless_backend.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "presentation/custom_input_manager.h"
#include "profile/user_manager.h"
#include "screens/level_manager.h"

namespace window_testing {

using lumevard::CircleElement;
using lumevard::GridCell;
using lumevard::ScreenType;

namespace {

// No cloud answers the oracle: it plays as a guest.
constexpr const char* kNoCloud = "http://127.0.0.1:9";
// How far a dot's centre may look from its colour and still be read as it.
constexpr int kColourTolerance = 24;

}  // namespace

std::optional<std::vector<int>> WindowBoard::Read(const Frame& frame) const {
  std::vector<int> codes, seen, target;
  for (int i = 0; i < level->row * level->column; ++i) {
    // A cell held aside is not shown and keeps its code; the shape does not ask for it.
    if (!Touchable(i)) {
      codes.push_back(level->shapeData[static_cast<std::size_t>(i)]);
      continue;
    }
    const WindowPoint at = LevelCell(i);
    // Five pixels about the centre must agree, so that a dot passing by is not read.
    std::optional<int> code;
    for (const auto& [dx, dy] : {std::pair{0, 0}, {-3, 0}, {3, 0}, {0, -3}, {0, 3}}) {
      const Rgb pixel = frame.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
      // Starting one past the tolerance accepts a distance of 24 and refuses 25. Of two equally
      // near colours the lower code wins, as the map is walked in order and only a smaller
      // distance replaces the best.
      int best = -1, bestDistance = kColourTolerance + 1;
      for (const auto& [candidate, look] : looks)
        if (const int d = pixel.DistanceTo(look); d < bestDistance) best = candidate, bestDistance = d;
      // One doubtful point gives up the whole frame rather than one cell, so a caller gets either
      // a full board or nothing.
      if (best < 0 || (code && *code != best)) return std::nullopt;
      code = best;
    }
    codes.push_back(*code);
    seen.push_back(*code);
    target.push_back(level->shapeData[static_cast<std::size_t>(i)]);
  }
  // A board of this level holds the colours of its target, each as often.
  std::sort(seen.begin(), seen.end());
  // Sorting compares how often each colour occurs, not where: seen 2, 1, 1 and target 1, 2, 1 both
  // become 1, 1, 2 and pass, while 2, 2, 1 is refused. Cells held aside are in neither list.
  std::sort(target.begin(), target.end());
  if (seen != target) return std::nullopt;
  return codes;
}

namespace {
// Shared by the reference crops and the crop of the frame asked about: Likeness gives 0 for
// different sizes, so they must be cut alike.
constexpr int kButtonHalf = 12;
}  // namespace

bool WindowBoard::SwapModeOn(const Frame& frame) const {
  const Frame button = frame.Crop(static_cast<int>(swapButton.x), static_cast<int>(swapButton.y), kButtonHalf);
  // A tie reads as off.
  return Likeness(button, swapOn) > Likeness(button, swapOff);
}

WindowBoard WindowBoard::Scaled(float factor) const {
  // Only the positions are multiplied; the level, the dot colours and both button crops stay as
  // copied.
  WindowBoard scaled = *this;
  for (WindowPoint& cell : scaled.cells) cell = {cell.x * factor, cell.y * factor};
  scaled.swapButton = {swapButton.x * factor, swapButton.y * factor};
  scaled.clockTenths = {clockTenths.x * factor, clockTenths.y * factor};
  return scaled;
}

bool WindowBoard::Touchable(int index) const {
  return !lumevard::IsHeldAside(level->row, level->column, level->orientation == 1, index);
}

bool WindowBoard::Still(const Frame& a, const Frame& b) const {
  if (a.width != b.width || a.height != b.height || a.empty() || cells.size() < 2) return false;
  // The field between the first and the last level cell, and half a cell around.
  const WindowPoint first = LevelCell(0), last = LevelCell(level->row * level->column - 1);
  // Half the distance between the first two cells and 2 pixels more: cells 60 pixels apart give
  // 32. The field is then cut to the frame, which keeps the pixel index in range.
  const float margin = std::abs(LevelCell(1).x - first.x) / 2 + 2;
  const int x0 = std::max(0, static_cast<int>(std::min(first.x, last.x) - margin));
  const int x1 = std::min(a.width, static_cast<int>(std::max(first.x, last.x) + margin));
  const int y0 = std::max(0, static_cast<int>(std::min(first.y, last.y) - margin));
  const int y1 = std::min(a.height, static_cast<int>(std::max(first.y, last.y) + margin));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x);
      if (a.pixels[i] != b.pixels[i]) return false;
    }
  return true;
}

WindowDrag WindowBoard::DragFor(const testing_support::Slide& slide) const {
  const std::vector<GridCell> line = lumevard::PickLine(grid(), slide.cell, slide.direction);
  // The first and the last entry of the line are not places a dot can be taken from, so a line of
  // 8 entries has 6 places.
  const int places = static_cast<int>(line.size()) - 2;
  // A line wraps round, so a long way forward is a short way back: with 6 places a step of 5
  // becomes -1, while 3 stays 3. The finger then travels at most half the line.
  const int step = slide.step > places / 2 ? slide.step - places : slide.step;
  auto point = [&](GridCell cell) { return cells[static_cast<std::size_t>(cell.row * gridColumns + cell.column)]; };
  // The distance between two neighbours of the line serves for every step, in a straight or a
  // diagonal line alike; it relies on the cells being evenly spaced.
  const WindowPoint a = point(line[1]), b = point(line[2]);
  const WindowPoint way{(b.x - a.x) * static_cast<float>(step), (b.y - a.y) * static_cast<float>(step)};
  // Any dot of the line moves it; the finger takes the one whose way ends nearest the middle of
  // the board, so that it stays on the board.
  const WindowPoint middle = LevelCell(level->row * level->column / 2);
  WindowDrag best;
  // Negative means no dot has been tried yet, so the first is taken whatever its distance; on a
  // tie the earlier dot stays.
  float bestDistance = -1;
  for (std::size_t i = 1; i + 1 < line.size(); ++i) {
    const WindowPoint from = point(line[i]);
    const WindowPoint to{from.x + way.x, from.y + way.y};
    const float distance = std::hypot(to.x - middle.x, to.y - middle.y);
    if (bestDistance < 0 || distance < bestDistance) best = {from, to}, bestDistance = distance;
  }
  return best;
}

LayoutOracle::LayoutOracle(const std::filesystem::path& data, int width, int height)
    : player(data, kNoCloud, width, height) {}

WindowPoint LayoutOracle::At(engine::Vector2 world) const {
  const engine::Vector2 pixel = player.run.driver.view().WorldToPixel(world);
  return {pixel.x, pixel.y};
}

// Switches the screen objects on and off directly, without the game's own change of screen. Types
// that have no object are passed over, and a few frames follow so that what is measured next is up
// to date.
void LayoutOracle::Show(ScreenType screen) {
  for (int i = 0; i < lumevard::kScreenTypeCount; ++i)
    if (engine::Object* shown = player.sh->ScreenObject(static_cast<ScreenType>(i)))
      shown->SetActive(i == static_cast<int>(screen));
  player.run.driver.Step(3);
}

WindowPoint LayoutOracle::Named(ScreenType screen, const char* name) {
  Show(screen);
  engine::Object* found = lumevard::e2e_testing::Player::FindBelow(*player.sh->ScreenObject(screen), name);
  // A missing object fails the test but does not end it; the caller goes on with the point 0, 0.
  EXPECT_NE(found, nullptr) << "no " << name << " on the screen";
  return found ? At(*found) : WindowPoint{};
}

Frame LayoutOracle::Shot() {
  // The pixels are copied, so a frame taken earlier stays as it was when the canvas is drawn
  // again.
  const engine::Canvas& canvas = *player.run.driver.backend().canvas();
  return {canvas.width(), canvas.height(),
          std::vector<std::uint32_t>(canvas.data(), canvas.data() + static_cast<std::ptrdiff_t>(canvas.width()) * canvas.height())};
}

WindowBoard LayoutOracle::Board(int levelIndex) {
  Show(ScreenType::GAME);
  lumevard::MainGameManager& board = *player.board;
  // The board is shared by all the calls, so every special mode is switched off first; one left on
  // by an earlier call could decide which level is generated.
  board.SetIsWeeklyLevel(false);
  board.SetIsExploreLevel(false);
  board.SetIsStartLayoutScreen(false, nullptr);
  board.SetIsCustomShapePlayScreen(false, nullptr);
  board.SetIsFavoriteLevel(false, nullptr);
  EXPECT_TRUE(board.GenerateLevel(levelIndex, false, false));
  return ShownBoard();
}

WindowBoard LayoutOracle::Board(std::shared_ptr<lumevard::GameData> level) {
  Show(ScreenType::GAME);
  lumevard::MainGameManager& board = *player.board;
  board.SetIsWeeklyLevel(false);
  board.SetIsExploreLevel(false);
  // The level itself is handed over here, which is why the index given to GenerateLevel below is a
  // plain 0.
  board.SetIsCustomShapePlayScreen(true, std::move(level));
  EXPECT_TRUE(board.GenerateLevel(0, false, false));
  return ShownBoard();
}

WindowBoard LayoutOracle::WeeklyBoard(std::shared_ptr<lumevard::WeeklyGameData> week) {
  Show(ScreenType::GAME);
  // The week has to be in the profile before the level is generated, as GenerateLevel is given
  // only the index 0 and the weekly flag stands for the rest.
  lumevard::UserManager::Instance()->weeklyGameData = std::move(week);
  lumevard::MainGameManager& board = *player.board;
  board.SetIsCustomShapePlayScreen(false, nullptr);
  board.SetIsStartLayoutScreen(false, nullptr);
  board.SetIsExploreLevel(false);
  board.SetIsFavoriteLevel(false, nullptr);
  board.SetIsWeeklyLevel(true);
  EXPECT_TRUE(board.GenerateLevel(0, false, false));
  WindowBoard shown = ShownBoard();
  // Cleared only after the board has been measured, so that the weekly mode does not carry over.
  board.SetIsWeeklyLevel(false);
  return shown;
}

void LayoutOracle::ShowWeek(std::shared_ptr<lumevard::WeeklyGameData> week, std::int64_t now, std::optional<float> best) {
  Show(ScreenType::WEEKLY_LEVEL);
  // The oracle plays as a guest, whom the cloud tells no week: it is told what the window's
  // player was told.
  lumevard::UserManager& profile = *lumevard::UserManager::Instance();
  profile.svTime = now;
  profile.weeklyGameData = week;
  auto& records = profile.userData.weeklyLevelInfosDict;
  // An earlier call may have left a record for this week; without this a call with no best time
  // would still show the old one. The week must not be null.
  records.erase(week->levelId);
  if (best) {
    lumevard::UserData::LevelInfo record;
    record.levelId = week->levelId;
    record.timeInMilliseconds = *best;
    records[week->levelId] = record;
  }
  player.sh->levelMan->WeeklyShapeResponse(week, now);
  player.run.driver.Step(3);
}

Frame LayoutOracle::FilledWeeklyBoard(const std::vector<lumevard::UserManager::TimeLeaderboardElement>& rows,
                                     const std::string& uid) {
  lumevard::UserManager& profile = *lumevard::UserManager::Instance();
  lumevard::LevelManager& levels = *player.sh->levelMan;
  // Only a signed-in player's tap opens the board; the oracle's cloud, which is none, answers
  // nothing, and the window's player's answer is given in its place.
  const lumevard::UserType type = std::exchange(profile.userData.userType, lumevard::UserType::GOOGLE_PLUS);
  // Emptied so that the wait below can tell a new answer from one left by an earlier call.
  levels.weeklyTimeLeaderboardList.reset();
  player.TapNamed(player.sh->ScreenObject(ScreenType::WEEKLY_LEVEL), "Weekly Leaderboard Button", 1);
  // The account type is borrowed for the tap alone; from here on the oracle is a guest again.
  profile.userData.userType = type;
  // The answer comes in real time, not in frames, hence the sleep: 600 rounds of 2 milliseconds
  // give it at least 1.2 seconds.
  for (int frame = 0; frame < 600 && !levels.weeklyTimeLeaderboardList; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    player.run.driver.Step();
  }
  EXPECT_TRUE(levels.weeklyTimeLeaderboardList) << "the oracle's board was never answered";
  // Given only after the oracle's own answer is in, which could otherwise arrive later and replace
  // these rows.
  levels.WeeklyTimeLeaderboardResponse(rows, uid);
  player.run.driver.Step(120);  // the fade in, and the rows shown a moment after
  const Frame filled = Shot();
  // The frame is already taken; closing leaves the weekly screen free for the next call.
  levels.WeeklyLeaderboardPopupCloseClicked();
  player.run.driver.Step(60);
  return filled;
}

// Points and boards measured earlier still belong to the old size: measure again or use
// WindowBoard::Scaled.
void LayoutOracle::Resize(int width, int height) {
  player.run.driver.backend().Resize(width, height);
  player.run.driver.Step(30);
}

WindowBoard LayoutOracle::ShownBoard() {
  player.run.driver.Step(150);  // the board's entry
  lumevard::MainGameManager& board = *player.board;
  // Filled in the order of the fields: the first pair of empty braces is swapOff and swapOn, the
  // last pair cells and looks.
  WindowBoard shown{board.currentGameData, board.column, At(board.swapButtonSR->object()), {}, {},
                    At(board.timerTextsArray.front()->object()), {}, {}};
  // Taken before the button's sprite is exchanged; the dots' colours further down are read from
  // this same frame.
  const Frame frame = Shot();
  const int bx = static_cast<int>(shown.swapButton.x), by = static_cast<int>(shown.swapButton.y);
  shown.swapOff = frame.Crop(bx, by, kButtonHalf);
  const engine::SpritePtr idle = board.swapButtonSR->sprite;
  // Only the picture is exchanged, so the board does not enter swap mode. One frame draws it, and
  // the old sprite is put back and drawn again before anything else is measured.
  board.swapButtonSR->sprite = board.swapButtonSprites.at(1);
  player.run.driver.Step();
  shown.swapOn = Shot().Crop(bx, by, kButtonHalf);
  board.swapButtonSR->sprite = idle;
  player.run.driver.Step();
  for (int r = 0; r < board.row; ++r)
    for (int c = 0; c < board.column; ++c) {
      const CircleElement& dot = *player.Dot({r, c});
      shown.cells.push_back(At(dot.transform().position().xy()));
      // The grid has a border of one cell around the level, so the level's index leaves it out.
      // With 8 by 8 grid cells and a level of 6 by 6, grid cell 2, 3 is level index 1 * 6 + 2 = 8,
      // and LevelCell(8) leads back to row 2, column 3.
      const bool inside = r >= 1 && r < board.row - 1 && c >= 1 && c < board.column - 1 &&
                          !lumevard::IsHeldAside(board.row - 2, board.column - 2, board.isDiagonal, (r - 1) * (board.column - 2) + c - 1);
      // Border cells, cells held aside and inactive dots show no colour to learn from. Of several
      // dots with one code the first gives the colour, since emplace keeps what is there.
      if (inside && dot.object().activeSelf())
        shown.looks.emplace(dot.colorCode, frame.At(static_cast<int>(shown.cells.back().x),
                                                    static_cast<int>(shown.cells.back().y)));
    }
  return shown;
}

void LayoutOracle::Settle() {
  // One frame before the first check lets a change of screen that was just asked for begin. The
  // wait ends after 600 frames even if input is still blocked, and reports nothing then.
  player.run.driver.Step();
  for (int i = 0; i < 600 && (!lumevard::CustomInputManager::Instance()->allowInput || player.sh->IsTransitionRunning()); ++i)
    player.run.driver.Step();
  player.run.driver.Step(60);
}

void LayoutOracle::ShowMyLevels(std::vector<std::shared_ptr<lumevard::CustomGameData>> puzzles) {
  Show(ScreenType::MY_LEVELS);
  // The placeholder goes in front of the puzzles; the list came by value, so the caller's own is
  // not changed.
  puzzles.insert(puzzles.begin(), lumevard::UserManager::CreatePlaceholder());
  lumevard::UserManager::Instance()->SetCustomGameDataList(std::move(puzzles));
  player.sh->levelMan->UpdateMyLevelsScrollContent();
  player.run.driver.Step(90);
}

void LayoutOracle::ShowExplore(const lumevard::CustomGameData& puzzle) {
  Show(ScreenType::EXPLORE);
  // A copy of the puzzle, and one object for both the global selection and the response, so that
  // the two agree.
  auto served = std::make_shared<lumevard::CustomGameData>(puzzle);
  lumevard::UserManager::Instance()->selectedGameDataGlobal = served;
  player.sh->levelMan->exploreListsKnown = true;  // the player's likes and favourites read
  player.sh->levelMan->ExploreShapeResponse(served, false);
  player.run.driver.Step(30);
}

std::vector<LayoutOracle::TutorialStep> LayoutOracle::Tutorial(int pack) {
  Show(ScreenType::HOME);
  player.OpenPack(pack);
  std::vector<TutorialStep> steps;
  EXPECT_TRUE(player.board->isTutorial);
  player.run.driver.Step(60);
  Frame before = Shot();  // the introduction, which passes by itself
  EXPECT_TRUE(player.FollowTheTutorialsHands([&](engine::Vector2 from, engine::Vector2 to) {
    // Equal ends mark a tap. The step gets the current frame and the one kept from the step
    // before; for the first step that is the introduction.
    steps.push_back({{At(from), At(to)}, from.x == to.x && from.y == to.y, Shot(), before});
    // This page is what the next step has to be told apart from.
    before = steps.back().page;
  }));
  return steps;
}

}  // namespace window_testing
