#pragma once
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELLED };

// A finger on the screen in this frame. The mouse is finger 0. Positions are screen pixels from
// the lower left corner, y upwards (the camera turns them into world points).
struct Touch {
  int fingerId = -1;
  Vector2 position;
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::CANCELLED;
};

enum class KeyCode { ESCAPE, RETURN, BACKSPACE, TAB, DELETE, LEFT_ARROW, RIGHT_ARROW, HOME, END };

// Touches and keys as the frame sees them. Every phase is seen for at least one frame: a touch
// that begins and ends between two frames reports BEGAN in one frame and ENDED in the next.
// Escape and the phone's back key are KeyCode::ESCAPE. Losing the window's focus cancels every
// touch in progress.
class Input {
 public:
  // Off: while one touch is in progress, other fingers are ignored until they lift.
  static inline bool multiTouchEnabled = true;

  static int touchCount();
  // The touches in the order they began; outside 0..touchCount-1 a touch with fingerId -1.
  static Touch GetTouch(int index);
  static bool GetKeyDown(KeyCode key);  // went down in this frame
  static bool GetKey(KeyCode key);      // held
  // What was typed since the previous frame, UTF-8.
  static const std::string& inputString();
  // The text an input method is composing (the reading of a Chinese name before it is chosen),
  // UTF-8; empty when nothing is being composed. Typed text ends a composition.
  static const std::string& compositionString();

  // Whether the game takes text now, and where its field is on the screen (pixels from the lower
  // left corner), so that an input method places its candidates beside it. Backends follow it.
  struct TextField {
    Vector2 position;
    Vector2 size;
  };
  static void StartTextInput(TextField field);
  static void StopTextInput();
  static bool textInputActive();
  static TextField textInputField();

  // What backends and the test driver report; it reaches the touches at the next frame.
  static void PointerDown(int pointerId, Vector2 screen);
  static void PointerMove(int pointerId, Vector2 screen);
  static void PointerUp(int pointerId, Vector2 screen);
  static void CancelPointers();
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  static void TextTyped(std::string utf8);
  static void TextComposed(std::string utf8);

  // Turns what was reported into this frame's touches and keys; the runtime calls it once per
  // frame after polling the backend.
  static void BeginFrame();
  // Forgets every touch, key and pending report, and allows multi-touch again.
  static void Reset();
};

}  // namespace engine
