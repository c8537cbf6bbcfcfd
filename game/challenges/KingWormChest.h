#pragma once
// The Treasure Hunt chest: parts held by locks. Each key that arrives opens
// the next lock (parts break in arrival order 0, 1, 2...), and 0.43 s later
// its part flies off, turned by a random 30 to 139 degrees; when the last part
// has broken the chest opens 0.5 s later and the callback runs, once. A key
// beyond the parts has no part to break and changes nothing.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

class KingWormChest : public engine::Component {
 public:
  static constexpr float PART_BREAK_DELAY = 0.43f;
  static constexpr float OPEN_DELAY = 0.5f;

  // ---- set by the scene ----
  engine::Ref<engine::GameObject> chestOpenedImage, chestClosedImage;
  std::vector<engine::Ref<engine::GameObject>> lockOpened, lockClosed, chestParts;
  // The key target of each part.
  std::vector<engine::Ref<engine::ui::RectTransform>> chestPartsPos;

  void Init();
  void ShowChest();
  void HideChest();
  void ToggleChestClosed(bool closed);
  // A key has arrived.
  void KeyArrived(std::function<void()> callback);

  int GetTargetCount() const { return static_cast<int>(chestParts.size()); }
  int UnlockedCount() const { return unlockedCount_; }
  bool IsChallengeComplete() const { return targetCount_ == unlockedCount_; }
  bool IsOpened() const { return opened_; }
  // Where a part breaks to, from its key target: part 0 (+250, +50), part 1
  // (0, -200), any other (-250, +50).
  static glm::vec2 CalculatePartBreakOffset(int partIndex);
  // About the screen's axis: parts 0 and 1 clockwise (negative), others counter-clockwise.
  static glm::vec3 CalculatePartBreakRot(int partIndex);
  // The last turn drawn, for tests.
  const std::vector<glm::vec3>& Turns() const { return turns_; }

 private:
  void BreakPart(int part);

  int targetCount_ = 0;
  int unlockedCount_ = 0;
  bool opened_ = false;
  std::vector<glm::vec3> turns_;
};

}  // namespace game
