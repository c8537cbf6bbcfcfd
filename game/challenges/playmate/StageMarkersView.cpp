/*
 * Builds a fixed set of interface objects once, then copies marker state onto them at every
 * refresh. Update advances the panel first when it is told to drive it, then Refresh rewrites
 * scales, flags, rewards and the label from the panel or the row. No animation progress is kept
 * here, so Refresh can be called again at any time with the same result. The row and panel are
 * plain pointers that the view does not delete: they must stay alive while set.
 */
#include "game/challenges/playmate/StageMarkersView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/challenges/playmate/PlaymateIcons.h"
#include "game/challenges/playmate/StageMarkers.h"

namespace game {
namespace {

using engine::ui::Image;
using engine::ui::UIFactory;

constexpr glm::vec4 kMarker{0.32f, 0.56f, 0.95f, 1.0f};
constexpr glm::vec4 kFlag{0.95f, 0.3f, 0.35f, 1.0f};

}  // namespace

StageMarkersView* StageMarkersView::Build(engine::ui::RectTransform* parent, int stageCount,
                                          float spacing, const std::string& rewardSprite) {
  AddPlaymateIcons();
  engine::GameObject* go = UIFactory::CreateUIObject("StageMarkers", parent);
  auto* view = go->AddComponent<StageMarkersView>();
  view->spacing_ = spacing;
  auto* rowRect = go->GetComponent<engine::ui::RectTransform>();
  // A count of zero or less still gives a row one spacing wide, while the loop below makes no
  // markers.
  rowRect->SetSizeDelta({spacing * static_cast<float>(std::max(1, stageCount)), MARKER_SIZE});
  for (int i = 0; i < stageCount; ++i) {
    MarkerParts m;
    m.root = UIFactory::CreateUIObject("Stage" + std::to_string(i + 1), rowRect)
                 ->GetComponent<engine::ui::RectTransform>();
    m.root->SetSizeDelta({MARKER_SIZE, MARKER_SIZE});
    // Positions are symmetric about the middle: three stages 180 apart stand at -180, 0 and 180.
    m.root->SetAnchoredPosition(
        {(static_cast<float>(i) - static_cast<float>(stageCount - 1) * 0.5f) * spacing, 0.0f});
    m.body = UIFactory::CreateImage("Marker", m.root, {MARKER_SIZE, MARKER_SIZE},
                                    "PlaymateStageMarker", kMarker);
    auto* number = UIFactory::CreateText("Number", m.root, {MARKER_SIZE, 60}, std::to_string(i + 1),
                                         44, engine::ui::FontStyle::Bold);
    (void)number;
    m.reward = UIFactory::CreateImage("Reward", m.root, {70, 70}, rewardSprite,
                                      glm::vec4(1.0f, 0.8f, 0.3f, 1.0f));
    m.reward->rectTransform()->SetAnchoredPosition({0, 70});
    m.flag = UIFactory::CreateImage("Flag", m.root, {70, 70}, "PlaymateFlag", kFlag);
    view->parts_.push_back(m);
  }
  view->label_ =
      UIFactory::CreateText("MovesLeft", rowRect, {160, 60}, "", 44, engine::ui::FontStyle::Bold);
  view->label_->SetColor(glm::vec4(0.25f, 0.8f, 0.35f, 1.0f));
  view->label_->gameObject().SetActive(false);
  // Row and panel are still null here, so this shows each marker at scale 1 without flag or
  // reward.
  view->Refresh();
  return view;
}

// The panel wins when both sources are set; null makes Refresh draw default markers.
const std::vector<FriendChallengeStage>* StageMarkersView::Markers() const {
  if (panel) return &panel->Markers();
  if (row) return &row->Markers();
  return nullptr;
}

void StageMarkersView::Update() {
  if (drivePanel && panel) panel->Tick(engine::Time::deltaTime());
  Refresh();
}

void StageMarkersView::Refresh() {
  const auto* markers = Markers();
  for (size_t i = 0; i < parts_.size(); ++i) {
    const MarkerParts& p = parts_[i];
    // The source may have fewer markers than were built; those beyond its end fall back to the
    // default state.
    const bool known = markers && i < markers->size();
    const FriendChallengeStage m = known ? (*markers)[i] : FriendChallengeStage{};
    p.root->transform().SetLocalScale(glm::vec3(m.scale, m.scale, 1.0f));
    p.flag->gameObject().SetActive(m.flag);
    if (m.flag) {
      // A new flag drops from above and fades in; a flag already won stands at (10, 0).
      float y = 0.0f, alpha = 1.0f;
      if (m.flagAge >= 0.0f) {
        const float t = std::clamp(m.flagAge / 0.25f, 0.0f, 1.0f);
        // The fall slows towards its end: at age 0.125, t is 0.5, so y is 17.5 and alpha 0.625.
        y = 70.0f * (1.0f - t) * (1.0f - t);
        alpha = std::clamp(m.flagAge / 0.2f, 0.0f, 1.0f);
      }
      p.flag->rectTransform()->SetAnchoredPosition({10.0f, y});
      p.flag->SetColor(glm::vec4(glm::vec3(kFlag), alpha));
    }
    p.reward->gameObject().SetActive(m.reward);
  }
  // A panel whose next stage is 0 has no marker to start from (-1), so the label stays hidden.
  const bool labelShown = panel && panel->LabelFrom() >= 0;
  label_->gameObject().SetActive(labelShown);
  if (labelShown) {
    label_->SetText("+" + std::to_string(panel->MovesLeft()));
    const float n = static_cast<float>(parts_.size());
    // Must match the placing in Build, or the label would miss the markers. With three stages 180
    // apart, halfway from marker 0 to 1 is -90.
    const auto x = [&](int i) { return (static_cast<float>(i) - (n - 1.0f) * 0.5f) * spacing_; };
    const float t = panel->LabelTravel();
    label_->rectTransform()->SetAnchoredPosition(
        {x(panel->LabelFrom()) + (x(panel->LabelTo()) - x(panel->LabelFrom())) * t,
         LABEL_OFFSET_Y});
  }
}

}  // namespace game
