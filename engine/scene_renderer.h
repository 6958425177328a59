#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/canvas.h"
#include "engine/draw_list.h"

namespace engine {

class Renderer;
class Scene;

// Draws a frame: clears to the main camera's background, then every active and enabled renderer
// of the given scenes in draw order, through the main camera's view at the canvas's size. What
// the renderers ask for is noted first and compared with the frame before: only the rows where
// something changed are drawn again, and a frame like the one before is not drawn at all.
class SceneRenderer {
 public:
  // The rows drawn anew, top to bottom; none when the frame is the one the canvas shows.
  const std::vector<RowSpan>& Draw(Canvas& canvas, const std::vector<Scene*>& scenes);

 private:
  struct Entry {
    const Renderer* renderer;
    float z;
  };
  // The commands one renderer gave, in its frame's list.
  struct Part {
    std::uint64_t renderer;  // its creation index
    std::size_t begin, end;
  };
  struct Frame {
    DrawList list;
    std::vector<Part> parts;
  };
  void FindChangedRows(const Frame& before, const Frame& now, int height);
  void AddRows(const Frame& frame, const Part& part);

  std::vector<Entry> entries_;
  Frame frames_[2];
  int current_ = 0;
  std::uint64_t drawnGeneration_ = 0;  // the canvas as this renderer left it; 0: never drawn
  std::vector<RowSpan> changed_;
  std::vector<std::pair<std::uint64_t, std::size_t>> partsBefore_;  // (renderer, part), by renderer
  std::vector<bool> matched_;
};

}  // namespace engine
