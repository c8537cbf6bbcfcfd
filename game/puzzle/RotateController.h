#pragma once
// On the root of a loaded level: a one-finger drag turns the level about its
// pivot. Horizontal drags turn it about the world y axis, vertical drags about
// the world x axis, by `screenReference` degrees per pixel per unit of
// sensitivity. Acts only while the published state is Playing; the drag
// starts afresh whenever play stops, the finger count leaves one, a finger
// comes down, or the finger lies over the interface, so nothing jumps.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class GameObject;
}

namespace game {

class Level;

class RotateController : public engine::Component {
 public:
  static constexpr float screenReference = 0.0025f;

  // x for horizontal drags, y for vertical ones.
  glm::vec2 sensitivity{-70.0f, 70.0f};
  // Carried from the level's settings; the drag rotation does not use it.
  engine::Space space = engine::Space::World;
  engine::Ref<Level> level;

  void SetRotateSensitivity(float x, float y, engine::Space rotateSpace);

  // The level's way to add the component (the seam it calls while loading):
  // sensitivity and space from the level's settings, enabled only when the
  // settings let the level turn.
  static RotateController* AddTo(Level& level, engine::GameObject& root);

  void Update() override;

  bool IsFirstClick() const { return firstClick_; }

 private:
  glm::vec3 mousePrev_{0.0f};
  glm::vec3 mouseDelta_{0.0f};
  bool firstClick_ = true;
};

}  // namespace game
