/*
 * Opens an SDL window, turns its events into engine input and copies the canvas to the window's
 * surface. Create must succeed first. PollEvents then brings Screen up to date with the surface,
 * and both the pointer mapping and the canvas size in Draw rely on it. Events that spoil the
 * window's contents set showWhole, which makes the next Draw send the full frame instead of just
 * the changed rows.
 */
#include "engine/sdl/sdl_window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/application.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/screen.h"

namespace engine {

// Both sides shrink by the tighter ratio. A wanted 1000x2000 on a 2000x1000 desktop gives min(1.8,
// 0.45), so the window becomes 450x900. Sizes of zero or less come back as they are, which also
// avoids dividing by zero.
WindowSize FitWindowToDesktop(WindowSize wanted, WindowSize desktop) {
  if (wanted.width <= 0 || wanted.height <= 0 || desktop.width <= 0 || desktop.height <= 0) return wanted;
  const double room = std::min(desktop.width * 0.9 / wanted.width, desktop.height * 0.9 / wanted.height);
  if (room >= 1) return wanted;
  // A very long, thin shape could round down to 0, so each side keeps at least one pixel.
  return {std::max(1, static_cast<int>(wanted.width * room)), std::max(1, static_cast<int>(wanted.height * room))};
}

struct SdlWindowBackend::Impl {
  SDL_Window* window = nullptr;
  // This and textInputOn hold the state last given to SDL, so that SDL is called only when the
  // wish changes.
  bool screenSaverOff = false;
  bool textInputOn = false;
  bool showWhole = true;  // the window lost what it showed (shown, uncovered, resized)
  // The rectangles sent by the current Draw; kept as a member so its memory is reused from frame
  // to frame.
  std::vector<SDL_Rect> shown;
};

SdlWindowBackend::SdlWindowBackend() : impl_(std::make_unique<Impl>()), canvas_(1, 1) {}

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Create(const std::string& title, WindowSize size, bool fitToDesktop) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  // From here on an early return leaves the clean-up to the destructor, which copes with a window
  // that was never made.
  std::unique_ptr<SdlWindowBackend> backend(new SdlWindowBackend());
  Impl& impl = *backend->impl_;
  if (fitToDesktop) {
    SDL_Rect usable;
    // If the usable area can't be read, the asked size stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) size = FitWindowToDesktop(size, {usable.w, usable.h});
  }
  impl.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl.window) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_EnableScreenSaver();  // SDL turns it off with the window; the game asks when it wants that
  SDL_StopTextInput();      // and takes text only while one of its fields asks for it
  // The frame is drawn by the canvas: the window's own surface takes it with no graphics driver,
  // its threads and its memory, and only the rows that changed are sent.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // SDL chooses how to back the surface when it first makes it, so the hint has to be set before
  // this call. A failure here isn't final: the other setting is tried next.
  if (!SDL_GetWindowSurface(impl.window)) {
    // A desktop whose windows have no surface of their own: SDL shows it through a renderer.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1", SDL_HINT_DEFAULT);
  }
  if (!SDL_GetWindowSurface(impl.window)) {
    Log::Error(std::string("Cannot draw in the window: ") + SDL_GetError());
    return nullptr;
  }
  return backend;
}

SdlWindowBackend::~SdlWindowBackend() {
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

namespace {

// Keys not listed give nothing and are dropped by PollEvents; typed characters arrive separately
// as SDL_TEXTINPUT.
std::optional<KeyCode> KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::ESCAPE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::RETURN;
    case SDLK_BACKSPACE: return KeyCode::BACKSPACE;
    case SDLK_TAB: return KeyCode::TAB;
    case SDLK_DELETE: return KeyCode::DELETE;
    case SDLK_LEFT: return KeyCode::LEFT_ARROW;
    case SDLK_RIGHT: return KeyCode::RIGHT_ARROW;
    case SDLK_HOME: return KeyCode::HOME;
    case SDLK_END: return KeyCode::END;
    default: return std::nullopt;
  }
}

}  // namespace

void SdlWindowBackend::PollEvents(Runtime& runtime) {
  if (Application::keepScreenAwake() != impl_->screenSaverOff) {
    impl_->screenSaverOff = Application::keepScreenAwake();
    if (impl_->screenSaverOff) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }
  // A missing or empty surface leaves Screen at its last size.
  if (const SDL_Surface* surface = SDL_GetWindowSurface(impl_->window); surface && surface->w > 0 && surface->h > 0) {
    Screen::width = surface->w;
    Screen::height = surface->h;
  }
  int windowWidth = 1, windowHeight = 1;
  SDL_GetWindowSize(impl_->window, &windowWidth, &windowHeight);
  // Window points to frame pixels, y upwards; a touchscreen reaches us as the mouse.
  auto toScreen = [&](int x, int y) {
    const float sx = static_cast<float>(Screen::width) / static_cast<float>(std::max(1, windowWidth));
    const float sy = static_cast<float>(Screen::height) / static_cast<float>(std::max(1, windowHeight));
    // The half aims at the middle of the window point. With an 800x600 window and a 1600x1200
    // surface, a click at (0, 0) becomes (1, 1199).
    return Vector2{(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(Screen::height) - (static_cast<float>(y) + 0.5f) * sy};
  };
  // Comes after the Screen update, since it scales by Screen's size.
  FollowTextInput(windowWidth, windowHeight);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: runtime.Quit(); break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) Input::PointerDown(0, toScreen(event.button.x, event.button.y));
        break;
      case SDL_MOUSEMOTION: Input::PointerMove(0, toScreen(event.motion.x, event.motion.y)); break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) Input::PointerUp(0, toScreen(event.button.x, event.button.y));
        break;
      case SDL_KEYDOWN:
        // Repeats are dropped, so a held key counts as one press.
        if (auto key = KeyOf(event.key.keysym.sym); key && !event.key.repeat) Input::KeyDown(*key);
        break;
      case SDL_KEYUP:
        if (auto key = KeyOf(event.key.keysym.sym)) Input::KeyUp(*key);
        break;
      case SDL_TEXTINPUT: Input::TextTyped(event.text.text); break;
      case SDL_TEXTEDITING: Input::TextComposed(event.edit.text); break;
      case SDL_WINDOWEVENT:
        // The button may be released over another window, so no pointer is left held down.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::CancelPointers();
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::onApplicationPause().Raise(true);
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) Application::onApplicationPause().Raise(false);
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESTORED)
          impl_->showWhole = true;
        break;
      default: break;
    }
  }
}

// Text input, and with it the input method, is on while a field of the game has the focus; its
// candidates stand by the field.
void SdlWindowBackend::FollowTextInput(int windowWidth, int windowHeight) {
  const bool wanted = Input::textInputActive();
  if (wanted) {
    const Input::TextField field = Input::textInputField();
    const float sx = static_cast<float>(windowWidth) / static_cast<float>(std::max(1, Screen::width));
    const float sy = static_cast<float>(windowHeight) / static_cast<float>(std::max(1, Screen::height));
    // The reverse of toScreen: frame pixels with y upwards become window points with y downwards,
    // measured to the field's top edge. With the sizes 1600x1200 and 800x600, a 400x80 field at
    // (200, 100) gives x 100, y (1200 - 100 - 80) / 2 = 510, and 200x40.
    SDL_Rect rect{static_cast<int>(field.position.x * sx),
                  static_cast<int>((static_cast<float>(Screen::height) - field.position.y - field.size.y) * sy),
                  static_cast<int>(field.size.x * sx), static_cast<int>(field.size.y * sy)};
    SDL_SetTextInputRect(&rect);
  }
  // The rectangle above is refreshed on each poll because the field can move; starting and
  // stopping happens only on a change.
  if (wanted == impl_->textInputOn) return;
  impl_->textInputOn = wanted;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void SdlWindowBackend::Draw(const std::vector<Scene*>& scenes) {
  Impl& impl = *impl_;
  if (canvas_.width() != Screen::width || canvas_.height() != Screen::height) canvas_.Resize(Screen::width, Screen::height);
  const std::vector<RowSpan>& drawn = renderer_.Draw(canvas_, scenes);
  if (drawn.empty() && !impl.showWhole) return;  // the window shows this frame already
  // Fetched anew for each frame, because a resize makes the earlier surface invalid.
  SDL_Surface* window = SDL_GetWindowSurface(impl.window);
  // Borrows the canvas's pixels without copying; the cast is only for SDL's signature, as the
  // frame is just read from.
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(canvas_.data()), canvas_.width(),
                                                          canvas_.height(), 32, canvas_.width() * 4,
                                                          SDL_PIXELFORMAT_RGBA32);
  if (!window || !frame) {
    if (frame) SDL_FreeSurface(frame);
    Log::Error(std::string("Cannot show the frame: ") + SDL_GetError());
    return;
  }
  // A surface with alpha blends by default; the frame must replace what the window held.
  SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
  impl.shown.clear();
  if (impl.showWhole) {
    impl.shown.push_back({0, 0, canvas_.width(), canvas_.height()});
  } else {
    // y1 is exclusive: rows 10 to 30 make a rectangle 20 high.
    for (const RowSpan& rows : drawn) impl.shown.push_back({0, rows.y0, canvas_.width(), rows.y1 - rows.y0});
  }
  for (SDL_Rect rect : impl.shown) {
    // SDL_BlitSurface writes the clipped area back into the target rectangle, so it gets a copy
    // and the list stays intact for the update below.
    SDL_Rect to = rect;
    SDL_BlitSurface(frame, &rect, window, &to);
  }
  SDL_FreeSurface(frame);
  // Cleared only once the window has taken the update, so a full show that fails is tried again by
  // the next Draw.
  if (SDL_UpdateWindowSurfaceRects(impl.window, impl.shown.data(), static_cast<int>(impl.shown.size())) == 0)
    impl.showWhole = false;
}

}  // namespace engine
