#pragma once
// Pays coins the player sees arrive: DoBlast scatters up to 30 pooled coin
// icons from where the reward was earned and flies them to the coin counter,
// crediting the wallet as they land; DoFadeCoin shows a floating "+N" label
// and credits at once. Both report the whole gain to analytics once, when
// asked to pay. Several blasts may run at once. Positions are screen pixels
// for interface elements (UIWorldPosition).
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

class FadeCoin;

class UICoinBlast : public Singleton<UICoinBlast> {
 public:
  static constexpr int MAX_COIN_COUNT = CurrencyBlastCore::MAX_ICON_COUNT;
  static constexpr int MAX_POOL_SIZE = CurrencyBlastCore::MAX_POOL_SIZE;
  static constexpr float START_RADIUS = CurrencyBlastCore::START_RADIUS;
  // The radius callers pass, in canvas units.
  static constexpr float BLAST_RADIUS = 250.0f;

  UICoinBlast();
  UICoinBlast(const UICoinBlast&) = delete;

  float minDuration = 0.5f;
  float maxDuration = 1.0f;
  engine::AnimationCurve moveCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Ref<engine::GameObject> coinIconPf;
  engine::Ref<engine::ui::RectTransform> coinsContainer;
  engine::Ref<engine::ui::RectTransform> coinTargetTf;
  engine::Ref<FadeCoin> fadeCoinPf;
  // The engine's pools always refuse an element released twice.
  bool collectionChecks = true;

  float BlastDuration() const { return 1.5f; }

  void Start() override;
  void OnDestroy() override;

  void DoBlast(ResourceItemType sourceType, const std::string& sourceId, glm::vec3 position,
               int count, float radius);
  void DoFadeCoin(ResourceItemType sourceType, const std::string& sourceId, glm::vec3 position,
                  int count);
  engine::Routine BlastRoutine(glm::vec3 center, glm::vec3 target, int count, float radius,
                               std::function<void(int)> onCoinReachedTarget);
  void AddToCoinManager(int count);

  size_t PooledIconCount() const;

 private:
  CurrencyBlastCore core_;
};

}  // namespace game
