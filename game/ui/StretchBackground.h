#pragma once
// Keeps a background rectangle the size of the content it frames plus a
// padding, after the content's layout has been brought up to date.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class StretchBackground : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> gridContent;
  glm::vec2 padding{40.0f, 40.0f};

  void OnCloned(const engine::CloneMap& map) override;
  void LateUpdate() override;
};

}  // namespace game
