#include "engine/renderer.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Renderer*>& Enabled() {
  static std::vector<Renderer*> renderers;
  return renderers;
}
std::uint64_t gNextCreationIndex = 0;
}  // namespace

Renderer::Renderer() : creationIndex_(++gNextCreationIndex) {}

const std::vector<Renderer*>& Renderer::enabledRenderers() { return Enabled(); }

void Renderer::OnEnable() { Enabled().push_back(this); }
void Renderer::OnDisable() { std::erase(Enabled(), this); }

}  // namespace engine
