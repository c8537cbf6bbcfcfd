#pragma once
// The coin blast (CurrencyBlast): DoBlast flies coins to the coin counter,
// DoFadeCoin shows "+N coins" and credits at once.
#include <functional>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ResourceItemType.h"
#include "game/ui/CurrencyBlast.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

class FadeCoin;

class UICoinBlast : public CurrencyBlast<UICoinBlast, Coins> {
 public:
  engine::Ref<engine::GameObject> coinIconPf;
  engine::Ref<engine::ui::RectTransform> coinsContainer;
  engine::Ref<engine::ui::RectTransform> coinTargetTf;
  engine::Ref<FadeCoin> fadeCoinPf;

  void DoFadeCoin(ResourceItemType sourceType, const std::string& sourceId, glm::vec3 position,
                  int count) {
    Fade(sourceType, sourceId, position, count);
  }
  engine::Routine BlastRoutine(glm::vec3 center, glm::vec3 target, int count, float radius,
                               std::function<void(int)> onCoinReachedTarget) {
    return Fly(center, target, count, radius, std::move(onCoinReachedTarget));
  }
  void AddToCoinManager(int count) { Credit(count); }

  CurrencyBlastCore::Parts BlastParts() const;
};

}  // namespace game
