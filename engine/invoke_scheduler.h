#pragma once
#include <cstdint>
#include <vector>

#include "engine/invoke_method.h"

namespace engine {

class Behaviour;

// Delayed calls of components' methods, on scaled time.
class InvokeScheduler {
 public:
  // Refuses, with a log line, a method `owner` is not of.
  void Schedule(Behaviour* owner, const InvokeMethod& method, float delaySeconds);
  void Cancel(const Behaviour* owner, const InvokeMethod& method);
  void CancelAll(const Behaviour* owner);
  bool IsPending(const Behaviour* owner, const InvokeMethod& method) const;
  bool IsPending(const Behaviour* owner) const;
  // Calls every due entry, earliest first; calls scheduled meanwhile wait for a later frame.
  void RunDue();
  // How many calls were refused, counted with the log off too.
  int refusedCalls() const { return refusedCalls_; }

 private:
  struct Entry {
    Behaviour* owner;
    InvokeMethod method;
    double due;
    std::uint64_t order;
    std::uint64_t frame;
  };
  std::vector<Entry> entries_;
  std::uint64_t nextOrder_ = 0;
  int refusedCalls_ = 0;
};

}  // namespace engine
