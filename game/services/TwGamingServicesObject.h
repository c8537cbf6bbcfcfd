#pragma once
// Starts the gaming-services core with the environment "production" and
// reports how the start ended.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game::TidewellSDK {

class TwGamingServicesObject : public engine::Component {
 public:
  std::string environment = "production";

  // Returns once the core's start is requested; one of the callbacks follows
  // when it ends.
  void Initialize(std::function<void()> onSuccess, std::function<void(const std::string&)> onError);
};

}  // namespace game::TidewellSDK
