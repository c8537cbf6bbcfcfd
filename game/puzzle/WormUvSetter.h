/*
 * Holds which axes to scale and by what base; an axis switched off keeps the scale the tube
 * already has.
 */
#pragma once
// Scales a worm mesh's texture coordinates with the worm's length.
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "game/puzzle/WormComponent.h"

namespace game {

class WormTube;

class WormUvSetter : public WormComponent {
 public:
  WormUvSetter() = default;
  // loadedCount is left out, so a copy counts its own loads from 0.
  WormUvSetter(const WormUvSetter& o)
      : WormComponent(o), builder(o.builder), setX(o.setX), setY(o.setY), uvBase(o.uvBase) {}

  engine::Ref<WormTube> builder;
  bool setX = false;
  bool setY = true;
  glm::vec2 uvBase{1.0f, 0.01f};
  int loadedCount = 0;

  void Load() override;
  void OnReset() override;
  void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
