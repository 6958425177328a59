#pragma once
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "platform/ad_network.h"

namespace engine {
class Object;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace lumevard {

// What the advertisement network shows: a full-screen advert of the game's own for one of its
// themes, with a countdown of real time and then a close button. While it covers the screen no
// touch reaches the game; it reads the finger and the back key itself. The back key closes it at
// any time, before its end too. The network's one presenter while it lives.
class HouseAdvert : public engine::Behaviour, public platform::AdPresenter {
 public:
  // Set in the scene.
  engine::Object* panel = nullptr;  // shown while an advert covers the screen
  engine::SpriteRenderer* background = nullptr;
  engine::SpriteRenderer* card = nullptr;  // behind the theme's name and dots
  engine::TextMesh* titleText = nullptr;
  engine::TextMesh* themeNameText = nullptr;
  std::vector<engine::SpriteRenderer*> dots;  // the theme's dots, colour codes 1 and on
  float dotSize = 0.5f;                        // world units across
  engine::Object* countdown = nullptr;  // shown until it may be closed
  engine::TextMesh* countdownText = nullptr;
  engine::Object* closeButton = nullptr;
  engine::Vector2 closeTouchSize;  // world units

  void Present(platform::AdKind kind, float seconds, std::function<void(bool ranToEnd)> closed) override;
  bool IsShowing() const { return static_cast<bool>(closed_); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowTheme(int presetIndex);
  void ShowCountdown();
  void Close(bool ranToEnd);
  bool CloseTapped() const;

  float remaining_ = 0;  // real seconds until it may be closed
  std::function<void(bool)> closed_;
  bool inputWasAllowed_ = true;
};

}  // namespace lumevard
