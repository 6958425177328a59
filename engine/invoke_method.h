#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Behaviour;

// One method of a component class taken for a delayed call: `Invoke(&Board::Pass, 0.5f)`. Taking
// the method's address makes a call to a method that does not exist fail to compile; two of them
// are equal when they name the same method, which is what cancelling and asking by name compare.
class InvokeMethod {
 public:
  template <class T>
  InvokeMethod(void (T::*method)())  // NOLINT: converts at every Invoke, CancelInvoke and IsInvoking
      : method_(std::make_shared<const Bound<T>>(method)) {}

  bool operator==(const InvokeMethod& other) const { return method_->Equals(*other.method_); }
  // Whether `owner` is of the method's class.
  bool Fits(const Behaviour& owner) const { return method_->Fits(owner); }
  // Calls the method on `owner`, which fits.
  void CallOn(Behaviour& owner) const { method_->CallOn(owner); }
  // The name of the method's class, for log lines.
  std::string ClassName() const { return method_->ClassName(); }

 private:
  struct Method {
    virtual ~Method() = default;
    virtual bool Equals(const Method& other) const = 0;
    virtual bool Fits(const Behaviour& owner) const = 0;
    virtual void CallOn(Behaviour& owner) const = 0;
    virtual std::string ClassName() const = 0;
  };

  template <class T>
  struct Bound final : Method {
    explicit Bound(void (T::*m)()) : method(m) {}
    bool Equals(const Method& other) const override {
      const auto* same = dynamic_cast<const Bound*>(&other);
      return same && same->method == method;
    }
    bool Fits(const Behaviour& owner) const override {
      static_assert(std::is_base_of_v<Behaviour, T>, "delayed calls reach methods of components");
      return dynamic_cast<const T*>(&owner) != nullptr;
    }
    void CallOn(Behaviour& owner) const override { (static_cast<T&>(owner).*method)(); }
    std::string ClassName() const override { return typeid(T).name(); }

    void (T::*method)();
  };

  std::shared_ptr<const Method> method_;
};

}  // namespace engine
