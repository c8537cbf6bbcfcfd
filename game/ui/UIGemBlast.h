#pragma once
// The gem blast (CurrencyBlast), for the currency A/B test's gem variant: in
// the control group (coins everywhere) it switches itself off when it starts
// and pays nothing.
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

class FadeGem;

class UIGemBlast : public CurrencyBlast<UIGemBlast, Gems> {
 public:
  engine::Ref<engine::GameObject> gemIconPf;
  engine::Ref<engine::ui::RectTransform> gemContainer;
  engine::Ref<engine::ui::RectTransform> gemTargetTf;
  engine::Ref<FadeGem> fadeGemPf;

  void Start() override;

  void DoFadeGem(ResourceItemType sourceType, const std::string& sourceId, glm::vec3 position,
                 int count) {
    Fade(sourceType, sourceId, position, count);
  }
  engine::Routine BlastGemRoutine(glm::vec3 center, glm::vec3 target, int count, float radius,
                                  std::function<void(int)> onGemReachedTarget) {
    return Fly(center, target, count, radius, std::move(onGemReachedTarget));
  }
  void AddToGemManager(int count) { Credit(count); }

  CurrencyBlastCore::Parts BlastParts() const;

 protected:
  // Gems are not paid in the currency test's control group: false there, with a warning.
  bool Pays(int count) const override;
};

}  // namespace game
