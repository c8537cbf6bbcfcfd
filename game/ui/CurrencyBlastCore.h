#pragma once
// What the coin and gem blasts share: the pools of icons and "+N" labels made
// under the blast's container, the flight that credits as icons land, and the
// one analytics report per payment. The owning blast says which currency it
// pays, where its templates are and how its wallet is credited and reports;
// it owns the core and hosts its routines.
#include <cstddef>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/util/ObjectPool.h"
#include "game/core/ResourceItemType.h"

namespace engine {
class Component;
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

class FadeLabel;

class CurrencyBlastCore {
 public:
  // Pool capacity (one blast's icons), inactive elements kept, and the spread
  // of the icons' starting points.
  static constexpr int MAX_ICON_COUNT = 30;
  static constexpr int MAX_POOL_SIZE = 100;
  static constexpr float START_RADIUS = 0.0f;

  // The blast's public fields. They are read at each use, because builders
  // fill them in after the blast has been added.
  struct Parts {
    engine::Ref<engine::GameObject> icon;
    engine::Ref<engine::ui::RectTransform> container;
    engine::Ref<engine::ui::RectTransform> target;
    engine::Ref<FadeLabel> label;
    float minDuration = 0.5f;
    float maxDuration = 1.0f;
    engine::AnimationCurve moveCurve;
  };

  struct Config {
    const char* owner = "";     // "UICoinBlast", for the log lines
    const char* currency = "";  // "coin", for analytics; the log lines say "coins"
    std::function<Parts()> parts;
    // Pays the wallet what has landed, or what could not fly.
    std::function<void(int)> credit;
    // The one analytics report of a payment, before any of it is credited.
    std::function<void(ResourceItemType, const std::string&, int)> report;
  };

  CurrencyBlastCore(engine::Component& owner, Config config);
  CurrencyBlastCore(const CurrencyBlastCore&) = delete;
  CurrencyBlastCore& operator=(const CurrencyBlastCore&) = delete;

  // Makes the pools and hides the label template.
  void Start();
  // Destroys the pooled elements.
  void Clear();
  size_t PooledIconCount() const;

  void Blast(ResourceItemType sourceType, const std::string& sourceId, glm::vec3 position,
             int count, float radius);
  void Fade(ResourceItemType sourceType, const std::string& sourceId, glm::vec3 position,
            int count);
  engine::Routine Fly(glm::vec3 center, glm::vec3 target, int count, float radius,
                      std::function<void(int)> onReachedTarget);

 private:
  using IconPool = engine::ObjectPool<engine::Ref<engine::GameObject>>;
  using LabelPool = engine::ObjectPool<engine::Ref<FadeLabel>>;
  void MakePools();
  engine::Ref<engine::GameObject> CreateIcon();
  engine::Ref<FadeLabel> CreateLabel();
  void Report(ResourceItemType sourceType, const std::string& sourceId, int count) const;

  engine::Component& owner_;
  Config config_;
  std::unique_ptr<IconPool> iconPool_;
  std::unique_ptr<LabelPool> labelPool_;
};

}  // namespace game
