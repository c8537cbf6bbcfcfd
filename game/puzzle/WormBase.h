#pragma once
// An abstract worm with its own tuning and points. Kept for skins that bring
// their own worm behaviour; the game's worms are Worm.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"
#include "engine/spline/SplinePoint.h"
#include "game/puzzle/IClickable.h"

namespace game {

class Level;
struct WormData;

class WormBase : public engine::Component, public IClickable {
 public:
  static constexpr uint32_t LAYER_MASK = 64;
  static constexpr float MAX_RELEASE_DISTANCE = 100.0f;

  std::shared_ptr<const WormData> wormData;
  std::vector<engine::SplinePoint> Points;
  float Size = 0.5f;
  float MoveSpeed = 0.0f;

  virtual void Init(const std::vector<engine::SplinePoint>& points, Level* level) = 0;
  void OnClick() override = 0;
  virtual bool CanReleased(engine::RaycastHit& hit) = 0;
  virtual void SetMoveSpeed(float speed) = 0;
};

}  // namespace game
