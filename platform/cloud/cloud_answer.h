#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <utility>

#include "engine/main_thread.h"

namespace platform {

enum class CloudOutcome { COMPLETED, FAILED, CANCELLED };

// How one cloud request ended. Every request gets exactly one answer, on the main thread.
struct CloudAnswer {
  CloudOutcome outcome = CloudOutcome::FAILED;
  std::string error;  // why it failed or was cancelled; empty when it completed

  bool IsCompleted() const { return outcome == CloudOutcome::COMPLETED; }
  bool IsFaulted() const { return outcome == CloudOutcome::FAILED; }
  bool IsCanceled() const { return outcome == CloudOutcome::CANCELLED; }
};

template <class Answer>
Answer FailedAnswer(std::string error, CloudOutcome outcome = CloudOutcome::FAILED) {
  Answer answer;
  answer.outcome = outcome;
  answer.error = std::move(error);
  return answer;
}

// The one answer of a request, shared by the jobs that may end it. The first Deliver posts the
// answer to the main thread; later ones are ignored; a request dropped unanswered (the client
// shut down) is answered as cancelled when its last holder lets go.
template <class Answer>
class AnswerOnce {
 public:
  using Callback = std::function<void(const Answer&)>;
  explicit AnswerOnce(Callback then) : then_(std::move(then)) {}
  AnswerOnce(const AnswerOnce&) = delete;
  AnswerOnce& operator=(const AnswerOnce&) = delete;
  ~AnswerOnce() { Deliver(FailedAnswer<Answer>("the cloud client stopped", CloudOutcome::CANCELLED)); }

  void Deliver(Answer answer) {
    if (delivered_.exchange(true)) return;
    engine::MainThread::Post([then = std::move(then_), answer = std::move(answer)] {
      if (then) then(answer);
    });
  }

 private:
  Callback then_;
  std::atomic<bool> delivered_{false};
};

}  // namespace platform
