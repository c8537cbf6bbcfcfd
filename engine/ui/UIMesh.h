#pragma once
// Triangles of one graphic, in its local coordinates. Vertex colours are
// relative (white unless the graphic varies them); the graphic's colour, tint
// and group alpha multiply them when drawn. Vertices marked in `ownColor`
// (rich-text colour tags) keep their colour and take only the alpha.
#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine::ui {

struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<uint8_t> ownColor;  // empty, or one flag per vertex

  void Clear() {
    vertices.clear();
    indices.clear();
    ownColor.clear();
  }
  uint32_t AddVertex(glm::vec2 p, glm::vec2 uv, glm::vec4 color = glm::vec4(1)) {
    vertices.push_back({p, uv, color});
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
  }
  // Corners of an axis-aligned quad; uv.y grows downwards in textures (v0 at the top).
  void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
               glm::vec4 color = glm::vec4(1)) {
    uint32_t a = AddVertex(min, {uvMin.x, uvMax.y}, color);
    uint32_t b = AddVertex({min.x, max.y}, {uvMin.x, uvMin.y}, color);
    uint32_t c = AddVertex(max, {uvMax.x, uvMin.y}, color);
    uint32_t d = AddVertex({max.x, min.y}, {uvMax.x, uvMax.y}, color);
    AddTriangle(a, b, c);
    AddTriangle(c, d, a);
  }
};

}  // namespace engine::ui
