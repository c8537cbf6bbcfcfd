#pragma once
// Analytics item-type ids of the resource kinds. The ids are what the
// dashboards group by, so they never change.
#include <string>

#include "game/core/ResourceItemType.h"

namespace game {

class ResourceItemTypeExtensions {
 public:
  // "undefined_type" for a value outside the enumeration.
  static std::string StringID(ResourceItemType type);
};

}  // namespace game
