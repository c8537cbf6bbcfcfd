/*
 * Runs levels with EscapeData, where each king worm tapped free sends a key to the chest. Loading
 * tags the kings and resets the count; a click then counts the king, starts its key and releases
 * the worm. A loss is checked right at the click, a win only when the chest has dealt with an
 * arriving key. Both share called_, so one outcome is raised until AddExtraMove clears it.
 */
#include "game/challenges/KingWormChallenge.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/challenges/ChallengeAsset.h"
#include "game/challenges/ChallengeModes.h"
#include "game/challenges/ChallengeWarning.h"
#include "game/challenges/KingWormChest.h"
#include "game/challenges/UIChallengeLevel.h"
#include "game/core/EventHub.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIWorldPosition.h"

namespace game {

// Tags a worm KingWorm when it is longer than all before it, otherwise KingShortWorm. The first
// length is the starting mark, so the first worm is always short, and so is a tie: 3, 5, 5, 7
// gives short, king, short, king.
std::vector<WormTags> KingWormChallenge::KingTags(const std::vector<float>& lengths) {
  std::vector<WormTags> tags;
  if (lengths.empty()) return tags;
  float longest = lengths.front();
  for (float length : lengths) {
    if (length > longest) {
      longest = length;
      tags.push_back(WormTags::KingWorm);
    } else {
      tags.push_back(WormTags::KingShortWorm);
    }
  }
  return tags;
}

void KingWormChallenge::Awake() {
  if (EventHub* hub = EventHub::Instance())
    subscriptions_.push_back(
        hub->OnLevelLoaded.AddListener([this](Level* l) { OnLevelLoaded(l); }, 0, this));
}

void KingWormChallenge::OnDestroy() {
  subscriptions_.clear();
  clicked_.Reset();
}

void KingWormChallenge::OnLevelLoaded(Level* level) {
  level_ = engine::Ref<Level>(level);
  auto* data = level && level->IsChallengeLevel()
                   ? dynamic_cast<EscapeData*>(level->ChallengeData())
                   : nullptr;
  ChallengeModes& modes = ChallengeModes::Get();
  // Dropped for every level, so clicks are heard only in this mode and never twice after a reload.
  clicked_.Reset();
  if (!data) {
    if (engine::GameObject* v = view.get()) v->SetActive(false);
    modes.addExtraMove = nullptr;
    modes.keysCollected = nullptr;
    return;
  }
  if (EventHub* hub = EventHub::Instance())
    clicked_ = hub->OnWormClicked.AddListener([this](Worm* w) { OnWormClicked(w); }, 0, this);
  engine::Ref<KingWormChallenge> self(this);
  modes.addExtraMove = [self](int moves) {
    if (self) self->AddExtraMove(moves);
  };
  modes.keysCollected = [self] { return self ? self->filledCount_ : 0; };
  if (UIChallengeLevel* intro = UIChallengeLevel::Instance()) intro->ShowChallengeLevel(data);
  if (engine::GameObject* v = view.get()) v->SetActive(true);
  Initialize();
  filledCount_ = 0;
  called_ = false;
}

void KingWormChallenge::Initialize() {
  if (KingWormChest* chest = kingWormChest.get()) {
    chest->Init();
    chestTargetCount_ = chest->GetTargetCount();
  }
  Level* level = level_.get();
  if (!level) return;
  std::vector<Worm*> kings;
  std::vector<float> lengths;
  // Empty references are skipped in both lists together, so tags[i] belongs to kings[i].
  for (const auto& w : level->KingWorms())
    if (Worm* worm = w.get()) {
      kings.push_back(worm);
      lengths.push_back(worm->Length());
    }
  const std::vector<WormTags> tags = KingTags(lengths);
  for (size_t i = 0; i < kings.size(); ++i) {
    kings[i]->Tag(tags[i]);
    // A king wears its forced colour so that the player can find it.
    if (engine::GameObject* skin = kings[i]->skinContainer.get())
      if (auto* r = skin->GetComponentInChildren<engine::MeshRenderer>(true))
        if (auto m = kings[i]->ForceMaterial()) r->SetSharedMaterial(m);
  }
}

// Ignores worms of other levels. A king counts only if it can leave right now and no outcome has
// been raised. CheckLose runs for ordinary worms too, and after the count, so a king freed with
// the last move is included.
void KingWormChallenge::OnWormClicked(Worm* worm) {
  if (!worm || !level_ || worm->GetLevel() != level_.get()) return;
  engine::RaycastHit hit;
  const bool king = worm->HasTag(WormTags::KingWorm) || worm->HasTag(WormTags::KingShortWorm);
  if (king && !called_ && worm->CanReleased(hit)) {
    ++filledCount_;
    // The count is raised first because SendKey takes the chest part from it, and the worm is
    // released last so that the key starts from the head's position at the tap.
    SendKey(*worm);
    worm->Release();
  }
  CheckLose();
}

void KingWormChallenge::SendKey(Worm& worm) {
  KingWormChest* chest = kingWormChest.get();
  // A key flies to its part's place; a king worm beyond the parts aims at the last one.
  const int parts = chest ? chest->GetTargetCount() : 0;
  // With 3 parts, the second king gives part 1 and a fifth is held at part 2. The inner max keeps
  // the upper bound at 0 when there are no parts, as std::clamp needs a range that is not
  // reversed.
  const int part = std::clamp(filledCount_ - 1, 0, std::max(parts - 1, 0));
  glm::vec3 target(0.0f);
  if (chest && part < static_cast<int>(chest->chestPartsPos.size()))
    if (auto* rt = chest->chestPartsPos[static_cast<size_t>(part)].get())
      target = UIWorldPosition::Of(rt->transform());
  engine::Ref<KingWormChallenge> self(this);
  // The win is checked in the chest's own callback, not at the moment the key lands.
  auto arrived = [self] {
    if (!self) return;
    if (KingWormChest* c = self->kingWormChest.get()) {
      engine::Ref<KingWormChallenge> me = self;
      c->KeyArrived([me] {
        if (me) me->CheckWin();
      });
    }
  };
  engine::ui::RectTransform* parent = spriteParent.get();
  engine::Camera* camera = engine::Camera::main();
  // Without a parent or a camera no key is drawn, but the arrival comes after the same total time.
  if (!parent || !camera) {
    engine::Tweens::NewSequence(this)
        .AppendInterval(waitDelay + scaleDuration + toMoveContainerDuration)
        .AppendCallback(arrived);
    return;
  }
  engine::ui::Image* key = engine::ui::UIFactory::CreateImage("Key", parent, {80.0f, 80.0f},
                                                              "ChallengeKey", UIStyle::kCoin);
  key->SetRaycastTarget(false);
  engine::Transform* t = &key->transform();
  engine::GameObject* object = &key->gameObject();
  UIWorldPosition::Place(*t, camera->WorldToScreenPoint(worm.HeadPositionWorld()));
  // Zero size hides the key during waitDelay. It then grows to 1.6 on the spot and shrinks to 0.5
  // while flying.
  t->SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(*t, 1.6f, scaleDuration).SetDelay(waitDelay);
  engine::Tweens::Scale(*t, 0.5f, toMoveContainerDuration).SetDelay(waitDelay + scaleDuration);
  engine::Tweens::To([t] { return UIWorldPosition::Of(*t); },
                     [t](glm::vec3 p) { UIWorldPosition::Place(*t, p); }, target,
                     toMoveContainerDuration, object)
      .SetDelay(waitDelay + scaleDuration)
      .OnComplete([object, arrived] {
        engine::Destroy(object);
        arrived();
      });
}

// Fails the level when the moves are used up and the count differs from the chest's target. With a
// target of 3, two kings and no moves left lose; three do not, and the win follows when a key
// arrives.
void KingWormChallenge::CheckLose() {
  Level* level = level_.get();
  if (!level) return;
  const int left = level->MovesLeft();
  ChallengeWarning* warning = ChallengeWarning::Instance();
  if (left <= WARNING_MOVES && warning) warning->StartChallengeWarning();
  if (left <= 0 && filledCount_ != chestTargetCount_ && !called_) {
    // Has to come after the start above, which may have run in this same call.
    if (warning) warning->StopChallengeWarning();
    called_ = true;
    HideChest();
    if (EventHub* hub = EventHub::Instance()) hub->OnLevelFailed.InvokeEvent(level);
  }
}

// The count rises at the tap, so two keys may still be flying when it reaches the target. The
// first to arrive raises the completion, and called_ stops the second.
void KingWormChallenge::CheckWin() {
  if (filledCount_ != chestTargetCount_ || called_) return;
  called_ = true;
  if (ChallengeWarning* warning = ChallengeWarning::Instance()) warning->StopChallengeWarning();
  if (EventHub* hub = EventHub::Instance()) hub->OnLevelCompleted.InvokeEvent(level_.get());
}

// Clearing called_ lets kings be counted again and a second loss be raised. The chest hidden by
// the loss returns, and the kings already counted are kept.
void KingWormChallenge::AddExtraMove(int extraMoveCount) {
  called_ = false;
  if (KingWormChest* chest = kingWormChest.get()) chest->ShowChest();
  if (Level* level = level_.get()) level->AddMoveCount(extraMoveCount);
}

void KingWormChallenge::HideChest() {
  if (KingWormChest* chest = kingWormChest.get()) chest->HideChest();
}

}  // namespace game
