#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Multicast event. Raising calls a snapshot of the subscribers taken when the raise starts, so a
// handler that subscribes or unsubscribes others changes only later raises.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;

  Token Subscribe(Handler handler) {
    const Token token = ++lastToken_;
    entries_.push_back({token, std::make_shared<Handler>(std::move(handler))});
    return token;
  }

  void Unsubscribe(Token token) {
    std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
  }

  void Raise(Args... args) const {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) (*e.handler)(args...);
  }

  std::size_t subscriberCount() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Token token;
    std::shared_ptr<Handler> handler;
  };
  std::vector<Entry> entries_;
  Token lastToken_ = 0;
};

}  // namespace engine
