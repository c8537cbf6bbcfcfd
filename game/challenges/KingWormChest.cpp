/*
 * Runs the chest from reset to opening. Init puts parts and locks back and sets the counts, so it
 * must come before the first key. KeyArrived then opens one lock per key and starts a timed
 * sequence that ends in BreakPart, and the last key's sequence also swaps the chest picture and
 * reports back.
 */
#include "game/challenges/KingWormChest.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "game/core/RefSetters.h"

namespace game {

glm::vec2 KingWormChest::CalculatePartBreakOffset(int partIndex) {
  if (partIndex == 0) return {250.0f, 50.0f};
  if (partIndex == 1) return {0.0f, -200.0f};
  return {-250.0f, 50.0f};
}

glm::vec3 KingWormChest::CalculatePartBreakRot(int partIndex) {
  const float r = static_cast<float>(engine::Random::Shared().Range(30, 140));
  return {0.0f, 0.0f, partIndex < 2 ? -r : r};
}

// chestParts drives the loop; the two lock lists may be shorter, hence their size checks. A null
// part is skipped here but still counts towards the target, so it needs its own key.
void KingWormChest::Init() {
  ToggleChestClosed(true);
  for (size_t i = 0; i < chestParts.size(); ++i) {
    if (engine::GameObject* part = chestParts[i].get()) {
      part->SetActive(true);
      part->transform().SetLocalScale(glm::vec3(1.0f));
      part->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
      if (auto* rt = engine::ui::RectTransform::Of(*part)) rt->SetAnchoredPosition({0, 0});
    }
    if (i < lockClosed.size()) {
      SetActive(lockClosed[i], true);
      if (engine::GameObject* g = lockClosed[i].get()) g->transform().SetLocalScale(glm::vec3(1));
    }
    if (i < lockOpened.size()) SetActive(lockOpened[i], false);
  }
  targetCount_ = GetTargetCount();
  unlockedCount_ = 0;
  opened_ = false;
  turns_.clear();
  ShowChest();
}

void KingWormChest::ShowChest() {
  gameObject().SetActive(true);
}

void KingWormChest::HideChest() {
  gameObject().SetActive(false);
}

void KingWormChest::ToggleChestClosed(bool closed) {
  SetActive(chestClosedImage, closed);
  SetActive(chestOpenedImage, !closed);
}

// Only the callback of the key that reaches the target is kept; one passed with an earlier key is
// dropped.
void KingWormChest::KeyArrived(std::function<void()> callback) {
  // A key past the last part has nothing to open.
  if (unlockedCount_ >= targetCount_) return;
  // Counted at once, not after the delay, so keys landing close together each get their own part
  // index.
  ++unlockedCount_;
  const int part = unlockedCount_ - 1;
  if (part < static_cast<int>(lockClosed.size()))
    SetActive(lockClosed[static_cast<size_t>(part)], false);
  if (part < static_cast<int>(lockOpened.size()))
    SetActive(lockOpened[static_cast<size_t>(part)], true);
  engine::Ref<KingWormChest> self(this);
  auto seq = engine::Tweens::NewSequence(this);
  seq.AppendInterval(PART_BREAK_DELAY).AppendCallback([self, part] {
    if (self) self->BreakPart(part);
  });
  // The steps run one after the other: the last part breaks 0.43 s after its key and the chest
  // opens at 0.93 s, while that part's one-second flight is still going.
  if (unlockedCount_ == targetCount_)
    seq.AppendInterval(OPEN_DELAY).AppendCallback([self, callback = std::move(callback)] {
      if (!self || self->opened_) return;
      self->opened_ = true;
      self->ToggleChestClosed(false);
      if (callback) callback();
    });
}

// The turn is drawn and recorded before any check, so a part missing from the scene still uses up
// one random draw.
void KingWormChest::BreakPart(int part) {
  const glm::vec3 turn = CalculatePartBreakRot(part);
  turns_.push_back(turn);
  if (part >= static_cast<int>(chestParts.size())) return;
  engine::GameObject* object = chestParts[static_cast<size_t>(part)].get();
  auto* rt = object ? engine::ui::RectTransform::Of(*object) : nullptr;
  if (!rt) return;
  // The part's own position is only the fallback. With a key target at (100, 300), part 1 ends at
  // (100, 100).
  glm::vec2 from = rt->anchoredPosition();
  if (part < static_cast<int>(chestPartsPos.size()))
    if (auto* target = chestPartsPos[static_cast<size_t>(part)].get())
      from = target->anchoredPosition();
  const glm::vec2 to = from + CalculatePartBreakOffset(part);
  engine::Tweens::To([rt] { return rt->anchoredPosition(); },
                     [rt](glm::vec2 p) { rt->SetAnchoredPosition(p); }, to, 1.0f, object);
  engine::Tweens::Scale(object->transform(), 0.0f, 1.0f);
  engine::Tweens::LocalRotate(object->transform(), glm::quat(glm::radians(turn)), 1.0f);
}

}  // namespace game
