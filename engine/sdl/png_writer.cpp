/*
 * Hands the caller's pixels to SDL as a surface that borrows them, and SDL_image encodes that
 * surface into the PNG file. The canvas overload just unpacks its size and data for the pixel one.
 */
#include "engine/sdl/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/canvas.h"
#include "engine/log.h"

namespace engine {

bool WritePng(const Canvas& canvas, const std::string& path) {
  return WritePng(canvas.data(), canvas.width(), canvas.height(), path);
}

bool WritePng(const Pixel* pixels, int width, int height, const std::string& path) {
  // Opaque premultiplied pixels are plain RGBA bytes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels), width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(std::string("Cannot save the screenshot: ") + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Error("Cannot save the screenshot " + path + ": " + IMG_GetError());
  // Frees only the surface; a surface made from existing pixels doesn't own them.
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
