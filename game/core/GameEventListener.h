#pragma once
// Scene component that answers an AssetEvent with callbacks set up by the
// scene builder: registered while enabled.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class AssetEvent;

class GameEventListener : public engine::Component {
 public:
  std::shared_ptr<AssetEvent> event;
  std::vector<std::function<void()>> response;

  void OnEnable() override;
  void OnDisable() override;
  void OnEventRaised();
};

}  // namespace game
