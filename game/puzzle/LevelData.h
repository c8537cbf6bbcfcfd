#pragma once
// The authored level: a component on the level object. Child i of the
// positions container stands for the path of worm i. A level object built
// from a level file carries the file, which the level lays its worms from; one
// put together by hand gives each path container the path's points as
// children, from the head end to the tail end, the first point's forward and
// up axes being the head direction and the curve's normal at the head.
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
struct LevelFile;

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
  // The level file the object was built from (the counts above are its own);
  // none for an object put together by hand.
  std::shared_ptr<const LevelFile> file;

  int MaxMoveCount() const { return maxMoveCount; }
  int MisclickCount() const { return misclickCount; }
  int WormCount() const { return wormCount; }
  const LevelSettings& Settings() const { return settings; }
  engine::Transform* PositionsContainer() const;
  bool IsHardLevel() const { return isHardLevel; }
  bool IsChallengeLevel() const { return isChallengeLevel; }

  // Paths with at least two points.
  int CountWorms() const;
  // The level as a level file: the one it was built from, or one read from the
  // hand-made paths and the counts above.
  std::shared_ptr<const LevelFile> FileData() const;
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
