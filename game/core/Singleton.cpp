/*
 * Logs the duplicate warning here, keeping the log header out of the template.
 */
#include "game/core/Singleton.h"

#include "engine/core/Log.h"

namespace game::detail {

void WarnMoreThanOneManager(std::string_view typeName) {
  engine::log::Warn("There is more than one manager of this type in this scene : {}", typeName);
}

}  // namespace game::detail
