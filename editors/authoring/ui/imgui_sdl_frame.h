#pragma once
#include <SDL.h>

#include <array>
#include <set>

struct ImGuiContext;

namespace lumevard {

// Dear ImGui on an SDL renderer: owns the interface context and its font texture, hands SDL's
// events to it and draws its frame with the renderer's own geometry calls. Input is taken from
// the events alone, so events pushed by a test drive it the same as a real mouse.
class ImGuiSdlFrame {
 public:
  explicit ImGuiSdlFrame(SDL_Renderer* renderer);
  ~ImGuiSdlFrame();
  ImGuiSdlFrame(const ImGuiSdlFrame&) = delete;
  ImGuiSdlFrame& operator=(const ImGuiSdlFrame&) = delete;

  void ProcessEvent(const SDL_Event& event);
  // Starts a frame of the given size and length; the keys pressed since the last frame are
  // known until the next one starts.
  void NewFrame(int width, int height, float seconds);
  void Render();

  bool KeyPressed(SDL_Scancode key) const { return pressedKeys_.count(key) > 0; }

 private:
  SDL_Renderer* renderer_;
  ImGuiContext* context_;
  SDL_Texture* fontTexture_ = nullptr;
  // A button pressed and released between two frames still counts as held in the first.
  std::array<bool, 3> pressedSinceFrame_{};
  std::array<bool, 3> held_{};
  std::set<SDL_Scancode> pressingKeys_;
  std::set<SDL_Scancode> pressedKeys_;
};

}  // namespace lumevard
