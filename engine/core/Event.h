#pragma once
// Multicast events with subscription tokens.
//
// - Listeners are called in descending priority; equal priorities in the order
//   they subscribed.
// - A raise works on the list as it stood when the raise began: listeners added
//   during a raise are first called by the next raise; a listener removed during
//   a raise before its turn is not called.
// - A listener bound to an owner is dropped, never called, once the owner is
//   destroyed.
// - Dropping the Subscription removes the listener. An exception thrown by a
//   listener stops the raise and reaches the raiser.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
class EventCoreBase {
 public:
  virtual ~EventCoreBase() = default;
  virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

// Move-only token; removes its listener when destroyed or reset.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventCoreBase> core, uint64_t id)
      : core_(std::move(core)), id_(id) {}
  Subscription(Subscription&& o) noexcept : core_(std::move(o.core_)), id_(o.id_) { o.id_ = 0; }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      core_ = std::move(o.core_);
      id_ = o.id_;
      o.id_ = 0;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (id_ != 0) {
      if (auto c = core_.lock()) c->Remove(id_);
    }
    core_.reset();
    id_ = 0;
  }
  // Keep the listener registered for the event's whole life (owner-bound
  // listeners still go away with their owner).
  void Detach() {
    core_.reset();
    id_ = 0;
  }
  bool Active() const { return id_ != 0 && !core_.expired(); }

 private:
  std::weak_ptr<detail::EventCoreBase> core_;
  uint64_t id_ = 0;
};

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  Event() : core_(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // `owner` (optional) ties the listener's life to an engine object.
  [[nodiscard]] Subscription Subscribe(Fn fn, const Object* owner = nullptr, int priority = 0) {
    if (!fn) return {};
    uint64_t id = core_->nextId++;
    Entry e{id, std::move(fn), priority, owner ? owner->Life() : nullptr, owner != nullptr, false};
    if (core_->depth > 0) {
      core_->pending.push_back(std::move(e));
    } else {
      core_->Insert(std::move(e));
    }
    return Subscription(core_, id);
  }
  [[nodiscard]] Subscription Subscribe(Fn fn, int priority) {
    return Subscribe(std::move(fn), nullptr, priority);
  }

  void Raise(Args... args) {
    Core& c = *core_;
    auto keep = core_;  // a listener may destroy the event's owner
    const size_t n = c.entries.size();
    ++c.depth;
    struct DepthGuard {
      Core& c;
      ~DepthGuard() {
        if (--c.depth == 0) c.Settle();
      }
    } guard{c};
    for (size_t i = 0; i < n; ++i) {
      Entry& e = c.entries[i];
      if (e.removed) continue;
      if (e.hasOwner && !(e.owner && e.owner->alive)) {
        e.removed = true;
        c.dirty = true;
        continue;
      }
      // Entries are only flagged during a raise and erased once it ends, so the
      // callable stays valid even when the listener unsubscribes itself.
      e.fn(args...);
    }
  }
  void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

  size_t ListenerCount() const {
    size_t n = 0;
    for (auto& e : core_->entries)
      if (!e.removed && (!e.hasOwner || (e.owner && e.owner->alive))) ++n;
    for (auto& e : core_->pending)
      if (!e.removed) ++n;
    return n;
  }
  void Clear() {
    for (auto& e : core_->entries) e.removed = true;
    core_->pending.clear();
    core_->dirty = true;
    if (core_->depth == 0) core_->Settle();
  }

 private:
  struct Entry {
    uint64_t id;
    Fn fn;
    int priority;
    std::shared_ptr<LifeBlock> owner;
    bool hasOwner;
    bool removed;
  };
  struct Core : detail::EventCoreBase {
    std::vector<Entry> entries;
    std::vector<Entry> pending;
    uint64_t nextId = 1;
    int depth = 0;
    bool dirty = false;

    void Insert(Entry e) {
      // After every entry of greater or equal priority: stable by subscription.
      auto it = std::find_if(entries.begin(), entries.end(),
                             [&](const Entry& x) { return x.priority < e.priority; });
      entries.insert(it, std::move(e));
    }
    void Remove(uint64_t id) override {
      for (auto& e : entries)
        if (e.id == id) {
          e.removed = true;
          dirty = true;
        }
      for (auto& e : pending)
        if (e.id == id) e.removed = true;
      if (depth == 0) Settle();
    }
    void Settle() {
      if (dirty) {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const Entry& e) { return e.removed; }),
                      entries.end());
        dirty = false;
      }
      if (!pending.empty()) {
        auto p = std::move(pending);
        pending.clear();
        for (auto& e : p)
          if (!e.removed) Insert(std::move(e));
      }
    }
  };
  std::shared_ptr<Core> core_;
};

}  // namespace engine
