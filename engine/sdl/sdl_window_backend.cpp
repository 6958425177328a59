#include "engine/sdl/sdl_window_backend.h"

#include <SDL.h>

#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {

struct SdlWindowBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
};

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Create(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SdlWindowBackend> backend(new SdlWindowBackend());
  backend->impl_ = std::make_unique<Impl>();
  Impl& impl = *backend->impl_;
  impl.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl.window) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  impl.renderer = SDL_CreateRenderer(impl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!impl.renderer) impl.renderer = SDL_CreateRenderer(impl.window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl.renderer) {
    Log::Error(std::string("Cannot draw in the window: ") + SDL_GetError());
    return nullptr;
  }
  return backend;
}

SdlWindowBackend::~SdlWindowBackend() {
  if (!impl_) return;
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindowBackend::PollEvents(Runtime& runtime) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) runtime.Quit();
  }
}

void SdlWindowBackend::Draw(const std::vector<Scene*>&) {
  SDL_SetRenderDrawColor(impl_->renderer, 24, 26, 38, 255);
  SDL_RenderClear(impl_->renderer);
  SDL_RenderPresent(impl_->renderer);
}

}  // namespace engine
