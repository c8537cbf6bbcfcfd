#include "game/core/Registry.h"
