#pragma once
// In "Main", counts the worms the player releases and banks the count under "Worm_ShootCount"
// when a level is completed; its button opens the island scene. It runs only in the island
// variant (IslandMetaTest not in its control group) and switches itself off otherwise.
#include "engine/core/Component.h"
#include "game/core/Singleton.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class Level;
class WormCollector;

class WormCollectCountText : public engine::Component {
 public:
  bool updateOnChange = false;
  engine::ui::Text* textObj = nullptr;

  void OnEnable() override;
  void OnDestroy() override;
  void UpdateText();

 private:
  bool isListeningToChange_ = false;
  engine::Subscription sub_;
};

class WormCollector : public Singleton<WormCollector> {
 public:
  static constexpr const char* kBankKey = "Worm_ShootCount";

  WormCollectCountText* wormCollectCountText = nullptr;

  void Start() override;

  void OnLevelLoaded(Level* level);
  // The count at a level's load: the bank plus the worms the level has already released.
  void StartCount(int totalWorms, int wormsLeft);
  void OnWormReleased();
  void OnLevelCompleted();
  void OnIslandButton();

  int CollectedCount() const { return collectedCount_; }
  void SetCollectedCount(int count);

  // The count beside an island button, at the top right of the play screen.
  static WormCollector* Build(engine::ui::RectTransform* parent);

 private:
  void Refresh();
  int collectedCount_ = 0;
};

}  // namespace game
