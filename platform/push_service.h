#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The phone's push-notification service, standing in: it keeps the steps of the game's set-up in
// the order they came, and a notification the player opens is handed to the registered handler
// on a thread of its own, as the phone's service does.
class PushService {
 public:
  // How a notification that arrives while the game is in front is shown.
  enum class InFocusDisplay { NONE = 0, IN_APP_ALERT = 1, NOTIFICATION = 2 };
  struct OpenedNotification {
    std::string id;
    std::string payload;
  };
  using OpenedHandler = void (*)(const OpenedNotification&);

  // The set-up: begin with the application id (and the sender number of a game that has one of
  // its own), name the handler of opened notifications, finish; the display may be set after it.
  static void StartInit(std::string_view appId, std::string_view senderNumber = {});
  static void HandleNotificationOpened(OpenedHandler handler);
  static void EndInit();
  static void SetInFocusDisplaying(InFocusDisplay display);

  // The steps taken so far, one text each ("start init <id>", "opened handler", "end init",
  // "in-focus display 2"); a step out of order is kept as refused ("refused: …").
  static std::vector<std::string> SetUpSteps();
  static InFocusDisplay inFocusDisplay();
  // The player opens a notification; false when no set-up finished to receive it. The handler
  // has run when this returns.
  static bool Open(const OpenedNotification& notification);
  // Forgets the set-up, as a new run of the game starts without one.
  static void Reset();
};

}  // namespace platform
