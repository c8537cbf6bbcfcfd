#pragma once
// The service registry of "Main".
#include "game/core/ServiceLocator.h"

namespace game {

class MainGameServices : public ServiceLocator<MainGameServices> {};

}  // namespace game
