#pragma once
// Recolours the vertices of the image on its object along a colour gradient,
// vertically (bottom to top) or horizontally (left to right), keeping the
// image's alpha. ModifyMesh does the work on a built mesh; the interface
// calls it for the image it sits on once graphics take mesh effects.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Gradient.h"

namespace engine::ui {
class Image;
struct UIMesh;
}  // namespace engine::ui

namespace game {

class GradientImage : public engine::Component {
 public:
  engine::Gradient gradient;
  bool vertical = true;
  engine::Ref<engine::ui::Image> image;

  // Takes the image on the object, adding one when there is none.
  void Awake() override;
  void OnCloned(const engine::CloneMap& map) override;

  // Nothing for an empty mesh or while the effect is not active.
  void ModifyMesh(engine::ui::UIMesh& mesh) const;
};

}  // namespace game
