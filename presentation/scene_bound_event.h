#pragma once
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace lumevard {

// An ordered list of calls set up with the scene: each names a target component, one of its
// public methods and, where the method takes one, a fixed argument kept with the call (a theme
// row passes its theme id this way). Raising it runs the calls in order. A target lives at least
// as long as the event: it sits on the same object or on the manager object.
class SceneBoundEvent {
 public:
  // `Owner` is the class that declares the method: the target's own class or one of its bases.
  template <class Target, class Owner>
  void Bind(Target* target, void (Owner::*method)()) {
    static_assert(std::is_base_of_v<Owner, Target>);
    calls_.push_back([target, method] { (target->*method)(); });
  }
  template <class Target, class Owner, class Parameter, class Argument>
  void Bind(Target* target, void (Owner::*method)(Parameter), Argument argument) {
    static_assert(std::is_base_of_v<Owner, Target>);
    calls_.push_back([target, method, kept = std::move(argument)] { (target->*method)(kept); });
  }
  // Any other call, for code that is not a component of the scene.
  void Bind(std::function<void()> call) { calls_.push_back(std::move(call)); }

  void Raise() const {
    // By index: a call may bind another, which then runs in a later raise.
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) calls_[i]();
  }
  bool empty() const { return calls_.empty(); }

 private:
  std::vector<std::function<void()>> calls_;
};

}  // namespace lumevard
