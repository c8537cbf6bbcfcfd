#pragma once
// What the player sees while the game starts: the level-load screen's background and
// "Loading..." text, from the very first frame. It outlives the start scene (the services kit
// may take a while to get ready, and the core scene shows nothing of its own) and goes once the
// main scene, with its own loading screen, is up.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Scene;
}

namespace game::scenes {

class LoadingScreen : public engine::Component {
 public:
  static constexpr const char* kObjectName = "LoadingScreen";
  static constexpr const char* kText = "Loading...";

  // Builds the screen as a root object of `scene`.
  static LoadingScreen* Build(engine::Scene& scene);

  void Awake() override;

 private:
  engine::Subscription sceneLoaded_;
};

}  // namespace game::scenes
