#pragma once
// Base of everything the engine owns and hands out (game objects, components).
// Each object carries a shared life block so that weak handles (Ref<T>) and
// event subscriptions can tell, without touching freed memory, that it is gone.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct LifeBlock {
  bool alive = true;
};

namespace detail {
// Goes up whenever an object dies, so that a system holding many life blocks
// (the tweens) can tell with one comparison that none of them has changed.
inline std::atomic<uint64_t> g_objectDeaths{0};
}  // namespace detail

// Deaths of objects so far.
inline uint64_t ObjectDeaths() {
  return detail::g_objectDeaths.load(std::memory_order_relaxed);
}

class Object {
 public:
  Object();
  virtual ~Object();
  // A copy is a new object: it gets its own life and id.
  Object(const Object&);
  Object& operator=(const Object&) { return *this; }

  uint64_t InstanceId() const { return id_; }
  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<LifeBlock>& Life() const { return life_; }

 protected:
  void MarkDead() {
    life_->alive = false;
    detail::g_objectDeaths.fetch_add(1, std::memory_order_relaxed);
  }

 private:
  std::shared_ptr<LifeBlock> life_;
  uint64_t id_;
};

// Readable type name without namespaces ("GameManager"), for logs.
std::string DemangleTypeName(const char* mangled);
template <class T>
const std::string& TypeNameOf() {
  static const std::string name = DemangleTypeName(typeid(T).name());
  return name;
}

}  // namespace engine
