/*
 * An empty game/core type whose header includes engine, game/ui and sdk headers.
 */
#pragma once
#include "engine/core/Log.h"
#include "game/ui/Panel.h"
#include "sdk/Ads.h"
struct Registry {};
