/*
 * Keeps enabled lights in the live list and takes their direction from the object's transform;
 * removal in the destructor does nothing if OnDisable already ran.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/LiveRegistry.h"

namespace engine {

Light::~Light() {
  LiveRegistry<Light>::Remove(this);
}
glm::vec3 Light::direction() const {
  return transform().forward();
}
const std::vector<Light*>& Light::Live() {
  return LiveRegistry<Light>::items();
}
void Light::OnEnable() {
  LiveRegistry<Light>::Add(this);
}
void Light::OnDisable() {
  LiveRegistry<Light>::Remove(this);
}

}  // namespace engine
