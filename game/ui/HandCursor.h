#pragma once
// A pointer drawn for recording videos in the scene editor. The game has no
// editor, so at run time it switches its object off and does nothing else.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace game {

class HandCursor : public engine::Component {
 public:
  float touchScale = 0.75f;
  float scalingSpeed = 5.0f;
  glm::vec3 defaultScale{1.0f};
  glm::vec3 targetScale{1.0f};

  void Start() override;
};

}  // namespace game
