#include "engine/render/Outline.h"

#include "engine/render/LiveRegistry.h"

namespace engine {

Outline::~Outline() {
  LiveRegistry<Outline>::Remove(this);
}
const std::vector<Outline*>& Outline::Live() {
  return LiveRegistry<Outline>::items();
}
void Outline::OnEnable() {
  LiveRegistry<Outline>::Add(this);
}
void Outline::OnDisable() {
  LiveRegistry<Outline>::Remove(this);
}

}  // namespace engine
