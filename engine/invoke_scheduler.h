#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

// Delayed calls of a component's registered methods by name, on scaled time.
class InvokeScheduler {
 public:
  void Schedule(Behaviour* owner, std::string_view name, float delaySeconds);
  void Cancel(const Behaviour* owner, std::string_view name);
  void CancelAll(const Behaviour* owner);
  bool IsPending(const Behaviour* owner, std::string_view name) const;
  bool IsPending(const Behaviour* owner) const;
  // Calls every due entry, earliest first; calls scheduled meanwhile wait for a later frame.
  void RunDue();

 private:
  struct Entry {
    Behaviour* owner;
    std::string name;
    double due;
    std::uint64_t order;
    std::uint64_t frame;
  };
  std::vector<Entry> entries_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
