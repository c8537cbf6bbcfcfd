#pragma once
// A registry of services keyed by the type named at registration, one per
// scene (GameServices, MainGameServices, MetaServices). It lives and dies with
// its scene, so every registration is made again when the scene loads again.
// A service that is an engine object and has been destroyed reads as not
// registered, so a stale entry is never handed out.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Object.h"
#include "game/core/Singleton.h"

namespace game {

namespace detail {
void LogRegistry(const engine::Component& registry, std::string_view text, bool error);
}

template <class T>
class ServiceLocator : public Singleton<T> {
 public:
  template <class S>
  void RegisterService(S* service) {
    const std::type_index key = typeid(S);
    auto it = services_.find(key);
    if (it != services_.end() && Alive(it->second)) {
      LogError("Tried to register duplicate service: " + engine::TypeNameOf<S>());
      return;
    }
    Entry e;
    e.service = service;
    if constexpr (std::is_polymorphic_v<S>) {
      if (auto* object = dynamic_cast<const engine::Object*>(service)) {
        e.life = object->Life();
        e.isObject = true;
      }
    }
    services_[key] = std::move(e);
  }

  template <class S>
  bool GetService(S*& service) const {
    auto it = services_.find(typeid(S));
    if (it == services_.end() || !Alive(it->second) || !it->second.service) {
      LogError("Tried to obtain unregistered service: " + engine::TypeNameOf<S>());
      service = nullptr;
      return false;
    }
    service = static_cast<S*>(it->second.service);
    return true;
  }

  // Convenience form: the service or null (with the same logged error).
  template <class S>
  S* GetService() const {
    S* s = nullptr;
    GetService(s);
    return s;
  }

  void Log(std::string_view text) const { detail::LogRegistry(*this, text, false); }
  void LogError(std::string_view text) const { detail::LogRegistry(*this, text, true); }

 private:
  struct Entry {
    void* service = nullptr;
    std::shared_ptr<engine::LifeBlock> life;
    bool isObject = false;
  };
  static bool Alive(const Entry& e) { return !e.isObject || (e.life && e.life->alive); }

  std::unordered_map<std::type_index, Entry> services_;
};

}  // namespace game
