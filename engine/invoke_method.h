#pragma once
#include <cstring>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Behaviour;

// One method of a component class taken for a delayed call: `Invoke(&Board::Pass, 0.5f)`. Taking
// the method's address makes a call to a method that does not exist fail to compile; two of them
// are equal when they name the same method, which is what cancelling and asking by name compare.
// Kept by value, without allocating: a board asks whether a call is pending every frame.
class InvokeMethod {
 public:
  // Not explicit: every Invoke, CancelInvoke and IsInvoking takes the method's address as it is.
  template <class T>
  InvokeMethod(void (T::*method)()) : ops_(&OpsOf<T>) {
    static_assert(sizeof(method) <= sizeof(bytes_), "a method's address fits");
    std::memcpy(bytes_, &method, sizeof(method));
  }

  bool operator==(const InvokeMethod& other) const { return ops_ == other.ops_ && ops_->equal(*this, other); }
  // Whether `owner` is of the method's class.
  bool Fits(const Behaviour& owner) const { return ops_->fits(owner); }
  // Calls the method on `owner`, which fits.
  void CallOn(Behaviour& owner) const { ops_->call(*this, owner); }
  // The name of the method's class, for log lines.
  std::string ClassName() const { return ops_->className(); }

 private:
  struct Ops {
    bool (*equal)(const InvokeMethod&, const InvokeMethod&);
    bool (*fits)(const Behaviour&);
    void (*call)(const InvokeMethod&, Behaviour&);
    const char* (*className)();
  };

  template <class T>
  void (T::*MethodOf() const)() {
    void (T::*method)();
    std::memcpy(&method, bytes_, sizeof(method));
    return method;
  }

  template <class T>
  static constexpr Ops OpsOf = {
      [](const InvokeMethod& a, const InvokeMethod& b) { return a.MethodOf<T>() == b.MethodOf<T>(); },
      [](const Behaviour& owner) {
        static_assert(std::is_base_of_v<Behaviour, T>, "delayed calls reach methods of components");
        return dynamic_cast<const T*>(&owner) != nullptr;
      },
      [](const InvokeMethod& self, Behaviour& owner) { (static_cast<T&>(owner).*self.MethodOf<T>())(); },
      [] { return typeid(T).name(); },
  };

  const Ops* ops_;
  alignas(void (Behaviour::*)()) unsigned char bytes_[2 * sizeof(void*)];
};

}  // namespace engine
