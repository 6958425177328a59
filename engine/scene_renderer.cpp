#include "engine/scene_renderer.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/render_context.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite_mask.h"
#include "engine/transform.h"

namespace engine {
namespace {
bool Drawn(const Scene& scene, const std::vector<Scene*>& scenes) {
  return std::find(scenes.begin(), scenes.end(), &scene) != scenes.end();
}

// Rows this close together are drawn as one span: one more pass over the list costs more.
constexpr int kJoinGap = 32;
// Past this many spans the frame is drawn over their whole extent.
constexpr std::size_t kMaxSpans = 6;

void Add(std::vector<RowSpan>& rows, RowSpan span) {
  if (span.y1 > span.y0) rows.push_back(span);
}
}  // namespace

void SceneRenderer::AddRows(const Frame& frame, const Part& part) {
  for (std::size_t i = part.begin; i < part.end; ++i) Add(changed_, frame.list.commands[i].rows);
}

void SceneRenderer::FindChangedRows(const Frame& before, const Frame& now, int height) {
  changed_.clear();
  // The clear and its colour come first, before any renderer's part.
  const bool sameStart = !before.list.commands.empty() && !now.list.commands.empty() && now.list.Same(0, before.list, 0);
  if (!sameStart) {
    changed_.push_back({0, height});
    return;
  }
  // Each renderer's part is compared with its own part in the frame before. A row none of the
  // changed parts touches shows the same commands in the same order in both frames: a part that
  // came, went or moved in the drawing order counts as changed over its rows in both frames.
  partsBefore_.clear();  // sorted at the first part out of step
  matched_.assign(before.parts.size(), false);
  std::size_t next = 0;  // in drawing order, the part before that would follow the last one kept
  for (const Part& b : now.parts) {
    std::size_t at = next;
    if (at >= before.parts.size() || before.parts[at].renderer != b.renderer) {
      if (partsBefore_.empty()) {
        for (std::size_t p = 0; p < before.parts.size(); ++p) partsBefore_.push_back({before.parts[p].renderer, p});
        std::sort(partsBefore_.begin(), partsBefore_.end());
      }
      const auto found = std::lower_bound(partsBefore_.begin(), partsBefore_.end(), std::pair{b.renderer, std::size_t{0}});
      if (found == partsBefore_.end() || found->first != b.renderer) {
        AddRows(now, b);
        continue;
      }
      at = found->second;
    }
    matched_[at] = true;
    const Part& a = before.parts[at];
    if (at < next) {
      AddRows(before, a);
      AddRows(now, b);
      continue;
    }
    next = at + 1;
    if (a.end - a.begin == b.end - b.begin) {
      for (std::size_t i = 0; i < b.end - b.begin; ++i)
        if (!now.list.Same(b.begin + i, before.list, a.begin + i)) {
          Add(changed_, before.list.commands[a.begin + i].rows);
          Add(changed_, now.list.commands[b.begin + i].rows);
        }
      continue;
    }
    AddRows(before, a);
    AddRows(now, b);
  }
  for (std::size_t p = 0; p < before.parts.size(); ++p)
    if (!matched_[p]) AddRows(before, before.parts[p]);
  if (changed_.empty()) return;
  std::sort(changed_.begin(), changed_.end(), [](const RowSpan& a, const RowSpan& b) { return a.y0 < b.y0; });
  std::size_t joined = 0;
  for (std::size_t i = 1; i < changed_.size(); ++i) {
    if (changed_[i].y0 <= changed_[joined].y1 + kJoinGap) {
      changed_[joined].y1 = std::max(changed_[joined].y1, changed_[i].y1);
    } else {
      changed_[++joined] = changed_[i];
    }
  }
  changed_.resize(joined + 1);
  if (changed_.size() > kMaxSpans) changed_ = {{changed_.front().y0, changed_.back().y1}};
}

const std::vector<RowSpan>& SceneRenderer::Draw(Canvas& canvas, const std::vector<Scene*>& scenes) {
  const Camera* camera = Camera::main();
  CameraView view = Camera::MainView();
  view.screenWidth = canvas.width();
  view.screenHeight = canvas.height();
  Frame& now = frames_[current_];
  const Frame& before = frames_[1 - current_];
  now.list.Clear();
  now.parts.clear();

  canvas.Record(&now.list);
  canvas.ResetClip();
  canvas.SetReveal(std::nullopt);
  canvas.Clear(camera ? camera->backgroundColor : Camera::kDefaultBackground);

  std::vector<PixelRect> maskAreas;
  for (const SpriteMask* mask : SpriteMask::enabledMasks())
    if (Drawn(mask->scene(), scenes)) maskAreas.push_back(mask->PixelArea(view));

  entries_.clear();
  for (const Renderer* r : Renderer::enabledRenderers())
    if (Drawn(r->scene(), scenes)) entries_.push_back({r, r->transform().position().z});
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    if (a.z != b.z) return a.z > b.z;  // nearer the camera (smaller z) later
    return a.renderer->creationIndex() < b.renderer->creationIndex();
  });
  RenderContext context(canvas, view, maskAreas);
  for (const Entry& e : entries_) {
    const std::size_t begin = now.list.commands.size();
    e.renderer->Render(context);
    now.parts.push_back({e.renderer->creationIndex(), begin, now.list.commands.size()});
  }
  canvas.Record(nullptr);

  if (drawnGeneration_ != canvas.generation()) {
    changed_ = {{0, canvas.height()}};  // the canvas is new, resized or drawn on by someone else
  } else {
    FindChangedRows(before, now, canvas.height());
  }
  if (!changed_.empty()) canvas.Replay(now.list, changed_);
  drawnGeneration_ = canvas.generation();
  current_ = 1 - current_;
  return changed_;
}

}  // namespace engine
