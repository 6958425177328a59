/*
 * Turns reports of pointers, keys and text into state the game can poll each frame. The reporting
 * calls only queue a Report; BeginFrame ages the touches of the last frame, clears the per-frame
 * keys and text, and passes the queue to Apply in order. Apply refuses a report that would hide a
 * touch phase from the game, and that report and those after it stay queued for the next
 * BeginFrame. Touches and keys therefore change only in BeginFrame and Reset.
 */
#include "engine/input.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

enum class ReportKind { DOWN, MOVE, UP, CANCEL_ALL, KEY_DOWN, KEY_UP, TEXT, COMPOSITION };

struct Report {
  ReportKind kind;
  int pointer = 0;
  Vector2 position;
  KeyCode key = KeyCode::ESCAPE;
  std::string text;
};

// Ties the reporter's pointer id to the touch the game sees, whose fingerId is assigned here and
// may differ from it.
struct TouchState {
  int pointer;
  Touch touch;
};

struct State {
  std::vector<Report> pending;
  std::vector<TouchState> touches;
  std::set<int> ignoredPointers;  // went down while another touch held the screen
  // A key pressed and released within one frame is gone from held but still in downThisFrame, so
  // the press is not lost.
  std::set<KeyCode> held, downThisFrame;
  std::string typed;
  // Unlike typed, this lasts across frames until it is replaced, or cleared by typed text or the
  // end of text input.
  std::string composition;
  bool textInput = false;
  Input::TextField field;
};

State& S() {
  static State state;
  return state;
}

TouchState* Find(int pointer) {
  for (TouchState& t : S().touches)
    if (t.pointer == pointer) return &t;
  return nullptr;
}

bool Finished(TouchPhase p) { return p == TouchPhase::ENDED || p == TouchPhase::CANCELLED; }

int FreeFingerId(int pointer) {
  // The mouse keeps finger 0 whenever it is free; other pointers take the lowest free id.
  std::set<int> used;
  // Touches that ended this frame count as well, since they are still listed and two listed
  // touches must not share an id. With 0 and 2 in use, the next finger gets 1.
  for (const TouchState& t : S().touches) used.insert(t.touch.fingerId);
  if (pointer == 0 && !used.count(0)) return 0;
  int id = 0;
  while (used.count(id)) ++id;
  return id;
}

// Applies one report; false when the report must wait for the next frame, since the touch it
// concerns already changed phase in this frame in a way the frame must see.
bool Apply(const Report& r, std::set<int>& settled) {
  State& s = S();
  switch (r.kind) {
    case ReportKind::DOWN: {
      if (settled.count(r.pointer)) return false;
      if (TouchState* t = Find(r.pointer); t) {
        if (!Finished(t->touch.phase)) return true;  // already down
        return false;                                // its end is still to be seen
      }
      // A touch that finished in this frame no longer holds the screen, so another pointer may
      // begin in the same frame.
      const bool busy = std::any_of(s.touches.begin(), s.touches.end(),
                                    [](const TouchState& t) { return !Finished(t.touch.phase); });
      if (busy && !Input::multiTouchEnabled) {
        s.ignoredPointers.insert(r.pointer);
        return true;
      }
      s.ignoredPointers.erase(r.pointer);
      s.touches.push_back({r.pointer, {FreeFingerId(r.pointer), r.position, {}, TouchPhase::BEGAN}});
      // Makes BEGAN last a whole frame: a move or release of this pointer now waits for the next
      // one.
      settled.insert(r.pointer);
      return true;
    }
    case ReportKind::MOVE:
    case ReportKind::UP: {
      if (settled.count(r.pointer)) return false;
      // An ignored pointer has no touch to end; its release only lets it be forgotten. Its moves
      // find no touch below and are dropped.
      if (r.kind == ReportKind::UP && s.ignoredPointers.erase(r.pointer)) return true;
      TouchState* t = Find(r.pointer);
      if (!t || Finished(t->touch.phase)) return true;
      const Vector2 moved = r.position - t->touch.position;
      // Several moves can land in one frame, so they add up: from x 0 to 3 and then to 5 gives 3 +
      // 2 = 5. A move does not settle the pointer, so a release can follow in the same frame and
      // keep this sum.
      t->touch.deltaPosition = t->touch.deltaPosition + moved;
      t->touch.position = r.position;
      if (r.kind == ReportKind::UP) {
        t->touch.phase = TouchPhase::ENDED;
        settled.insert(r.pointer);
      } else if (moved != Vector2{}) {
        t->touch.phase = TouchPhase::MOVED;
      }
      return true;
    }
    case ReportKind::CANCEL_ALL:
      // All touches are checked before one is changed, so a cancel that has to wait leaves none of
      // them half handled.
      for (const TouchState& t : s.touches)
        if (settled.count(t.pointer)) return false;
      for (TouchState& t : s.touches) {
        if (Finished(t.touch.phase)) continue;
        t.touch.phase = TouchPhase::CANCELLED;
        settled.insert(t.pointer);
      }
      s.ignoredPointers.clear();
      return true;
    case ReportKind::KEY_DOWN:
      s.held.insert(r.key);
      s.downThisFrame.insert(r.key);
      return true;
    case ReportKind::KEY_UP:
      s.held.erase(r.key);
      return true;
    case ReportKind::TEXT:
      s.typed += r.text;
      // The typed text takes the place of the composition that led to it.
      s.composition.clear();
      return true;
    case ReportKind::COMPOSITION:
      s.composition = r.text;
      return true;
  }
  return true;
}

void Queue(Report r) { S().pending.push_back(std::move(r)); }

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  // An index out of range gives a default Touch instead of reading past the list.
  if (index < 0 || index >= touchCount()) return {};
  return S().touches[static_cast<std::size_t>(index)].touch;
}

bool Input::GetKeyDown(KeyCode key) { return S().downThisFrame.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return S().held.count(key) > 0; }
// The reference is to the live string, which the next BeginFrame empties; copy it to keep the
// text.
const std::string& Input::inputString() { return S().typed; }
const std::string& Input::compositionString() { return S().composition; }

void Input::StartTextInput(TextField field) {
  S().textInput = true;
  S().field = field;
}
void Input::StopTextInput() {
  S().textInput = false;
  // Takes effect at once, without going through the queue.
  S().composition.clear();
}
bool Input::textInputActive() { return S().textInput; }
Input::TextField Input::textInputField() { return S().field; }

void Input::PointerDown(int pointerId, Vector2 screen) { Queue({ReportKind::DOWN, pointerId, screen}); }
void Input::PointerMove(int pointerId, Vector2 screen) { Queue({ReportKind::MOVE, pointerId, screen}); }
void Input::PointerUp(int pointerId, Vector2 screen) { Queue({ReportKind::UP, pointerId, screen}); }
void Input::CancelPointers() { Queue({ReportKind::CANCEL_ALL}); }
void Input::KeyDown(KeyCode key) { Queue({ReportKind::KEY_DOWN, 0, {}, key}); }
void Input::KeyUp(KeyCode key) { Queue({ReportKind::KEY_UP, 0, {}, key}); }
void Input::TextTyped(std::string utf8) { Queue({ReportKind::TEXT, 0, {}, KeyCode::ESCAPE, std::move(utf8)}); }
void Input::TextComposed(std::string utf8) { Queue({ReportKind::COMPOSITION, 0, {}, KeyCode::ESCAPE, std::move(utf8)}); }

void Input::BeginFrame() {
  State& s = S();
  // Finished touches have had their frame by now. They go before the reports are applied, so the
  // same pointer can come down again.
  std::erase_if(s.touches, [](const TouchState& t) { return Finished(t.touch.phase); });
  for (TouchState& t : s.touches) {
    t.touch.phase = TouchPhase::STATIONARY;
    t.touch.deltaPosition = {};
  }
  s.downThisFrame.clear();
  s.typed.clear();
  std::vector<Report> waiting;
  std::set<int> settled;
  bool blocked = false;  // once one report waits, every later one waits too, to keep their order
  for (Report& r : s.pending) {
    // With down, up and a key press queued together, the down is applied, the up waits for BEGAN
    // to be seen, and the key press waits behind it.
    if (blocked || !Apply(r, settled)) {
      blocked = true;
      waiting.push_back(std::move(r));
    }
  }
  s.pending = std::move(waiting);
}

void Input::Reset() {
  // Drops queued reports along with touches, keys and text.
  S() = State{};
  // This flag belongs to Input and not to State, so it is restored separately.
  multiTouchEnabled = true;
}

}  // namespace engine
