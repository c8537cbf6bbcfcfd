#pragma once
// The Color Box mode on screen: the two shown boxes, the stock row below them
// and the worm pictures flying between the level, the boxes and the slots.
// The rules are ColorBoxModel's; this component asks it on every worm call,
// animates its answers and reports the landings back. It switches itself on
// for a Color Box level (opening the intro) and off for any other, and raises
// the level's failure when the stock fills and its completion 0.2 s after the
// last box has been filled.
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/challenges/ColorBoxModel.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace game {

class Level;
class Worm;

class ContainerManager : public Singleton<ContainerManager> {
 public:
  ContainerManager() = default;
  // Holds its subscriptions; never copied.
  ContainerManager(const ContainerManager&) = delete;

  float waitDelay = 0.4f;
  float toMoveContainerDuration = 0.35f;
  float showContainerDuration = 0.2f;
  float wormToStockDuration = 0.3f;
  // Seconds from the last box filled to the level's completion.
  float winDelay = 0.2f;

  // ---- set by the scene ----
  // Shown while a Color Box level is loaded.
  engine::Ref<engine::GameObject> view;
  // Parents of the boxes and the slots, and of the flying pictures.
  engine::Ref<engine::ui::RectTransform> boxesParent, stockParent, spriteParent;

  void Awake() override;
  void OnDestroy() override;

  // From the worm (through ChallengeModes).
  bool CanGetWorm(Worm& worm);
  bool CanMove(Worm& worm);
  void WormReleased(Worm& worm);
  // The continue: one stock slot more, refilled when the intro closes.
  void AddStock();

  // Blue, red, green, purple, teal or yellow from the worm's material name
  // ("purple" wins over "red" when both are in it); None otherwise.
  static ContainerType GetTypeFromWormMat(const Worm* worm);
  static ContainerType TypeFromMaterialName(std::string name);
  static glm::vec4 GetWormColor(ContainerType type);

  const ColorBoxModel& Model() const { return model_; }
  bool IsActive() const { return active_; }
  // Pictures flying to each slot (at most one per slot).
  size_t FlyingToSlots() const { return toSlot_.size(); }

 private:
  struct BoxView {
    engine::Ref<engine::GameObject> root;
    std::vector<engine::Ref<engine::ui::Image>> places;
  };

  void OnLevelLoaded(Level* level);
  void OnLevelFailed(Level* level);
  void OnIntroClosed();
  void Clear();
  void Register(bool on);
  void BuildBox(int box, bool slideIn);
  void BuildSlots();
  glm::vec2 PlacePosition(int place) const;
  glm::vec2 SlotPosition(int slot) const;
  glm::vec2 BoxPlacePosition(int box, int index) const;
  engine::ui::Image* Picture(ContainerType type, glm::vec2 from);
  void Fly(engine::ui::Image* picture, glm::vec2 to, float delay, float duration,
           std::function<void()> landed);
  void LandInBox(int box);
  void BoxComplete(int box);
  void BoxArrived(int box);
  void Handoff(const std::vector<ColorBoxModel::Handoff>& handoffs);
  void ShowSlots();
  void CheckOutcome();
  glm::vec2 ScreenPointOf(Worm& worm) const;

  ColorBoxModel model_;
  bool active_ = false;
  engine::Ref<Level> level_;
  std::map<int, BoxView> boxViews_;
  std::vector<engine::Ref<engine::ui::Image>> slotViews_;
  // The picture flying to each slot, so freeing a slot touches only its own.
  std::map<int, engine::Ref<engine::GameObject>> toSlot_;
  std::vector<engine::Ref<engine::GameObject>> flying_;
  std::vector<engine::Subscription> subscriptions_;
  engine::Subscription introClosed_;
};

}  // namespace game
