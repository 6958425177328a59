#pragma once
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "editors/authoring/editor_manager.h"
#include "editors/authoring/ui/author_options.h"
#include "editors/authoring/ui/author_window.h"
#include "editors/authoring/ui/imgui_sdl_frame.h"

namespace lumevard {

// lumevard-author as a program: its SDL window and renderer, the interface and the level list
// it edits.
class AuthorApp {
 public:
  explicit AuthorApp(const AuthorOptions& options);
  ~AuthorApp();
  AuthorApp(const AuthorApp&) = delete;
  AuthorApp& operator=(const AuthorApp&) = delete;

  // Empty when the window is up.
  const std::string& error() const { return error_; }

  // Handles the waiting events and draws one frame of the given length; false once the window
  // was closed.
  bool RunFrame(float seconds);
  // Frames until the window closes or the options' frame count is reached; the exit code.
  int Run();
  bool SaveScreenshot(const std::filesystem::path& file);

  EditorManager& editor() { return editor_; }
  const AuthorWindow& window() const { return *window_; }

 private:
  AuthorOptions options_;
  EditorManager editor_;
  std::string error_;
  SDL_Window* sdlWindow_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<ImGuiSdlFrame> frame_;
  std::unique_ptr<AuthorWindow> window_;
  bool quit_ = false;
};

}  // namespace lumevard
