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
}  // namespace

void SceneRenderer::Draw(Canvas& canvas, const std::vector<Scene*>& scenes) {
  const Camera* camera = Camera::main();
  CameraView view = Camera::MainView();
  view.screenWidth = canvas.width();
  view.screenHeight = canvas.height();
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
  for (const Entry& e : entries_) e.renderer->Render(context);
}

}  // namespace engine
