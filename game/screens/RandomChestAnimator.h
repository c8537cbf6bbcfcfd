#pragma once
// A small chest that swells, opens and settles back, then calls back. Nothing
// in the game plays it yet.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class RandomChestAnimator : public engine::Component {
 public:
  engine::Ref<engine::GameObject> chestClosedImg;
  engine::Ref<engine::GameObject> chestOpenImg;
  float chestAnimationDuration = 0.5f;

  // `rewardCount` is not used.
  void PlayChestAnimation(int rewardCount, std::function<void()> callBack);
};

}  // namespace game
