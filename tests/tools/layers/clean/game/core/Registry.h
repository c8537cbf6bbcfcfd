/*
 * An empty game/core type whose header includes just engine/core and <vector>.
 */
#pragma once
#include <vector>
#include "engine/core/Log.h"
struct Registry {};
