#pragma once
#include <string>

namespace engine {

class Canvas;

// Saves a frame as a PNG file; false (with a log line) when it cannot be written.
bool WritePng(const Canvas& canvas, const std::string& path);

}  // namespace engine
