#pragma once
// Ray against the triangles of a mesh as it is drawn: for picking what the player sees, where a
// physics collider only approximates the shape.
#include <glm/mat4x4.hpp>

#include "engine/camera/Ray.h"

namespace engine {

class Mesh;

// Nearest crossing of the ray with a triangle of `mesh` placed by `localToWorld`, either side of
// the triangle, within maxDistance along the ray (in the ray's own units). False for an empty
// mesh, a miss or a matrix that cannot be inverted.
bool RaycastMesh(const Mesh& mesh, const glm::mat4& localToWorld, const Ray& ray, float maxDistance,
                 float& distance);

}  // namespace engine
