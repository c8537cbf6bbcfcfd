/*
 * Turns the worm's length into a texture scale and hands it to the tube, which marks itself for a
 * rebuild only if the scale differs.
 */
#include "game/puzzle/WormUvSetter.h"

#include "engine/core/GameObject.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormTube.h"

namespace game {

void WormUvSetter::OnReset() {
  WormComponent::OnReset();
  if (!builder) builder = GetComponent<WormTube>();
}

void WormUvSetter::OnCloned(const engine::CloneMap& map) {
  WormComponent::OnCloned(map);
  map.Remap(builder);
}

void WormUvSetter::Load() {
  WormTube* b = builder.get();
  const Worm* w = worm.get();
  if (!b || !w) return;
  // With a MaxDistance of 50 and a length of 11, a is 10 / 0.5 = 20, so the default uvBase.y gives
  // 0.2.
  const float a = (w->Length() - 1.0f) / (Worm::MaxDistance() * 0.01f);
  const glm::vec2 uv = b->settings.uvScale;
  b->SetUvScale(setX ? a * uvBase.x : uv.x, setY ? a * uvBase.y : uv.y);
  ++loadedCount;
}

}  // namespace game
