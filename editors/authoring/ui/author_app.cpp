/*
 * Starts SDL, opens the window and renderer, and drives the interface frame by frame until the
 * user quits or a frame count runs out. A failed start leaves a message in error_, which RunFrame
 * and Run check before they touch frame_ or window_, both still null in that case. Run calls
 * RunFrame, which draws without presenting, then saves the screenshot if one is wanted, and
 * presents last.
 */
#include "editors/authoring/ui/author_app.h"

#include <SDL_image.h>

#include "engine/assets_path.h"
#include "engine/log.h"

namespace lumevard {
namespace {

std::filesystem::path AssetsOf(const AuthorOptions& options) {
  return options.assetsFolder.empty() ? engine::AssetsFolder() : options.assetsFolder;
}

}  // namespace

AuthorApp::AuthorApp(const AuthorOptions& options)
    : options_(options), editor_(LevelListPathsIn(AssetsOf(options))) {
  // SDL picks its video driver while it initialises, so the hint has to be set first.
  if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("no video: ") + SDL_GetError();
    return;
  }
  sdlWindow_ = SDL_CreateWindow("Lumevard authoring tool", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, SDL_WINDOW_RESIZABLE);
  // Without an accelerated renderer the software one is tried next, and error_ is set when that
  // fails too.
  if (sdlWindow_) renderer_ = SDL_CreateRenderer(sdlWindow_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (sdlWindow_ && !renderer_) renderer_ = SDL_CreateRenderer(sdlWindow_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error_ = std::string("no window: ") + SDL_GetError();
    return;
  }
  SDL_StartTextInput();
  frame_ = std::make_unique<ImGuiSdlFrame>(renderer_);
  editor_.Start();
  window_ = std::make_unique<AuthorWindow>(editor_, renderer_);
}

AuthorApp::~AuthorApp() {
  // The interface's textures go before the renderer that made them.
  window_.reset();
  frame_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (sdlWindow_) SDL_DestroyWindow(sdlWindow_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool AuthorApp::RunFrame(float seconds) {
  if (!error_.empty()) return false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Quitting only sets quit_, so this frame is still drawn in full and Run can still save it.
    if (event.type == SDL_QUIT) quit_ = true;
    frame_->ProcessEvent(event);
  }
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  frame_->NewFrame(width, height, seconds);
  window_->Draw(*frame_, seconds);
  SDL_SetRenderDrawColor(renderer_, 20, 22, 27, 255);
  SDL_RenderClear(renderer_);
  frame_->Render();
  return !quit_;
}

bool AuthorApp::SaveScreenshot(const std::filesystem::path& file) {
  if (!renderer_) return false;
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = surface && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0 &&
            IMG_SavePNG(surface, file.c_str()) == 0;
  if (!ok) engine::Log::Error("The screenshot " + file.string() + " cannot be saved: " + SDL_GetError());
  if (surface) SDL_FreeSurface(surface);
  return ok;
}

int AuthorApp::Run() {
  if (!error_.empty()) return 1;
  Uint64 last = SDL_GetTicks64();
  for (int frame = 1;; ++frame) {
    const Uint64 now = SDL_GetTicks64();
    // A stall counts as 0.1 s at most: after a pause of 2 s the interface moves on by 0.1 s.
    const float seconds = std::min(static_cast<float>(now - last) / 1000.f, 0.1f);
    last = now;
    // Headless frames have a fixed length, so the time they pass on does not depend on the
    // machine's speed.
    const bool goOn = RunFrame(options_.headless ? 1.f / 60 : seconds);
    const bool lastFrame = !goOn || (options_.frames > 0 && frame >= options_.frames);
    // The pixels are read before SDL_RenderPresent, after which the back buffer's contents are
    // undefined.
    if (lastFrame && !options_.screenshot.empty() && !SaveScreenshot(options_.screenshot)) return 1;
    SDL_RenderPresent(renderer_);
    if (lastFrame) return 0;
  }
}

}  // namespace lumevard
