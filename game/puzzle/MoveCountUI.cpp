/*
 * Keeps the counter's text in step with the current level, and runs the pop-up that introduces it.
 * Refreshes arrive from the event hub (level loaded, worm clicked), from the puzzle seam and from
 * the counter being enabled. A full refresh sets the counter up on first use, settles the warning,
 * restarts the punch and writes the number; the quiet one just writes it. The pop-up hides the
 * counter while it is open and brings it back once its closing flight has ended.
 */
#include "game/puzzle/MoveCountUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/StringUtils.h"
#include "game/puzzle/ChallengeLevelData.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/PuzzleSeams.h"
#include "game/puzzle/Worm.h"
#include "game/ui/InfoPopUp.h"

namespace game {

namespace {
// Asked afresh at each refresh rather than taken from level_, which holds what the last load event
// passed in. Null without a manager or a level.
Level* CurrentGameLevel() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->CurrentLevel().get() : nullptr;
}
}  // namespace

// ---- MoveCountUI ----

void MoveCountUI::OnCloned(const engine::CloneMap& map) {
  // A cloned counter must write to its own text and image, not to those it was copied from.
  map.Remap(textObj);
  map.Remap(warning_img);
}

void MoveCountUI::Awake() {
  // The level refreshes the counter through this slot when moves are granted
  // or taken.
  engine::Ref<MoveCountUI> self(this);
  // The level passed in is ignored; the count is read from the manager's current level.
  PuzzleSeams::Get().updateMoveCounter = [self](Level&, bool animated) {
    if (!self) return;
    if (animated)
      self->UpdateText();
    else
      self->UpdateTextNoScale();
  };
}

// Both listeners capture a raw this, so they must not outlive the counter.
void MoveCountUI::OnDestroy() {
  levelLoaded_.Reset();
  wormClicked_.Reset();
  // The seam's closure holds a weak handle: once the counter is gone it does
  // nothing, and the next counter puts its own in place.
}

void MoveCountUI::OnEnable() {
  UpdateText();
}

void MoveCountUI::OnGameStateInitialize(GameStateController*) {
  if (EventHub* hub = EventHub::Instance())
    levelLoaded_ = hub->OnLevelLoaded.AddListener([this](Level* l) { OnLevelLoaded(l); }, 0, this);
}

void MoveCountUI::OnLevelLoaded(Level* level) {
  level_ = level;
  if (level && !level->IsChallengeLevel()) ShowMoveText();
  // Cleared before the refresh, so that UpdateText takes the branch that stops the pulse.
  warningEnabled_ = false;
  UpdateText();
}

void MoveCountUI::Initialize() {
  isInitialized_ = true;
  // Taken before the punch tween exists, so it is the resting scale that each full refresh returns
  // to.
  baseScale_ = transform().localScale();
  // After the level's own listener (priority 100) has counted the move.
  if (EventHub* hub = EventHub::Instance())
    wormClicked_ = hub->OnWormClicked.AddListener(
        [this](Worm* worm) {
          // A worm taken by a power-up costs no move, so the number has not changed and there is
          // nothing to punch for.
          if (worm && worm->Tags() == WormTags::ReleasedByPowerUp) return;
          UpdateText();
        },
        0, this);
  // One tween serves every refresh: without auto-kill it survives its end and can be restarted. It
  // is paused at once so that creating it does not play it.
  punchTween_ =
      engine::Tweens::PunchScale(transform(), glm::vec3(punchScale), punchScaleDuration, 1, 1.0f)
          .SetAutoKill(false);
  punchTween_.Pause();
}

void MoveCountUI::UpdateText() {
  if (!isInitialized_) Initialize();
  if (!CurrentGameLevel()) return;
  if (warningEnabled_)
    ShowWarning();
  else
    HideWarning();
  // A refresh in the middle of a punch would otherwise start from a swollen scale.
  transform().SetLocalScale(baseScale_);
  punchTween_.Restart();
  WriteCount();
}

void MoveCountUI::UpdateTextNoScale() {
  if (!CurrentGameLevel()) return;
  WriteCount();
}

void MoveCountUI::WriteCount() {
  Level* level = CurrentGameLevel();
  if (!level) return;
  moveCount_ = level->MovesLeft();
  // The text on show is the template for the next one: "12 moves" with 11 left becomes "11 moves".
  // The scene's text therefore needs a number in it to be replaced.
  if (engine::ui::Text* t = textObj.get())
    t->SetText(StringUtils::ReplaceDigits(t->text(), std::to_string(moveCount_)));
}

void MoveCountUI::ShowWarning() {
  engine::ui::RectTransform* img = warning_img.get();
  if (!img) return;
  img->gameObject().SetActive(true);
  // A pulse under way is left alone, or each refresh would throw it back to its start.
  if (warningTween_.IsActive()) return;
  img->transform().SetLocalScale(baseScale_);
  // Swells to 1.2 in 0.45 seconds and back in another 0.45, without end until HideWarning kills
  // it.
  warningTween_ =
      engine::Tweens::Scale(img->transform(), WARNING_PULSE_SCALE, WARNING_PULSE_DURATION)
          .SetLoops(-1, engine::LoopType::Yoyo);
}

void MoveCountUI::HideWarning() {
  warningTween_.Kill();
  warningTween_ = {};
  if (engine::ui::RectTransform* img = warning_img.get()) img->gameObject().SetActive(false);
}

bool MoveCountUI::IsWarningPulsing() const {
  return warningTween_.IsActive();
}

bool MoveCountUI::IsPunching() const {
  return punchTween_.IsPlaying();
}

void MoveCountUI::ShowMoveText() {
  if (engine::ui::Text* t = textObj.get()) t->gameObject().SetActive(true);
}

void MoveCountUI::HideMoveText() {
  if (engine::ui::Text* t = textObj.get()) t->gameObject().SetActive(false);
}

// ---- MoveCountIntroPopUp ----

void MoveCountIntroPopUp::OnCloned(const engine::CloneMap& map) {
  map.Remap(moveCountTf);
  map.Remap(popUp);
  map.Remap(moveTarget);
}

void MoveCountIntroPopUp::OnGameStateInitialize(GameStateController*) {
  if (InfoPopUp* p = popUp.get()) p->gameObject().SetActive(false);
}

void MoveCountIntroPopUp::OnEnterGameState(GameStateController*) {
  if (GameManager::PlayerLevel() != SHOW_LEVEL) return;
  InfoPopUp* p = popUp.get();
  if (!p) return;
  if (engine::GameObject* counter = moveCountTf.get()) counter->SetActive(false);
  // An earlier closing left the pop-up shrunk to a tenth, moved onto the target and deaf to taps;
  // these steps undo that before it is shown again.
  p->transform().SetLocalPosition(glm::vec3(0.0f));
  p->transform().SetLocalScale(glm::vec3(1.0f));
  if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(p->gameObject()))
    rect->SetAnchoredPosition(home_);
  if (auto* group = p->GetComponent<engine::ui::CanvasGroup>()) group->SetBlocksRaycasts(true);
  ++shownCount_;
  engine::Ref<MoveCountIntroPopUp> self(this);
  p->Activate([self] {
    if (self) self->OnClosed();
  });
}

void MoveCountIntroPopUp::OnClosed() {
  InfoPopUp* p = popUp.get();
  if (!p) return;
  engine::Transform& tf = p->transform();
  // Play goes on under the flight: the pop-up takes no more taps.
  if (auto* group = p->GetComponent<engine::ui::CanvasGroup>()) group->SetBlocksRaycasts(false);
  engine::Tweens::Scale(tf, 0.1f, animDuration).SetEase(engine::Ease::InSine);
  engine::Ref<MoveCountIntroPopUp> self(this);
  // Shared by both ways of closing. The counter comes back in the same step that hides the pop-up,
  // so the one seems to turn into the other.
  auto done = [self] {
    if (!self) return;
    if (engine::GameObject* counter = self->moveCountTf.get()) counter->SetActive(true);
    if (InfoPopUp* pop = self->popUp.get()) pop->gameObject().SetActive(false);
  };
  engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(p->gameObject());
  engine::ui::RectTransform* target = moveTarget.get();
  // With nowhere to fly to, the pop-up shrinks in place, and the wait lets that finish before the
  // swap.
  if (!rect || !target) {
    engine::Tweens::NewSequence(this).AppendInterval(animDuration).AppendCallback(done);
    return;
  }
  // The interface places elements by anchor; the flight is the screen offset
  // between the two centres in canvas units.
  const glm::vec2 delta =
      (target->screenRect().center() - rect->screenRect().center()) / rect->scaleFactor();
  // The offset is added to the present anchor: centres 300 pixels apart at a scale factor of 1.5
  // give a move of 200 canvas units. It lasts as long as the shrinking, so both end together.
  engine::ui::UITweens::AnchorMove(*rect, rect->anchoredPosition() + delta, animDuration)
      .SetEase(engine::Ease::InSine)
      .OnComplete(done);
}

}  // namespace game
