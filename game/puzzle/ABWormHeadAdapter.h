#pragma once
// Shows the worm head of the "worm_head" A/B group: the default head in the
// control group, the new one otherwise.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class ABWormHeadAdapter : public engine::Component {
 public:
  ABWormHeadAdapter() = default;
  ABWormHeadAdapter(const ABWormHeadAdapter& o)
      : Component(o), defaultHead(o.defaultHead), newHead(o.newHead) {}

  engine::Ref<engine::GameObject> defaultHead;
  engine::Ref<engine::GameObject> newHead;

  void UpdateHead(const std::string& remoteValue);

  void Start() override;
  void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
