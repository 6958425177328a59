/*
 * Covers the screen with an advert for one of the game's own themes and tells the caller through a
 * callback when it goes. The stored callback doubles as the sign that an advert is open: Present
 * sets it, Update does nothing without it and Close takes it away. Update counts the wait down,
 * swaps the countdown for the close button at its end and turns a tap or the back key into Close.
 * Close is the one way out, so the panel, the game's input and the callback are dealt with
 * together.
 */
#include "presentation/house_advert.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "presentation/custom_input_manager.h"
#include "presentation/theme_handler.h"
#include "presentation/theme_presets.h"
#include "presentation/theme_tint.h"

namespace lumevard {

void HouseAdvert::Awake() { platform::AdNetwork::Instance().SetPresenter(this); }

void HouseAdvert::OnDestroy() {
  platform::AdNetwork::Instance().SetPresenter(nullptr);
  // A game scene that goes with its advert open must not leave the network waiting.
  if (closed_) Close(false);
}

void HouseAdvert::Present(platform::AdKind, float seconds, std::function<void(bool ranToEnd)> closed) {
  // This also puts allowInput back, so the value saved further down is the game's own and not the
  // false set for the advert being replaced.
  if (closed_) Close(false);  // one advert at a time
  closed_ = std::move(closed);
  remaining_ = seconds;
  const ThemeHandler* themes = ThemeHandler::Instance();
  const int presets = themes && themes->themeContainer ? static_cast<int>(themes->themeContainer->themePresets.size()) : 0;
  ShowTheme(presets > 0 ? engine::Random::Range(0, presets) : -1);
  if (CustomInputManager* input = CustomInputManager::Instance()) {
    inputWasAllowed_ = input->allowInput;
    input->allowInput = false;
  }
  // With 0 seconds or fewer the button is there from the start, because Update makes the swap only
  // when a running count reaches zero.
  if (closeButton) closeButton->SetActive(remaining_ <= 0);
  if (countdown) countdown->SetActive(remaining_ > 0);
  ShowCountdown();
  if (panel) panel->SetActive(true);
}

void HouseAdvert::ShowTheme(int presetIndex) {
  const ThemeContainer::ThemePreset* preset = ThemeHandler::PresetAt(presetIndex);
  // The advert still opens and counts down, in whatever look it had before.
  if (!preset) return;
  const auto tint = [preset](auto* renderer, int poolEntry) {
    if (!renderer) return;
    if (const auto color = PoolColor(preset, poolEntry)) renderer->color = *color;
  };
  tint(background, POOL_SCREEN);
  tint(card, POOL_CARD);
  tint(titleText, POOL_TITLE);
  tint(themeNameText, POOL_TEXT_SOFT);
  if (themeNameText) themeNameText->text = preset->themeName;
  for (std::size_t k = 0; k < dots.size(); ++k) {
    // Dot k takes entry k + 1, so entry 0 is left out. Lists of 6 entries serve dots 0 to 4; a dot
    // beyond them keeps its former look.
    if (k + 1 >= preset->circleColors.size() || k + 1 >= preset->circleSprites.size()) continue;
    const engine::SpritePtr& sprite = preset->circleSprites[k + 1];
    dots[k]->sprite = sprite;
    dots[k]->color = preset->circleColors[k + 1];
    // Every theme's dots the same size, whatever their pictures'.
    const float across = sprite ? sprite->rect.width / sprite->pixelsPerUnit : 0;
    // A picture 200 pixels wide at 100 pixels per unit is 2 units across, so a dotSize of 0.5
    // gives a scale of 0.25.
    const float scale = across > 0 ? dotSize / across : 1;
    dots[k]->transform().localScale = {scale, scale, 1};
  }
}

// Real time: the game's own time stands still under the advert.
void HouseAdvert::Update() {
  if (!closed_) return;
  if (remaining_ > 0) {
    remaining_ -= engine::Time::unscaledDeltaTime;
    ShowCountdown();
    if (remaining_ <= 0) {
      if (countdown) countdown->SetActive(false);
      if (closeButton) closeButton->SetActive(true);
    }
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::ESCAPE)) {
    Close(remaining_ <= 0);
  } else if (remaining_ <= 0 && CloseTapped()) {
    Close(true);
  }
}

void HouseAdvert::ShowCountdown() {
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the wait is over. The clamp
  // keeps an overshoot of -1.5 after a long frame from reading -1.
  if (countdownText) countdownText->text = std::to_string(static_cast<int>(std::ceil(std::max(remaining_, 0.f))));
}

bool HouseAdvert::CloseTapped() const {
  if (!closeButton || engine::Input::touchCount() == 0) return false;
  const engine::Touch touch = engine::Input::GetTouch(0);
  // A finger already resting there when the button appears closes nothing; it has to come down
  // anew.
  if (touch.phase != engine::TouchPhase::BEGAN) return false;
  const engine::Camera* camera = engine::Camera::main();
  const engine::Vector2 world = camera ? camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0}).xy()
                                       : engine::Camera::MainView().ScreenToWorld(touch.position);
  const engine::Vector2 at = closeButton->transform().position().xy();
  return std::abs(world.x - at.x) <= closeTouchSize.x / 2 && std::abs(world.y - at.y) <= closeTouchSize.y / 2;
}

void HouseAdvert::Close(bool ranToEnd) {
  // Emptied before the call, so a callback that presents the next advert finds none open, and its
  // new callback is not wiped out afterwards.
  std::function<void(bool)> closed = std::exchange(closed_, nullptr);
  if (panel) panel->SetActive(false);
  if (CustomInputManager* input = CustomInputManager::Instance()) input->allowInput = inputWasAllowed_;
  if (closed) closed(ranToEnd);
}

}  // namespace lumevard
