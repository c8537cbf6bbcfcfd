#pragma once
// The gem twin of UICoinBlast, for the currency A/B test's gem variant: in
// the control group (coins everywhere) it switches itself off when it starts
// and pays nothing.
#include <functional>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "game/core/ResourceItemType.h"
#include "game/core/Singleton.h"
#include "game/ui/CurrencyBlastCore.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

class FadeGem;

class UIGemBlast : public Singleton<UIGemBlast> {
 public:
  static constexpr int MAX_COIN_COUNT = CurrencyBlastCore::MAX_ICON_COUNT;
  static constexpr int MAX_POOL_SIZE = CurrencyBlastCore::MAX_POOL_SIZE;
  static constexpr float START_RADIUS = CurrencyBlastCore::START_RADIUS;
  // The radius callers pass, in canvas units.
  static constexpr float BLAST_RADIUS = 250.0f;

  UIGemBlast();
  UIGemBlast(const UIGemBlast&) = delete;

  float minDuration = 0.5f;
  float maxDuration = 1.0f;
  engine::AnimationCurve moveCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Ref<engine::GameObject> gemIconPf;
  engine::Ref<engine::ui::RectTransform> gemContainer;
  engine::Ref<engine::ui::RectTransform> gemTargetTf;
  engine::Ref<FadeGem> fadeGemPf;
  // The engine's pools always refuse an element released twice.
  bool collectionChecks = true;

  float BlastDuration() const { return 1.5f; }

  void Start() override;
  void OnDestroy() override;

  void DoBlast(ResourceItemType sourceType, const std::string& sourceId, glm::vec3 position,
               int count, float radius);
  void DoFadeGem(ResourceItemType sourceType, const std::string& sourceId, glm::vec3 position,
                 int count);
  engine::Routine BlastGemRoutine(glm::vec3 center, glm::vec3 target, int count, float radius,
                                  std::function<void(int)> onGemReachedTarget);
  void AddToGemManager(int count);

  size_t PooledIconCount() const;

 private:
  // Gems are not paid in the currency test's control group: false there, with a warning.
  static bool PaysGems(int count);

  CurrencyBlastCore core_;
};

}  // namespace game
