#pragma once
#include "engine/behaviour.h"
#include "engine/curve.h"
#include "engine/math.h"

namespace engine {
class Transform;
}

namespace lumevard {

// Moves an object between two positions along an easing curve, forwards or backwards, on
// request: the leaderboard toggle knobs, the level editor's next-colour indicator and mode switch.
// Runs on scaled time, so it stands still while an advertisement is open.
class PositionAnimator : public engine::Behaviour {
 public:
  engine::Transform* animObj = nullptr;  // the object that is moved
  bool isLocal = true;                   // positions in the parent's space, else in world space
  bool isForward = true;                 // direction of the current or last play
  bool playOnEnable = false;
  engine::Vector3 fromPos;
  engine::Vector3 toPos;
  bool skipZaxis = true;  // keep the object's own z
  float animSpeed = 2;    // progress per second
  engine::Curve easing = engine::Curve::Linear(0, 0, 1, 1);
  float delay = 0;         // seconds before a forward play moves
  float reverseDelay = 0;  // seconds before a reverse play moves
  bool disableAfterForwardPlay = false;
  bool disableAfterReversePlay = false;

  // Stops the running play and, while this object is active, starts one in that direction: it
  // snaps to its start at once and, without a delay, takes its first step in this call.
  void Play(bool _isforward);
  // Leaves the object where the last step put it; nothing is deactivated.
  void Stop();
  // Puts animObj at one end at once, all three coordinates; a running play goes on.
  void SetPositionTo_From();
  void SetPositionTo_To();
  static float Lerp(float start, float end, float value) { return end * value + start * (1 - value); }

 protected:
  void OnEnable() override;

 private:
  engine::Routine Animate(engine::Vector3 from, engine::Vector3 to, bool forward);
  engine::Vector3 Position() const;
  void Place(engine::Vector3 at) const;

  engine::RoutineHandle play;
};

}  // namespace lumevard
