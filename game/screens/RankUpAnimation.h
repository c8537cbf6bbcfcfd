#pragma once
// The rank-up animation's component: it has no fields and does nothing yet.
#include "engine/core/Component.h"

namespace game {

class RankUpAnimation : public engine::Component {};

}  // namespace game
