#pragma once
// The authored level: a component on the level object. Child i of the
// positions container is the path of worm i; its children are the path's
// points from the head end to the tail end, and the first point's forward and
// up axes are the head direction and the curve's normal at the head.
//
// Level objects are assets: BuildLevelObject (LevelObjectBuilder.h) makes them
// inactive. One that starts inside a scene (activated there to try a level
// out) builds and loads a Level for itself.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/LevelSettings.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Level;

class LevelData : public engine::Component {
 public:
  LevelData() = default;
  LevelData(const LevelData& o);
  ~LevelData() override;

  // Move limit of a challenge stage; in Treasure Hunt also the starting
  // remaining-worm count.
  int maxMoveCount = 0;
  int misclickCount = 5;
  // Paths with at least two points; entered by hand for challenge levels.
  int wormCount = 0;
  LevelSettings settings;
  engine::Ref<engine::GameObject> positionsContainer;
  // Carried for others to read; no rule of the game reads it.
  bool isHardLevel = false;
  bool isChallengeLevel = false;

  int MaxMoveCount() const { return maxMoveCount; }
  int MisclickCount() const { return misclickCount; }
  int WormCount() const { return wormCount; }
  const LevelSettings& Settings() const { return settings; }
  engine::Transform* PositionsContainer() const;
  bool IsHardLevel() const { return isHardLevel; }
  bool IsChallengeLevel() const { return isChallengeLevel; }

  // Children of the container with at least two children.
  int CountWorms() const;
  // Sets the container and recounts.
  void SetPositionsContainer(engine::Transform* container);

  void Start() override;
  void OnCloned(const engine::CloneMap& map) override;

  // The level a started level object built for itself, if any.
  Level* OwnLevel() const { return ownLevel_.get(); }

 private:
  std::shared_ptr<Level> ownLevel_;
};

}  // namespace game
