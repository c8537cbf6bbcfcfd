/*
 * Fills a panel with clouds at fixed vertical steps, once, shortly after the component starts.
 * GenerateCloud checks its setup, reads the panel's size, then loops: IsCloudRight picks a side
 * from the previous cloud and the side counters, and the matching template is copied and placed
 * near that edge. The counters and currentCloudPosY are fields, so they carry over between calls;
 * a second call at an unchanged height adds nothing.
 */
#include "game/ui/CloudGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"

namespace game {
namespace {

// The world height of an element: screen pixels for interface elements.
float WorldY(const engine::Transform& t) {
  if (const engine::ui::RectTransform* rt = engine::ui::RectTransform::Of(t))
    return rt->LocalToScreen({0.0f, 0.0f}).y;
  return t.position().y;
}

}  // namespace

void CloudGenerator::Start() {
  // The panel's rect is read when the callback runs, so a size that settles during this delay is
  // the one used.
  After(0.1f, [this] { GenerateCloud(); });
}

void CloudGenerator::OnCloned(const engine::CloneMap& map) {
  for (auto& cloud : cloudTemplates) map.Remap(cloud);
}

// The sign of the previous cloud's WorldY proposes a side, and a side that has had two proposals
// granted gives way once to the other while its counter resets. With y positive throughout, the
// results run 1, 1, 0, 1, 1, 0.
int CloudGenerator::IsCloudRight(const engine::Transform& previous) {
  const float y = WorldY(previous);
  if (y > 0.0f && rightSideCount < 2) {
    ++rightSideCount;
    return 1;
  }
  if (y < 0.0f && leftSideCount < 2) {
    ++leftSideCount;
    return 0;
  }
  if (rightSideCount >= 2) {
    rightSideCount = 0;
    return 0;
  }
  leftSideCount = 0;
  return 1;
}

void CloudGenerator::GenerateCloud() {
  const std::string& name = gameObject().name();
  // Without a positive offset the height would never be reached and the loop below would not end;
  // written this way, the test also rejects NaN.
  if (!(offset > 0.0f)) {
    engine::log::Error("CloudGenerator: \"{}\" has an offset of {}; it must be positive, no clouds",
                       name, offset);
    return;
  }
  if (cloudTemplates.size() < 2 || !cloudTemplates[0] || !cloudTemplates[1]) {
    engine::log::Error("CloudGenerator: \"{}\" needs a left and a right cloud template", name);
    return;
  }
  if (transform().childCount() == 0) {
    engine::log::Error("CloudGenerator: \"{}\" holds no first cloud to start from", name);
    return;
  }
  engine::ui::RectTransform* own = engine::ui::RectTransform::Of(gameObject());
  engine::ui::RectTransform* panel = own ? own->parentRect() : nullptr;
  if (!panel) {
    engine::log::Error("CloudGenerator: \"{}\" is not inside a panel", name);
    return;
  }
  maxHeight = panel->rect().height;
  panelSizeX = panel->rect().width;
  const float halfWidth = panelSizeX * 0.5f;
  engine::Random& random = engine::Random::Shared();

  // The test looks at the cloud placed last, so the final one lies at or above the panel's height:
  // with offset 300 and height 1000 they sit at 300, 600, 900 and 1200.
  for (int k = 1; currentCloudPosY < maxHeight; ++k) {
    const engine::Transform* last = transform().GetChild(transform().childCount() - 1);
    const int side = IsCloudRight(*last);
    engine::GameObject* cloud = engine::Instantiate(cloudTemplates[side]->gameObject());
    cloud->transform().SetParent(&transform(), true);
    cloud->transform().SetLocalScale(glm::vec3(1.0f));
    engine::ui::RectTransform* rt = engine::ui::RectTransform::Of(*cloud);
    float x;
    if (side == 1) {
      // With the pivot on the outer edge, x places that edge whatever the cloud's width: in a
      // panel 1080 wide it falls between 440 and 530, and the left side mirrors this.
      rt->SetPivot({1.0f, 0.5f});
      x = random.Range(halfWidth - 100.0f, halfWidth - 10.0f);
    } else {
      rt->SetPivot({0.0f, 0.5f});
      x = random.Range(-halfWidth + 10.0f, -halfWidth + 100.0f);
    }
    // Anchored at the generator's pivot, so the anchored position is the
    // position relative to the generator.
    rt->SetAnchors(own->pivot(), own->pivot());
    rt->SetAnchoredPosition({x, offset * static_cast<float>(k)});
    currentCloudPosY = rt->anchoredPosition().y;
  }
}

}  // namespace game
