#pragma once
// Switches a reward pop-up between its coin and its gem presentation by the
// currency A/B test (gems outside the control group), and writes the reward
// into both, the gem reward being 5 more.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class CurrencyAbtest : public engine::Component {
 public:
  engine::Ref<engine::GameObject> rankContainerPos;
  // Index by index, the same length.
  std::vector<engine::Ref<engine::GameObject>> defaultCurrencyObj;
  std::vector<engine::Ref<engine::GameObject>> testCurrencyObj;
  engine::Ref<engine::ui::Text> coinRewardText;
  engine::Ref<engine::ui::Text> gemRewardText;
  // The reward tripled by a video; either may be left unset.
  engine::Ref<engine::ui::Text> rv_coinRewardText;
  engine::Ref<engine::ui::Text> rv_gemRewardText;

  void Awake() override;
  void OnCloned(const engine::CloneMap& map) override;

  void SetText(int32_t reward);
  engine::Transform* RankPos() const;
};

}  // namespace game
