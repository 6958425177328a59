#pragma once
#include <string>

#include "engine/texture.h"

namespace engine {

class Canvas;

// Saves a frame as a PNG file; false (with a log line) when it cannot be written.
bool WritePng(const Canvas& canvas, const std::string& path);
// The same for opaque pixels, row 0 at the top, as a canvas holds them.
bool WritePng(const Pixel* pixels, int width, int height, const std::string& path);

}  // namespace engine
