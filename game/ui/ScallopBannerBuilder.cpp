/*
 * Lays the row once when the component starts; a later BuildSegments call clears the container and
 * lays it again for its current width.
 */
#include "game/ui/ScallopBannerBuilder.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ScallopBannerBuilder::Start() {
  BuildSegments();
}

void ScallopBannerBuilder::OnCloned(const engine::CloneMap& map) {
  map.Remap(container);
  map.Remap(segmentTemplate);
}

void ScallopBannerBuilder::BuildSegments() {
  engine::ui::RectTransform* into = container.get();
  engine::GameObject* segment = segmentTemplate.get();
  if (!into || !segment) return;
  engine::ui::RectTransform* segmentRect = engine::ui::RectTransform::Of(*segment);
  const float s = segmentRect ? segmentRect->rect().width : 0.0f;
  // Written as a negated test so that a NaN width is refused along with zero and negative ones.
  if (!(s > 0.0f)) {
    engine::log::Error(
        "ScallopBannerBuilder: the segment template \"{}\" of \"{}\" has no width ({}); no "
        "segments built",
        segment->name(), gameObject().name(), s);
    return;
  }
  const float w = into->rect().width;
  // Works on a copy of the child list, as destroying children may change the original during the
  // loop.
  std::vector<engine::Transform*> old = into->transform().children();
  for (engine::Transform* child : old) engine::Destroy(&child->gameObject());
  // With w = 1000 and s = 300, ceil(3.33) + 1 gives 5 copies; a container of zero width still gets
  // 1.
  const int count = static_cast<int>(std::ceil(w / s)) + 1;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* copy = engine::Instantiate(*segment, &into->transform());
    copy->SetName("Scallop_" + std::to_string(i));
  }
}

}  // namespace game
