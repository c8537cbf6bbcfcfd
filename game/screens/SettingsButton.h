#pragma once
// The button that opens the settings panel, in the look of the lives test's
// group; its colour follows the background (light or dark).
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class SettingsButton : public engine::Component {
 public:
  SettingsButton() = default;
  // Follows the background through its own subscription; one per scene.
  SettingsButton(const SettingsButton&) = delete;

  // The button of this run, set when it is created.
  static SettingsButton* Instance();

  engine::Ref<engine::GameObject> lifeVariant;
  engine::Ref<engine::GameObject> noLifeVariant;
  engine::Ref<engine::GameObject> currencyTestPos;
  glm::vec4 lightColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 darkColor{0.16f, 0.18f, 0.25f, 1.0f};

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnCloned(const engine::CloneMap& map) override;

  void OnButton();
  void SetVisible(bool visible);
  // Follows the background from now on.
  void GetBackgroundChangedEvent();
  void BackgroundChanged(bool isWhite);

 private:
  engine::Subscription backgroundChanged_;
};

}  // namespace game
