/*
 * Answers taps on free worms by releasing further worms after a short delay. Activation takes a
 * snapshot of the level's worms, subscribes to the click event and fills the budget; each accepted
 * tap then starts a routine that picks, tags and clicks the extra worm. Two tallies run side by
 * side: releasesLeft_ is the shared budget that decides when to end, while usedCounts_ has one
 * entry per activation and decides when worm icons are hidden. ResetPowerUp also cancels routines
 * still waiting out their delay.
 */
#include "game/puzzle/powerups/DoubleReleaseController.h"

#include <glm/geometric.hpp>
#include <limits>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/IPlaymatePowerUps.h"
#include "game/core/MainGameServices.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/PlayAidsTuning.h"
#include "game/puzzle/SkinOutlineChanger.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormTags.h"
#include "game/puzzle/powerups/PowerUp.h"

namespace game {

void DoubleReleaseController::Awake() {
  if (MainGameServices* services = MainGameServices::Instance())
    services->RegisterService<DoubleReleaseController>(this);
}

void DoubleReleaseController::SetWorm(Level* level) {
  worms_.clear();
  if (level)
    for (const auto& w : level->Worms()) worms_.push_back(w);
}

void DoubleReleaseController::ActivatePowerUp() {
  active_ = true;
  if (powerUp) powerUp->IsBeingUsed = true;
  GameManager* manager = GameManager::Instance();
  SetWorm(manager ? manager->CurrentLevel().get() : nullptr);
  if (EventHub* hub = EventHub::Instance()) {
    engine::Ref<DoubleReleaseController> self(this);
    clicks_.push_back(hub->OnWormClicked.AddListener(
        [self](Worm* w) {
          if (self) self->OnWormClicked(w);
        },
        0, this));
  }
  releasesLeft_ = releaseCount;
  usedCounts_.push_back(releaseCount);
  OnReleaseCountChanged.Raise(releasesLeft_);
}

void DoubleReleaseController::OnWormClicked(Worm* worm) {
  // The tag test keeps a worm released by a power-up from spending budget or starting a further
  // release.
  if (!active_ || !worm || !worm->IsUnblocked() || worm->HasTag(WormTags::ReleasedByPowerUp))
    return;
  if (releasesLeft_ <= 0) return;
  // The tapped worm's use is charged at once but not announced; listeners hear the count only
  // after the extra worm's use. From 5, a tap gives 4 and the routine raises 3.
  --releasesLeft_;
  DecreaseUsedCounts();
  routines_.push_back(StartRoutine(ExtraRelease(engine::Ref<Worm>(worm))));
}

engine::Routine DoubleReleaseController::ExtraRelease(engine::Ref<Worm> tapped) {
  co_await engine::Seconds{RELEASE_DELAY};
  // The tap itself may have spent the last use: with 1 left, it drops to 0 and the power-up ends
  // here without an extra worm.
  if (releasesLeft_ <= 0) {
    End();
    co_return;
  }
  // One extra worm per activation still counted after the delay. A turn that finds no worm is only
  // logged, and the single use below is charged all the same.
  const size_t activations = usedCounts_.size();
  for (size_t i = 0; i < activations; ++i) {
    Worm* other = tapped ? ChooseAnotherWorm(*tapped) : nullptr;
    if (!other) {
      engine::log::Info("{}", NO_WORM_LOG);
      continue;
    }
    anotherWorm_ = other;
    // Tagged before OnClick so that a click event for this worm would be ignored by OnWormClicked.
    other->Tag(WormTags::ReleasedByPowerUp);
    other->SetIgnoreMoveCount(true);
    other->OnClick();
    PlayReleaseEffect(*other);
  }
  --releasesLeft_;
  OnReleaseCountChanged.Raise(releasesLeft_);
  DecreaseUsedCounts();
  if (releasesLeft_ <= 0) End();
}

Worm* DoubleReleaseController::ChooseAnotherWorm(const Worm& tapped) const {
  Worm* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  const glm::vec3 from = tapped.HeadPositionWorld();
  for (const auto& ref : worms_) {
    Worm* w = ref.get();
    if (!w || w == &tapped || w->IsUnblocked() || w->IsReleased()) continue;
    engine::RaycastHit hit;
    if (!w->CanReleased(hit)) continue;
    const glm::vec3 d = w->HeadPositionWorld() - from;
    // Squared distance orders the worms as the true distance would, without a square root.
    const float distance = glm::dot(d, d);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = w;
    }
  }
  return best;
}

void DoubleReleaseController::PlayReleaseEffect(Worm& worm) {
  if (auto* outline = worm.gameObject().GetComponentInChildren<SkinOutlineChanger>())
    outline->Highlight(PlayAidsTuning::Shared().hint);
  engine::ui::Text* source = releasedText.get();
  if (!source) return;
  engine::ui::Text* text = nullptr;
  // Pooled entries whose text is gone are dropped until a usable one turns up; failing that, the
  // template is copied.
  while (!textPool_.empty() && !text) {
    text = textPool_.front().get();
    textPool_.pop_front();
  }
  if (!text) text = engine::Instantiate(*source, source->gameObject().transform().parent());
  if (!text) return;
  text->gameObject().SetActive(true);
  glm::vec2 place{0.0f};
  if (engine::Camera* camera = engine::Camera::main()) {
    const glm::vec3 v = camera->WorldToViewportPoint(worm.HeadPositionWorld());
    // A head at viewport (0.5, 0.25) lands at (540, 480) with the default resolution. Without a
    // main camera the text stays at (0, 0).
    place = {v.x * referenceResolution.x, v.y * referenceResolution.y};
  }
  engine::ui::RectTransform* rt = text->rectTransform();
  rt->SetAnchoredPosition(place);
  // A reused text comes back at full scale and faded out, so both are set again before the tweens
  // start.
  text->transform().SetLocalScale(glm::vec3(0.3f));
  text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  engine::Tweens::Scale(text->transform(), 1.0f, 0.25f).SetEase(engine::Ease::OutBack, 2.5f);
  engine::ui::UITweens::AnchorMoveY(*rt, place.y + 15.0f, 0.5f).SetDelay(0.4f);
  engine::Ref<DoubleReleaseController> self(this);
  engine::Ref<engine::ui::Text> ref(text);
  // Shares the rise's delay and duration, so the text returns to the pool as both finish, 0.9 s
  // after it appeared.
  engine::ui::UITweens::Fade(*text, 0.0f, 0.5f).SetDelay(0.4f).OnComplete([self, ref] {
    if (!ref) return;
    ref->gameObject().SetActive(false);
    if (self) self->textPool_.push_back(ref);
  });
}

void DoubleReleaseController::DecreaseUsedCounts() {
  int removed = 0;
  // Walks backwards so that erasing an entry doesn't shift those still to be visited. {1, 5}
  // becomes {4} with one removed.
  for (size_t i = usedCounts_.size(); i-- > 0;) {
    if (--usedCounts_[i] <= 0) {
      usedCounts_.erase(usedCounts_.begin() + static_cast<std::ptrdiff_t>(i));
      ++removed;
    }
  }
  if (removed <= 0) return;
  if (hideWorm)
    hideWorm(removed);
  else if (IPlaymatePowerUps* challenge = IPlaymatePowerUps::Current())
    challenge->HideWorm(removed);
}

void DoubleReleaseController::End() {
  // Every activation's subscription goes, so a later activation handles each tap once.
  clicks_.clear();
  active_ = false;
  if (powerUp) powerUp->IsBeingUsed = false;
}

void DoubleReleaseController::ResetPowerUp() {
  End();
  // Stops releases still waiting, which would otherwise run on after the reset.
  for (engine::RoutineId& id : routines_) StopRoutine(id);
  routines_.clear();
  releasesLeft_ = 0;
  usedCounts_.clear();
}

}  // namespace game
