#pragma once

namespace lumevard {

// Who waits for the end of a sign-in started from one of its popups: told exactly once.
class SignInListener {
 public:
  virtual void SignInCompleted(bool isSuccess) = 0;

 protected:
  ~SignInListener() = default;
};

}  // namespace lumevard
