#pragma once
// Treasure Hunt: the worms on forced-colour positions are king worms. A king
// worm tapped while its way out is free sends a key to the chest; the level is
// won when the chest has opened (its last part broken), and lost when the
// moves run out with keys missing. The frame warns from five moves left.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/puzzle/WormTags.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class KingWormChest;
class Level;
class Worm;

class KingWormChallenge : public Singleton<KingWormChallenge> {
 public:
  KingWormChallenge() = default;
  // Holds its subscriptions; never copied.
  KingWormChallenge(const KingWormChallenge&) = delete;

  static constexpr int WARNING_MOVES = 5;

  float scaleDuration = 0.5f;
  float toMoveContainerDuration = 0.2f;
  float waitDelay = 0.2f;

  // ---- set by the scene ----
  engine::Ref<KingWormChest> kingWormChest;
  engine::Ref<engine::ui::RectTransform> spriteParent;
  engine::Ref<engine::GameObject> view;

  void Awake() override;
  void OnDestroy() override;

  // The tags of king worms of these lengths, in order: the first is a short
  // king, a later one the king only when longer than every one before it.
  static std::vector<WormTags> KingTags(const std::vector<float>& lengths);

  void OnLevelLoaded(Level* level);
  void OnWormClicked(Worm* worm);
  void CheckLose();
  void CheckWin();
  void AddExtraMove(int extraMoveCount);
  void HideChest();

  int FilledCount() const { return filledCount_; }
  int ChestTargetCount() const { return chestTargetCount_; }
  bool Called() const { return called_; }

 private:
  void Initialize();
  void SendKey(Worm& worm);

  engine::Ref<Level> level_;
  int filledCount_ = 0;
  int chestTargetCount_ = 0;
  bool called_ = false;
  std::vector<engine::Subscription> subscriptions_;
  engine::Subscription clicked_;
};

}  // namespace game
