#pragma once
// The only component of the start scene: starts the services kit and, when the
// kit reports ready, shows the banner and replaces the start scene with
// "CoreScene".
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class Initializer : public engine::Component {
 public:
  static constexpr std::string_view CORE_SCENE_NAME = "CoreScene";

  void Awake() override;
  void OnTidewellReady();
  bool MainSceneLoaded() const { return mainSceneLoaded_; }

 private:
  bool mainSceneLoaded_ = false;
};

}  // namespace game
