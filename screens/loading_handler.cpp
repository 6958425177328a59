/*
 * Moves a highlight along a row of sprites with a looping routine that is started on enable and
 * stopped on disable.
 */
#include "screens/loading_handler.h"

#include "engine/sprite_renderer.h"

namespace lumevard {

void LoadingHandler::OnEnable() {
  if (animation) StopRoutine(animation);
  animation = StartRoutine(Animate());
}

void LoadingHandler::OnDisable() {
  if (animation) StopRoutine(animation);
  animation = {};
}

engine::Routine LoadingHandler::Animate() {
  // With no dots, the `%` below would divide by zero.
  if (circles.empty()) co_return;
  std::size_t currentIndex = 0;
  while (true) {
    for (engine::SpriteRenderer* circle : circles)
      if (circle) circle->sprite = toggleSprites[0];
    if (engine::SpriteRenderer* lit = circles[currentIndex]) lit->sprite = toggleSprites[1];
    currentIndex = (currentIndex + 1) % circles.size();
    co_await engine::WaitSeconds{kStepSeconds};
  }
}

}  // namespace lumevard
