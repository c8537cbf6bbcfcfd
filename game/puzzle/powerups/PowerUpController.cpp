/*
 * Carries out the power-ups as components that react to their asset's OnActivate event. The base
 * class subscribes on enable and routes the event to the virtual ActivatePowerUp, and the home
 * screen state to ResetPowerUp. Effects that take time run as routines, which hold scene objects
 * through Ref because these can be destroyed between frames. The hand is the one with a queue: a
 * counter of activations, one routine that serves them, and a click listener that hands it the
 * tapped worm.
 */
#include "game/puzzle/powerups/PowerUpController.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UITweens.h"
#include "engine/util/Random.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/IGameStateManager.h"
#include "game/core/IPlaymatePowerUps.h"
#include "game/puzzle/CameraController.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/MoveCountUI.h"
#include "game/puzzle/PickableWorm.h"
#include "game/puzzle/PlayAidsTuning.h"
#include "game/puzzle/SkinOutlineChanger.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormPicker.h"
#include "game/puzzle/WormTags.h"
#include "game/puzzle/powerups/PowerUp.h"

namespace game {
namespace {

// The pointer is borrowed and may be null, so routines look the level up again after a wait
// instead of holding it.
Level* CurrentLevel() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->CurrentLevel().get() : nullptr;
}

}  // namespace

// ---- base ----

void PowerUpController::OnEnable() {
  // The asset has to be assigned before the component is enabled; otherwise nothing is subscribed
  // until the next enable.
  if (!powerUp) return;
  engine::Ref<PowerUpController> self(this);
  activate_ = powerUp->OnActivate.Subscribe(
      [self] {
        if (self) self->ActivatePowerUp();
      },
      this);
  state_ = GameManager::OnGameStateChange().Subscribe(
      [self](GameState state) {
        if (self && state == GameState::HomeScreen) self->ResetPowerUp();
      },
      this);
}

void PowerUpController::OnDisable() {
  activate_.Reset();
  state_.Reset();
  // The flag lives on the asset, not on this component, so it would stay set after the controller
  // is gone and others that read it would go on waiting.
  if (powerUp) powerUp->IsBeingUsed = false;
}

bool PowerUpController::HideSideButtons() {
  IGameStateManager* loop = IGameStateManager::Find();
  if (!loop || loop->CurrentState() != GameState::Playing) return false;
  loop->ToggleSideButtons(false, true);
  return true;
}

// Takes the result of HideSideButtons, so buttons that this power-up didn't hide are left as they
// are.
void PowerUpController::ShowSideButtons(bool hidden) {
  if (!hidden) return;
  if (IGameStateManager* loop = IGameStateManager::Find()) loop->ToggleSideButtons(true, true);
}

// ---- extra moves ----

void ExtraMovePowerUpController::ActivatePowerUp() {
  StartRoutine(MoveRoutine());
}

engine::Routine ExtraMovePowerUpController::MoveRoutine() {
  // Held as a Ref because the counter can disappear during the animation; it is tested again
  // before each later use. Without a counter the label is created with a null parent and the moves
  // are still granted.
  engine::Ref<MoveCountUI> counter(engine::FindObjectOfType<MoveCountUI>());
  engine::ui::RectTransform* parent =
      counter ? engine::ui::RectTransform::Of(counter->gameObject()) : nullptr;
  if (counter) counter->HideMoveText();
  engine::ui::Text* text = engine::ui::UIFactory::CreateText(
      "ExtraMoveCount", parent, {300.0f, 140.0f}, "+" + std::to_string(extraMoveCount), 96,
      engine::ui::FontStyle::Bold);
  text->SetRaycastTarget(false);
  label_ = &text->gameObject();
  // It rises from below into the counter while it shrinks away.
  text->rectTransform()->SetAnchoredPosition(FLY_FROM);
  engine::ui::UITweens::AnchorMove(*text->rectTransform(), glm::vec2(0.0f), toMoveCountDuration)
      .SetEase(engine::Ease::OutQuad);
  // The shrink tween is the clock of the routine: it lasts as long as the flight, and the moves
  // are added once it is no longer active.
  engine::Tween shrink =
      engine::Tweens::Scale(text->gameObject().transform(), 0.0f, toMoveCountDuration)
          .SetEase(engine::Ease::Linear);
  while (shrink.IsActive()) co_await engine::NextFrame{};
  if (label_) engine::Destroy(label_.get());
  label_ = nullptr;
  if (counter) counter->ShowMoveText();
  // Looked up only now, so the moves go to the level that is current when the label arrives, with
  // the "+5" turning 3 moves left into 8.
  if (Level* level = CurrentLevel()) {
    level->AddMoveCount(extraMoveCount);
  } else {
    engine::log::Warn("No active level found to update the move count.");
  }
  // Has to follow AddMoveCount, or the counter would show the old total.
  if (counter) counter->UpdateText();
}

// ---- hint ----

void HintPowerUpController::OnEnable() {
  PowerUpController::OnEnable();
  // The check needs no instance, so the lambda captures nothing and can stay on the asset after
  // this controller is gone.
  if (powerUp) powerUp->canActivate = [] { return HasCandidate(); };
}

// Stops at the first worm that is still in place, is not already unblocked and reports that it can
// be released. The hit is only an output CanReleased needs; its content is not used.
bool HintPowerUpController::HasCandidate() {
  Level* level = CurrentLevel();
  if (!level) return false;
  for (const engine::Ref<Worm>& ref : level->Worms()) {
    Worm* w = ref.get();
    if (!w || w->IsReleased() || w->IsUnblocked()) continue;
    engine::RaycastHit hit;
    if (w->CanReleased(hit)) return true;
  }
  return false;
}

// The level picks the worm through HintWorm. The outline is optional, and the event goes out even
// when the skin has none.
void HintPowerUpController::ActivatePowerUp() {
  Level* level = CurrentLevel();
  Worm* worm = nullptr;
  if (!level || !level->HintWorm(worm) || !worm) return;
  if (engine::GameObject* skin = worm->SkinContainer())
    if (auto* outline = skin->GetComponent<SkinOutlineChanger>()) outline->DoHintHighlight();
  if (EventHub* hub = EventHub::Instance()) hub->OnWormHinted.InvokeEvent(worm);
}

// ---- hand ----

void HandPowerUpController::ActivatePowerUp() {
  // Counted before the check for a running routine, so an activation during a pick is queued. Two
  // quick activations give 2 and one routine; the first tap leaves 1, which makes the loop run
  // again, and the second leaves 0, which ends it.
  ++called_;
  // A pick under way serves this activation when it ends.
  if (routine_) return;
  routine_ = StartRoutine(PickRoutine());
}

engine::Routine HandPowerUpController::PickRoutine() {
  while (called_ > 0) {
    powerUp->IsBeingUsed = true;
    sideButtonsHidden_ = HideSideButtons();
    // The worm of the previous turn must be forgotten before the wait, or the loop below would end
    // at once without a tap.
    selected_ = nullptr;
    waiting_ = true;
    if (EventHub* hub = EventHub::Instance()) {
      engine::Ref<HandPowerUpController> self(this);
      // Before the level's own listener, which then counts no move.
      click_ = hub->OnWormClicked.AddListener(
          [self](Worm* w) {
            if (self) self->OnWormClicked(w);
          },
          999, this);
    }
    CameraController* camera = CameraController::Instance();
    engine::Transform& parent = camera ? camera->transform() : transform();
    picker_ = WormPickHand::Create(parent, PlayAidsTuning::Shared().hand);
    picker_->Activate();
    while (!selected_) co_await engine::NextFrame{};
    Worm* worm = selected_.get();
    auto* pickable = worm->gameObject().AddComponent<PickableWorm>();
    pickable->Initialize(*worm);
    if (picker_) picker_->PickWorm(pickable, nullptr);
    // The event follows PickWorm, so its listeners run when the hand has already been told to take
    // the worm.
    if (EventHub* hub = EventHub::Instance()) hub->OnWormPickedUp.InvokeEvent(worm);
    ShowSideButtons(sideButtonsHidden_);
    sideButtonsHidden_ = false;
    powerUp->IsBeingUsed = false;
    co_await engine::NextFrame{};
  }
  // Cleared so that the next activation starts a new routine; a leftover id would make
  // ActivatePowerUp return early.
  routine_ = {};
}

void HandPowerUpController::OnWormClicked(Worm* worm) {
  // One tap serves one pick.
  if (!waiting_ || !worm) return;
  // Closed before anything else, so a second tap in the same frame can't replace the chosen worm
  // or use up another turn.
  waiting_ = false;
  click_.Reset();
  selected_ = worm;
  // The tag marks the worm as taken by a power-up, and the block is set here in the click itself,
  // without waiting for the routine's next frame.
  worm->Tag(WormTags::ReleasedByPowerUp);
  worm->BlockAction();
  if (called_ > 0) --called_;
}

void HandPowerUpController::ResetPowerUp() {
  // A pick still waiting for its tap ends here, with the turns queued behind it.
  StopRoutine(routine_);
  // Stopping the routine skips the rest of its body, so everything it would have undone is undone
  // here: the listener, the side buttons and the flag on the asset.
  routine_ = {};
  called_ = 0;
  waiting_ = false;
  click_.Reset();
  ShowSideButtons(sideButtonsHidden_);
  sideButtonsHidden_ = false;
  if (powerUp) powerUp->IsBeingUsed = false;
  // A hand without a worm is removed. One that has already been given its worm is only let go of,
  // so that it can finish.
  if (picker_ && !selected_) engine::Destroy(&picker_->gameObject());
  picker_ = nullptr;
}

// ---- gift ----

void GiftPowerUpController::ActivatePowerUp() {
  StartRoutine(GiftRoutine());
}

engine::Routine GiftPowerUpController::GiftRoutine() {
  IPlaymatePowerUps* challenge = IPlaymatePowerUps::Current();
  if (!challenge) co_return;
  AdvanceProfiles(challenge->ProfileButtons(), progressIncrement, analyticIdToExclude);
  co_await engine::NextFrame{};
}

// The first pass only looks, because a random profile holding the gift may come after the gift's
// own button. With an increment of 2 and the buttons gift, hint and random, a random one holding
// "gift" lets all three advance by 2; if it holds "hint", the gift's button is left out.
void GiftPowerUpController::AdvanceProfiles(const std::vector<IPlaymateProfileButton*>& buttons,
                                            int increment, const std::string& giftId) {
  auto isGift = [&](const IPlaymateProfileButton* b) {
    return !b->IsRandom() && b->PowerUpAnalyticId() == giftId;
  };
  bool anyGift = false, randomGift = false;
  for (const IPlaymateProfileButton* b : buttons) {
    if (!b) continue;
    if (isGift(b))
      anyGift = true;
    else if (b->IsRandom() && b->PowerUpAnalyticId() == giftId)
      randomGift = true;
  }
  const bool skipGifts = anyGift && !randomGift;
  for (IPlaymateProfileButton* b : buttons) {
    if (!b || (skipGifts && isGift(b))) continue;
    b->UpdateProgress(increment);
  }
}

// ---- random ----

void RandomPowerUpController::ActivatePowerUp() {
  if (availablePowerUps.empty())
    engine::log::Warn("No power-ups assigned to the RandomPowerUpController");
}

// Range must exclude its upper bound here: for a list of 3 the valid indices are 0 to 2. The empty
// list is handled first because it has no valid index.
PowerUp* RandomPowerUpController::GetRandomPowerUp() const {
  if (availablePowerUps.empty()) return nullptr;
  const int n = static_cast<int>(availablePowerUps.size());
  return availablePowerUps[static_cast<size_t>(engine::Random::Shared().Range(0, n))];
}

}  // namespace game
