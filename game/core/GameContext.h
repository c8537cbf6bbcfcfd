#pragma once
// What one run of the game knows beyond its engine objects: the values the
// static accessors hand out (GameManager's values, the A/B tests' values, the
// seams, the singletons' caches, the kit's state...). The run's owner makes
// one before its engine and destroys it after the engine, because components
// still reach it while the engine tears down. Making one installs it as the
// current context; destroying it puts back the one that was current before.
//
// Each library keeps its own slot types: Slot<T>() makes a T the first time a
// run asks for it, and the context destroys its slots in reverse order of
// creation. Code that runs with no context installed (a unit test or a tool
// that boots no game) gets a default context, made on first use and kept for
// the rest of the process.
#include <memory>
#include <unordered_map>
#include <vector>

namespace game {

class GameContext {
 public:
  GameContext();
  ~GameContext();
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  // The installed context, or the default one when none is.
  static GameContext& Current();
  // The installed context, without making the default one.
  static GameContext* CurrentIfAny();

  template <class T>
  T& Slot() {
    if (T* found = Find<T>()) return *found;
    auto holder = std::make_unique<Holder<T>>();
    T& value = holder->value;
    index_[Key<T>()] = holder.get();
    slots_.push_back(std::move(holder));
    return value;
  }

  // The slot when this run has made it, else null.
  template <class T>
  T* Find() {
    auto it = index_.find(Key<T>());
    return it == index_.end() ? nullptr : static_cast<T*>(it->second->Get());
  }

 private:
  // One address per slot type, cheaper to hash than the type's name; never written.
  template <class T>
  struct KeyOf {
    static constexpr char id = 0;
  };
  template <class T>
  static const void* Key() {
    return &KeyOf<T>::id;
  }

  struct SlotBase {
    virtual ~SlotBase() = default;
    virtual void* Get() = 0;
  };
  template <class T>
  struct Holder final : SlotBase {
    T value{};
    void* Get() override { return &value; }
  };

  std::vector<std::unique_ptr<SlotBase>> slots_;
  std::unordered_map<const void*, SlotBase*> index_;
  GameContext* previous_ = nullptr;
};

}  // namespace game
