/*
 * Launches a private Xvfb server and reads windows from it as pixel frames through one Xlib
 * connection. Start has to succeed first, since it learns the display number over a pipe and opens
 * the connection that the size and screenshot calls use. A window that can't be read gives a zero
 * size or an empty frame, so callers can poll until it appears.
 */
#include "window/x_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>

namespace window_testing {
namespace {

// A window that is gone or not yet mapped makes Xlib report an error; the test asks again.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool VirtualDisplay::Start(const std::filesystem::path& logFile, std::string* error) {
  int report[2];
  if (pipe(report) != 0) {
    *error = "no pipe for Xvfb's display number";
    return false;
  }
  // Xvfb writes the display number it took to descriptor 3.
  const std::string fd = std::to_string(report[1]);
  server_ = ChildProcess({"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, logFile);
  // With the parent's write end closed, Xvfb exiting early shows up as end of file instead of a
  // wait for the full deadline.
  close(report[1]);
  std::string number;
  pollfd wait{report[0], POLLIN, 0};
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  char ch = 0;
  while (std::chrono::steady_clock::now() < giveUp && poll(&wait, 1, 200) >= 0) {
    // A 200 ms poll that times out leaves revents at zero, so the loop goes back to check the
    // deadline.
    if (!(wait.revents & (POLLIN | POLLHUP))) continue;
    if (read(report[0], &ch, 1) != 1 || ch == '\n') break;
    number += ch;
  }
  close(report[0]);
  if (number.empty()) {
    *error = "Xvfb did not start (see " + logFile.string() + ")";
    return false;
  }
  name_ = ":" + number;
  // Xlib's default handler ends the process on a protocol error; this replacement is process-wide.
  XSetErrorHandler(IgnoreXErrors);
  connection_ = XOpenDisplay(name_.c_str());
  if (!connection_) {
    *error = "cannot connect to Xvfb at " + name_;
    return false;
  }
  return true;
}

VirtualDisplay::~VirtualDisplay() {
  // Runs before the members are destroyed, so the connection closes ahead of server_.
  if (connection_) XCloseDisplay(connection_);
}

std::pair<int, int> VirtualDisplay::SizeOf(unsigned long window) const {
  XWindowAttributes attributes;
  if (!connection_ || !XGetWindowAttributes(connection_, window, &attributes)) return {0, 0};
  return {attributes.width, attributes.height};
}

Frame VirtualDisplay::Grab(unsigned long window) const {
  const auto [width, height] = SizeOf(window);
  if (width <= 0 || height <= 0) return {};
  XImage* image = XGetImage(connection_, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
  // The window may vanish or shrink after SizeOf, and then XGetImage returns null.
  if (!image) return {};
  Frame frame{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
  // Only this exact layout allows reading pixels straight from memory; XGetPixel handles others,
  // but with a call per pixel.
  const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 && image->green_mask == 0xff00 &&
                      image->blue_mask == 0xff && image->byte_order == LSBFirst;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned long p =
          direct ? *reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line + x * 4) : XGetPixel(image, x, y);
      const auto r = static_cast<std::uint32_t>((p & image->red_mask) >> 16);
      const auto g = static_cast<std::uint32_t>((p & image->green_mask) >> 8);
      const auto b = static_cast<std::uint32_t>(p & image->blue_mask);
      // Red goes in the lowest byte and alpha is forced opaque: 0x112233 becomes 0xff332211.
      frame.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          r | (g << 8) | (b << 16) | 0xff000000u;
    }
  XDestroyImage(image);
  return frame;
}

}  // namespace window_testing
