#pragma once
#include "game/core/Registry.h"
#include "engine/ui/Image.h"
struct Panel {};
