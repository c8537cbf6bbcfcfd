#pragma once
// Simple shapes built into a MeshData (rewritten in place, version bumped), wound like every
// other mesh: cross(b - a, c - a) points out of the surface. Vertex colours are white.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace engine {

struct MeshData;
class Mesh;

// A UV sphere around the origin: `segments` around (at least 3), `rings` from pole to pole
// (at least 2). u runs around, v from the top (0) to the bottom (1).
void BuildSphere(MeshData& out, float radius = 0.5f, int segments = 24, int rings = 16);
// A box around the origin with a hard normal per face.
void BuildCube(MeshData& out, const glm::vec3& size = {1.0f, 1.0f, 1.0f});
// A rectangle in the xy plane facing -z (towards a camera looking along +z).
void BuildQuad(MeshData& out, const glm::vec2& size = {1.0f, 1.0f});

std::shared_ptr<Mesh> MakeSphereMesh(float radius = 0.5f, int segments = 24, int rings = 16);
std::shared_ptr<Mesh> MakeCubeMesh(const glm::vec3& size = {1.0f, 1.0f, 1.0f});
std::shared_ptr<Mesh> MakeQuadMesh(const glm::vec2& size = {1.0f, 1.0f});

}  // namespace engine
