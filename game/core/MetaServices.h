#pragma once
// The service registry of "Meta Islands"; the island controllers register here.
#include "game/core/ServiceLocator.h"

namespace game {

class MetaServices : public ServiceLocator<MetaServices> {};

}  // namespace game
