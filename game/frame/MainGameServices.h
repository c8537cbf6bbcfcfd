#pragma once
// The service registry of "Main".
#include "game/frame/ServiceLocator.h"

namespace game {

class MainGameServices : public ServiceLocator<MainGameServices> {};

}  // namespace game
