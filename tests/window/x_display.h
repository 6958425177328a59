#pragma once
#include <string>
#include <vector>

#include "window/child_process.h"
#include "window/frame.h"

typedef struct _XDisplay Display;

namespace window_testing {

// An X server of the test's own (Xvfb on a free display number), and a connection to it that
// takes screenshots of windows.
class VirtualDisplay {
 public:
  // False when Xvfb did not start; the reason goes to `error`.
  bool Start(const std::filesystem::path& logFile, std::string* error);
  ~VirtualDisplay();

  const std::string& name() const { return name_; }  // ":N"
  std::vector<std::string> environment() const { return {"DISPLAY=" + name_}; }

  // The window's contents as they are now; empty when it cannot be read.
  Frame Grab(unsigned long window) const;
  // The window's size in pixels; {0, 0} when it has none.
  std::pair<int, int> SizeOf(unsigned long window) const;

 private:
  ChildProcess server_;
  std::string name_;
  Display* connection_ = nullptr;
};

}  // namespace window_testing
