/*
 * Builds a centred row of profile buttons and animates their scale from two clocks, one for the
 * pulse and one for the pick. Build leaves the buttons locked; StartPulse unlocks them and starts
 * the pulse. A tap reaches Pick, which ends the pulse, locks the other buttons and reports the
 * index. Update advances the clocks and applies ScaleOf to each button.
 */
#include "game/challenges/playmate/PlaymateProfilesView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/challenges/playmate/FriendshipCharacters.h"
#include "game/challenges/playmate/PlaymateIcons.h"

namespace game {
namespace {

using engine::ui::UIFactory;

constexpr float kCard = 150.0f;
// Wider than a card, which leaves a gap of 15 between neighbours.
constexpr float kSpacing = 165.0f;

// Eases out, fast at first and slowing towards the end: halfway through, 0.5 gives 0.75.
float OutQuad(float t) {
  return 1.0f - (1.0f - t) * (1.0f - t);
}

}  // namespace

PlaymateProfilesView* PlaymateProfilesView::Build(engine::ui::RectTransform* parent,
                                                  const FriendshipCharacters& characters) {
  // Registered before the images below ask for "PlaymatePortrait" by name.
  AddPlaymateIcons();
  engine::GameObject* go = UIFactory::CreateUIObject("PlaymateProfiles", parent);
  auto* row = go->GetComponent<engine::ui::RectTransform>();
  const int n = static_cast<int>(characters.configs.size());
  // An empty character list still gets a row one card wide.
  row->SetSizeDelta({kSpacing * static_cast<float>(std::max(1, n)), kCard + 50.0f});
  auto* view = go->AddComponent<PlaymateProfilesView>();
  for (int i = 0; i < n; ++i) {
    const FriendshipPowerUpConfig& c = characters.configs[static_cast<size_t>(i)];
    engine::ui::Button* button = UIFactory::CreateButton(
        "Profile" + std::to_string(i), row, {kCard, kCard + 40.0f}, "", c.progressBarBGColor);
    auto* rect = button->gameObject().GetComponent<engine::ui::RectTransform>();
    // Centres the row on its parent's middle: three profiles sit at -165, 0 and 165.
    rect->SetAnchoredPosition(
        {(static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * kSpacing, 0.0f});
    auto* back = UIFactory::CreateImage("FaceBack", rect, {104, 104}, "Circle", glm::vec4(1.0f));
    back->rectTransform()->SetAnchoredPosition({0, 18});
    auto* face = UIFactory::CreateImage("Face", rect, {112, 112}, "PlaymatePortrait",
                                        c.progressBarFillColor);
    face->rectTransform()->SetAnchoredPosition({0, 18});
    auto* name = UIFactory::CreateText("Name", rect, {kCard, 40}, c.playerName, 23,
                                       engine::ui::FontStyle::Bold);
    name->rectTransform()->SetAnchoredPosition({0, -60});
    // Locked until StartPulse, in step with touchable_.
    button->SetInteractable(false);
    button->onClick.AddListener([view, i] { view->Pick(i); }, view);
    view->buttons_.push_back(button);
  }
  return view;
}

void PlaymateProfilesView::StartPulse() {
  touchable_ = true;
  pulsing_ = true;
  pulseAge_ = 0.0f;
  for (auto* b : buttons_) b->SetInteractable(true);
}

void PlaymateProfilesView::Pick(int index) {
  // touchable_ is what makes the pick final: the picked button itself stays interactable, and its
  // further taps end here.
  if (!touchable_ || index < 0 || index >= static_cast<int>(buttons_.size())) return;
  touchable_ = false;
  pulsing_ = false;
  picked_ = index;
  pickAge_ = 0.0f;
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (static_cast<int>(i) != index) buttons_[i]->SetInteractable(false);
  // Called last, so the callback already sees the pick through Picked and ScaleOf.
  if (onPick) onPick(index);
}

float PlaymateProfilesView::ScaleOf(int index) const {
  // A pick overrides the pulse: the others return to normal size at once while the picked one
  // grows over 0.25 seconds.
  if (picked_ >= 0) {
    if (index != picked_) return 1.0f;
    return 1.0f + (PICKED_SCALE - 1.0f) * OutQuad(std::clamp(pickAge_ / PICK_GROW, 0.0f, 1.0f));
  }
  if (!pulsing_ || buttons_.empty()) return 1.0f;
  // Each profile grows and shrinks in turn; the next starts as one begins to shrink.
  const float cycle = PULSE_HALF * static_cast<float>(buttons_.size());
  // With four profiles the cycle is 2.4 seconds. At pulse age 1.5, profile 1 is 0.9 into its turn,
  // halfway through shrinking, so its scale is 1.1 - 0.1 * 0.75 = 1.025.
  const float since = pulseAge_ - PULSE_HALF * static_cast<float>(index);
  if (since < 0.0f) return 1.0f;  // its first turn has not come yet
  const float local = std::fmod(since, cycle);
  if (local < PULSE_HALF) return 1.0f + (PULSE_SCALE - 1.0f) * OutQuad(local / PULSE_HALF);
  if (local < 2.0f * PULSE_HALF)
    return PULSE_SCALE - (PULSE_SCALE - 1.0f) * OutQuad((local - PULSE_HALF) / PULSE_HALF);
  return 1.0f;
}

void PlaymateProfilesView::Update() {
  const float dt = engine::Time::deltaTime();
  if (pulsing_) pulseAge_ += dt;
  if (picked_ >= 0) pickAge_ += dt;
  // Written every frame even without a pulse, so StopPulse brings the profiles back to normal
  // size.
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const float s = ScaleOf(static_cast<int>(i));
    buttons_[i]->transform().SetLocalScale(glm::vec3(s, s, 1.0f));
  }
}

}  // namespace game
