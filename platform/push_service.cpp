/*
 * Keeps one process-wide State behind a mutex and moves it from NONE through INITIALISING to
 * READY. The handler is accepted between StartInit and EndInit, the in-focus display after
 * EndInit; a call at the wrong stage records a refusal and changes nothing else. Open delivers to
 * the handler once the stage is READY.
 */
#include "platform/push_service.h"

#include <mutex>
#include <thread>

namespace platform {
namespace {

enum class Stage { NONE, INITIALISING, READY };

struct State {
  std::mutex mutex;
  Stage stage = Stage::NONE;
  PushService::OpenedHandler handler = nullptr;
  PushService::InFocusDisplay display = PushService::InFocusDisplay::IN_APP_ALERT;
  std::vector<std::string> steps;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

void PushService::StartInit(std::string_view appId, std::string_view senderNumber) {
  State& s = S();
  const std::lock_guard lock(s.mutex);
  // Accepted at any stage: starting again after READY makes Open return false until the next
  // EndInit, while the earlier handler and display stay set.
  s.stage = Stage::INITIALISING;
  std::string step = "start init " + std::string(appId);
  if (!senderNumber.empty()) step += " sender " + std::string(senderNumber);
  s.steps.push_back(std::move(step));
}

void PushService::HandleNotificationOpened(OpenedHandler handler) {
  State& s = S();
  const std::lock_guard lock(s.mutex);
  if (s.stage != Stage::INITIALISING) {
    s.steps.push_back("refused: opened handler outside the init");
    return;
  }
  s.handler = handler;
  s.steps.push_back("opened handler");
}

void PushService::EndInit() {
  State& s = S();
  const std::lock_guard lock(s.mutex);
  if (s.stage != Stage::INITIALISING) {
    s.steps.push_back("refused: end init without a start");
    return;
  }
  // A handler is not required to get here; without one Open still returns false.
  s.stage = Stage::READY;
  s.steps.push_back("end init");
}

void PushService::SetInFocusDisplaying(InFocusDisplay display) {
  State& s = S();
  const std::lock_guard lock(s.mutex);
  if (s.stage != Stage::READY) {
    s.steps.push_back("refused: in-focus display before the init ended");
    return;
  }
  s.display = display;
  s.steps.push_back("in-focus display " + std::to_string(static_cast<int>(display)));
}

std::vector<std::string> PushService::SetUpSteps() {
  State& s = S();
  const std::lock_guard lock(s.mutex);
  return s.steps;
}

PushService::InFocusDisplay PushService::inFocusDisplay() {
  State& s = S();
  const std::lock_guard lock(s.mutex);
  return s.display;
}

bool PushService::Open(const OpenedNotification& notification) {
  // The handler is copied under the lock and run after its release, so it can call back into this
  // class without deadlocking. Because of the join, a caller must not hold a lock that the handler
  // needs.
  OpenedHandler handler = nullptr;
  {
    State& s = S();
    const std::lock_guard lock(s.mutex);
    if (s.stage != Stage::READY || !s.handler) return false;
    handler = s.handler;
  }
  std::thread([handler, notification] { handler(notification); }).join();
  return true;
}

void PushService::Reset() {
  State& s = S();
  const std::lock_guard lock(s.mutex);
  s.stage = Stage::NONE;
  s.handler = nullptr;
  s.display = PushService::InFocusDisplay::IN_APP_ALERT;
  s.steps.clear();
}

}  // namespace platform
