/*
 * Picks a worm's colour by its place among its siblings and derives the outline from it. Load
 * passes the object's renderer to SetColors, which does nothing without a worm.
 */
#include "game/puzzle/WormColorSetter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/puzzle/Worm.h"

namespace game {

void WormColorSetter::Load() {
  if (auto* r = GetComponent<engine::MeshRenderer>()) SetColors(*r);
}

void WormColorSetter::SetColors(engine::MeshRenderer& renderer) {
  Worm* w = worm.get();
  if (!w) return;
  engine::Material& material = renderer.material();
  if (colorArray.Length() > 0) {
    // A negative index would become huge as size_t, hence the clamp. The list wraps: sibling 7 of
    // 5 colours takes item 2.
    const size_t sibling = static_cast<size_t>(std::max(w->transform().GetSiblingIndex(), 0));
    material.SetColor(colorArray.Item(sibling % colorArray.Length()));
  }
  if (setOutlineColor) {
    float h = 0.0f, s = 0.0f, v = 0.0f;
    // Reads the colour back from the material, so it must follow the step above; with an empty
    // list the outline comes from the colour already there.
    engine::RgbToHsv(material.color(), &h, &s, &v);
    glm::vec4 outline = engine::HsvToRgb(h, s, v * outlineValue);
    outline.a = 1.0f;
    material.SetColor("_OutlineColor", outline);
  }
}

}  // namespace game
