/*
 * Numbers renderers as they are made, starting at 1, and keeps the shared list of enabled ones up
 * to date through the enable and disable hooks.
 */
#include "engine/renderer.h"

#include "engine/enabled_list.h"

namespace engine {
namespace {
std::uint64_t gNextCreationIndex = 0;
}  // namespace

Renderer::Renderer() : creationIndex_(++gNextCreationIndex) {}

const std::vector<Renderer*>& Renderer::enabledRenderers() { return EnabledList<Renderer>::items(); }

void Renderer::OnEnable() { EnabledList<Renderer>::Add(this); }
void Renderer::OnDisable() { EnabledList<Renderer>::Remove(this); }

}  // namespace engine
