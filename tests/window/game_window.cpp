/*
 * Starts the game as a child process, finds its X window and plays it by running xdotool, while
 * frames come from the display. Start must succeed before any input or shot, since it sets the
 * window id in two forms: text for the xdotool arguments and a number for the display. Each
 * gesture is one xdotool run, waited for to its end, so its pauses have passed when the method
 * returns.
 */
#include "window/game_window.h"

#include <cmath>
#include <cstdio>
#include <thread>

namespace window_testing {
namespace {

std::string Number(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

void Pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

bool GameWindow::Start(const std::filesystem::path& data, const std::string& cloudUrl, int width, int height) {
  char size[32];
  std::snprintf(size, sizeof size, "%dx%d", width, height);
  game_ = ChildProcess({binary_.string(), "--size", size, "--data-dir", data.string(), "--cloud", cloudUrl, "--screenshot", (logFolder_/"canvas.png").string()},
                       display_.environment(), logFolder_ / "game.log");
  // An id left from an earlier start would end the search before it began.
  window_ = 0;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Three things end the search: a window found, twenty seconds gone, or the game having exited,
  // which saves waiting out the time after a crash.
  while (window_ == 0 && std::chrono::steady_clock::now() < giveUp && game_.running()) {
    const Finished found =
        RunToEnd({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(game_.pid())}, display_.environment());
    if (found.ok && !found.output.empty()) {
      // The search may print several ids, one to a line; the first is taken.
      window_id_ = found.output.substr(0, found.output.find('\n'));
      window_ = std::stoul(window_id_);
    } else {
      Pause(0.05);
    }
  }
  // Keys go to the window with the focus; there is no window manager to give it.
  return window_ != 0 && Xdo({"windowfocus", "--sync", window_id_});
}

int GameWindow::Stop(int signal) {
  window_ = 0;
  return game_.Stop(signal);
}

bool GameWindow::Xdo(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  return RunToEnd(args, display_.environment()).ok;
}

void GameWindow::Tap(WindowPoint at) {
  // The pauses leave the game time to see the pointer arrive, the button go down and the button
  // come up as separate events.
  Xdo({"mousemove", "--window", window_id_, Number(at.x), Number(at.y), "sleep", "0.03", "mousedown", "1", "sleep",
       "0.06", "mouseup", "1", "sleep", "0.03"});
}

void GameWindow::Drag(WindowPoint from, WindowPoint to) {
  std::vector<std::string> args{"mousemove", "--window", window_id_, Number(from.x), Number(from.y),
                                "sleep",     "0.03",     "mousedown", "1",           "sleep",        "0.03"};
  const float dx = to.x - from.x, dy = to.y - from.y;
  // At least 1, so that a drag with equal ends does not divide by zero.
  const float length = std::max(1.f, std::sqrt(dx * dx + dy * dy));
  // Only adds to the argument list; nothing moves until the single Xdo call at the end.
  auto moveTo = [&](float x, float y) {
    for (const std::string& a : {std::string("mousemove"), std::string("--window"), window_id_, Number(x), Number(y),
                                 std::string("sleep"), std::string("0.02")})
      args.push_back(a);
  };
  // A pixel or two at first, then the way in twelve even steps.
  for (int i = 1; i <= 4; ++i) moveTo(from.x + dx / length * static_cast<float>(i), from.y + dy / length * static_cast<float>(i));
  // For a drag 120 pixels to the right the pointer first goes to 1, 2, 3 and 4 pixels from the
  // start, then to 10, 20 and so on up to 120, so the last move lands on the end point.
  constexpr int kSteps = 12;
  for (int i = 1; i <= kSteps; ++i)
    moveTo(from.x + dx * static_cast<float>(i) / kSteps, from.y + dy * static_cast<float>(i) / kSteps);
  for (const char* a : {"sleep", "0.05", "mouseup", "1", "sleep", "0.03"}) args.emplace_back(a);
  Xdo(args);
}

void GameWindow::PressKey(const std::string& keyName) { Xdo({"key", "--clearmodifiers", keyName}); }

void GameWindow::Type(const std::string& text) { Xdo({"type", "--delay", "25", text}); }

void GameWindow::Resize(int width, int height) {
  // A window must lie wholly on the screen to be read back: it grows from the corner.
  Xdo({"windowmove", "--sync", window_id_, "0", "0", "windowsize", "--sync", window_id_, std::to_string(width),
       std::to_string(height)});
}

bool GameWindow::WaitFor(const std::function<bool(const Frame&)>& done, double seconds) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    // The clock is read after the frame, so the condition is tried at least once even with no time
    // given. An empty shot is not passed to it, but is still kept as the last frame.
    last_ = Shot();
    if (!last_.empty() && done(last_)) return true;
    if (std::chrono::steady_clock::now() > giveUp) return false;
    Pause(0.04);
  }
}

}  // namespace window_testing
