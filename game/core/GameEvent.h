#pragma once
// An event of the game with prioritised listeners: higher priorities are
// called first, equal priorities in the order they were added. A raise works
// on the listeners as they stood when it began; one removed during the raise
// before its turn is not called, one added during it is first called by the
// next raise. A listener added with an owner is never called once that owner
// has been destroyed.
//
// AddListener hands back a token; RemoveListener(token) removes exactly that
// listener, so removing one of two registrations of the same callback leaves
// the other. Dropping the token also removes the listener: a component that
// listens for its whole life hands it to Own().
#include <cstddef>
#include <functional>
#include <utility>

#include "engine/core/Event.h"

namespace game {

template <class... Args>
class GameEvent {
 public:
  using Callback = std::function<void(Args...)>;

  GameEvent() = default;
  GameEvent(const GameEvent&) = delete;
  GameEvent& operator=(const GameEvent&) = delete;

  // A missing callback is ignored (an empty token comes back).
  [[nodiscard]] engine::Subscription AddListener(Callback callback, int priority = 0,
                                                 const engine::Object* owner = nullptr) {
    if (!callback) return {};
    return event_.Subscribe(std::move(callback), owner, priority);
  }

  // Removing a token that is empty or already removed does nothing.
  void RemoveListener(engine::Subscription& token) { token.Reset(); }

  void InvokeEvent(Args... args) { event_.Raise(std::forward<Args>(args)...); }

  size_t ListenerCount() const { return event_.ListenerCount(); }

 private:
  engine::Event<Args...> event_;
};

}  // namespace game
