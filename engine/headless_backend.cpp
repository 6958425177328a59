/*
 * Draws frames into a canvas in memory. Resize only notes the wanted size; the next PollEvents
 * applies it and passes the canvas size on to Screen.
 */
#include "engine/headless_backend.h"

#include "engine/screen.h"

namespace engine {

HeadlessBackend::HeadlessBackend(int width, int height) : canvas_(width, height), width_(width), height_(height) {
  // Set here too, so Screen matches the canvas before the first poll.
  Screen::width = canvas_.width();
  Screen::height = canvas_.height();
}

void HeadlessBackend::Resize(int width, int height) {
  width_ = width;
  height_ = height;
}

void HeadlessBackend::PollEvents(Runtime&) {
  if (width_ != canvas_.width() || height_ != canvas_.height()) canvas_.Resize(width_, height_);
  Screen::width = canvas_.width();
  Screen::height = canvas_.height();
}

void HeadlessBackend::Draw(const std::vector<Scene*>& scenes) { renderer_.Draw(canvas_, scenes); }

}  // namespace engine
