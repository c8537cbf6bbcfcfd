#pragma once
// The service registry of "CoreScene".
#include "game/frame/ServiceLocator.h"

namespace game {

class GameServices : public ServiceLocator<GameServices> {};

}  // namespace game
