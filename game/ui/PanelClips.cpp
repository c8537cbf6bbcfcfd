/*
 * Builds the show and hide clips in code and fits a panel out to play them. AddTo makes sure of a
 * canvas group and a clip player, then gives the same two clips to the player and to the panel
 * animation.
 */
#include "game/ui/PanelClips.h"

#include "engine/core/GameObject.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/ClipPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UIPanelAnimation.h"

namespace game {
namespace {

engine::AnimationTrack Track(const std::string& property, engine::AnimationCurve curve) {
  return {"", property, std::move(curve)};
}

}  // namespace

engine::AnimationClip PanelClips::Show(const std::string& name) {
  engine::AnimationClip clip;
  clip.name = name;
  clip.length = SHOW_LENGTH;
  engine::AnimationCurve scale;
  // The panel grows from 0.82 to 1.05 at time 0.18, then settles at 1, so SHOW_LENGTH has to lie
  // beyond 0.18. The alpha is full by 0.16, just before the peak.
  scale.AddKey({0.0f, 0.82f, 0.0f, 2.0f});
  scale.AddKey({0.18f, 1.05f, 0.0f, 0.0f});
  scale.AddKey({SHOW_LENGTH, 1.0f, 0.0f, 0.0f});
  clip.tracks.push_back(Track("localScale.x", scale));
  clip.tracks.push_back(Track("localScale.y", scale));
  clip.tracks.push_back(
      Track("CanvasGroup.alpha", engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.16f, 1.0f)));
  return clip;
}

engine::AnimationClip PanelClips::Hide(const std::string& name) {
  engine::AnimationClip clip;
  clip.name = name;
  clip.length = HIDE_LENGTH;
  auto scale = engine::AnimationCurve::EaseInOut(0.0f, 1.0f, HIDE_LENGTH, 0.9f);
  clip.tracks.push_back(Track("localScale.x", scale));
  clip.tracks.push_back(Track("localScale.y", scale));
  clip.tracks.push_back(
      Track("CanvasGroup.alpha", engine::AnimationCurve::EaseInOut(0.0f, 1.0f, HIDE_LENGTH, 0.0f)));
  return clip;
}

UIPanelAnimation* PanelClips::AddTo(engine::GameObject& panel, const std::string& base) {
  auto* group = panel.GetComponent<engine::ui::CanvasGroup>();
  if (!group) group = panel.AddComponent<engine::ui::CanvasGroup>();
  // The panel starts invisible and lets pointers through; the clips raise the alpha but do not
  // touch the raycast flag.
  group->SetAlpha(0.0f);
  group->SetBlocksRaycasts(false);
  auto* player = panel.GetComponent<engine::ClipPlayer>();
  if (!player) player = panel.AddComponent<engine::ClipPlayer>();
  // Unscaled time lets the panel animate while game time is slowed or stopped.
  player->SetUnscaledTime(true);
  // Added without looking for an existing one, unlike the group and the player, so call AddTo once
  // per panel.
  auto* animation = panel.AddComponent<UIPanelAnimation>();
  animation->animation = player;
  animation->showClip = Show(base + "Show");
  animation->hideClip = Hide(base + "Hide");
  player->AddClip(animation->showClip);
  player->AddClip(animation->hideClip);
  return animation;
}

}  // namespace game
