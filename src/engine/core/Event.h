#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners, called in the order they were added. Listeners added or removed while the
// event runs take effect from the next call.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& listener : snapshot)
      if (listener) listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
