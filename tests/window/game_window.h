#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "window/child_process.h"
#include "window/frame.h"
#include "window/x_display.h"

namespace window_testing {

// A point of the window in pixels, x to the right and y downwards.
struct WindowPoint {
  float x = 0, y = 0;
};

// The game as a player starts it, in a window on the test's display, played through X input
// events only: the pointer, its button, keys and typed text.
class GameWindow {
 public:
  GameWindow(VirtualDisplay& display, std::filesystem::path binary, std::filesystem::path logFolder)
      : display_(display), binary_(std::move(binary)), logFolder_(std::move(logFolder)) {}

  // Starts the game on the data folder and waits for its window; false when none came.
  bool Start(const std::filesystem::path& data, const std::string& cloudUrl, int width, int height);
  // Ends the game by the signal (SIGTERM lets it save and quit, SIGKILL does not); its status.
  int Stop(int signal = 15);
  bool running() { return game_.running(); }

  Frame Shot() const { return display_.Grab(window_); }
  std::pair<int, int> size() const { return display_.SizeOf(window_); }

  void Tap(WindowPoint at);
  // The button down at `from`, carried to `to` in small steps a few frames apart, let go there;
  // it first stays near `from` for a few frames, as a finger does before the board reads its way.
  void Drag(WindowPoint from, WindowPoint to);
  void PressKey(const std::string& keyName);  // an X key name: "Escape", "BackSpace"
  void Type(const std::string& text);
  // Resizes the window as a window manager would.
  void Resize(int width, int height);

  // Asks `done` of the window's frames until it holds or `seconds` pass; the last frame is kept.
  bool WaitFor(const std::function<bool(const Frame&)>& done, double seconds = 10);
  const Frame& lastFrame() const { return last_; }

 private:
  bool Xdo(std::vector<std::string> args);

  VirtualDisplay& display_;
  std::filesystem::path binary_;
  std::filesystem::path logFolder_;
  ChildProcess game_;
  std::string window_id_;
  unsigned long window_ = 0;
  Frame last_;
};

}  // namespace window_testing
