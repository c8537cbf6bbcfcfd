#pragma once
// A solid of the shape tool: a test of whether a point lies inside, and a box
// that holds every inside point. Solids combine freely (union, difference,
// intersection) and move (translate, scale, rotate); see docs/level-format.md.
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace wormshape {

struct Box {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

struct Solid {
  Box bounds;
  std::function<bool(const glm::vec3&)> contains;
};

// Primitives, centred on the origin, y up. Boxes and heights are half open
// (-s/2 <= x < s/2), so a size of n covers n voxel centres.
Solid MakeBox(const glm::vec3& size);
Solid MakeEllipsoid(const glm::vec3& radii);
Solid MakeCylinder(float radius, float height);
Solid MakeCone(float radius, float height);                         // apex up
Solid MakePyramid(float base, float height);                        // square base, apex up
Solid MakeTorus(float major, float minor);                          // ring in the xz plane
Solid MakeHeart(float size, float depth);                           // in the xy plane, point down
Solid MakeStar(int points, float outer, float inner, float depth);  // in the xy plane
// Text in the block font, one voxel per font pixel times `scale`, in the xy
// plane reading along +x; false when a character has no glyph.
bool MakeText(const std::string& text, float scale, float depth, Solid* out);

Solid Union(std::vector<Solid> parts);
Solid Difference(Solid base, std::vector<Solid> cuts);
Solid Intersection(std::vector<Solid> parts);
Solid Translate(Solid s, const glm::vec3& offset);
Solid Scale(Solid s, const glm::vec3& factors);  // factors > 0
Solid Rotate(Solid s, int axis, float degrees);  // axis 0 = x, 1 = y, 2 = z

}  // namespace wormshape
