#pragma once
// Edges a banner with a row of scallop segments: as many copies of the
// segment as cover the container's width, and one more.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

class ScallopBannerBuilder : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> container;
  engine::Ref<engine::GameObject> segmentTemplate;

  void Start() override;
  void OnCloned(const engine::CloneMap& map) override;

  // Replaces the container's children by the segments. A template without
  // width is refused (logged): it would need endless segments.
  void BuildSegments();
};

}  // namespace game
