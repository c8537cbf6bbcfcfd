#pragma once
// The service registry of "CoreScene".
#include "game/core/ServiceLocator.h"

namespace game {

class GameServices : public ServiceLocator<GameServices> {};

}  // namespace game
