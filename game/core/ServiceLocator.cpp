/*
 * Writes a registry's message to the log as error or info, prefixed with the component's name.
 */
#include "game/core/ServiceLocator.h"

#include "engine/core/Log.h"

namespace game::detail {

void LogRegistry(const engine::Component& registry, std::string_view text, bool error) {
  if (error) {
    engine::log::Error("{}:: {}", registry.name(), text);
  } else {
    engine::log::Info("{}:: {}", registry.name(), text);
  }
}

}  // namespace game::detail
