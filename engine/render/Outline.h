#pragma once
// Draws a soft silhouette around meshes after the opaque pass: the mesh pushed out along its
// normals by `width` screen pixels, back faces only, in `color`.
//
// Which meshes: the renderers added with AddRenderer, or, with none added, the MeshRenderer on
// the same object.
//
// Styles: SinglePass draws the one outline (`color`, `width`), depth-tested like the mesh.
// FrontAndBack draws `front` where the outline is seen and `back` where something nearer hides
// it, each with its own colour, width and on/off switch.
//
// The fill pass (`fill`): the meshes drawn once more in one colour over themselves, alpha
// blended; its colour is the material property "_PublicColor" of `fillMaterial` (made on first
// use), so a highlight fades it like any material colour. An alpha of 0 draws nothing.
//
// Apart from this component, any mesh renderer whose material has a float "_Outline" above 0 is
// outlined by that many pixels in its "_OutlineColor" (CollectDraws).
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderData.h"

namespace engine {

class Material;
class MeshRenderer;

enum class OutlineRenderStyle { SinglePass = 1, FrontAndBack = 2 };

struct OutlineParameters {
  bool enabled = true;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  float width = 3.0f;
};

class Outline : public Component {
 public:
  static constexpr const char* kFillColorProperty = "_PublicColor";
  static constexpr const char* kMaterialWidthProperty = "_Outline";
  static constexpr const char* kMaterialColorProperty = "_OutlineColor";

  Outline() = default;
  Outline(const glm::vec4& c, float w) : color(c), width(w) {}
  Outline(const Outline& other);
  ~Outline() override;

  // The single-pass outline.
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  float width = 3.0f;

  OutlineRenderStyle renderStyle = OutlineRenderStyle::SinglePass;
  OutlineParameters front;
  OutlineParameters back{true, {1.0f, 1.0f, 1.0f, 0.5f}, 3.0f};
  bool fill = false;

  void AddRenderer(MeshRenderer* renderer);
  void ClearRenderers() { renderers_.clear(); }
  const std::vector<Ref<MeshRenderer>>& Renderers() const { return renderers_; }
  // The fill pass's material ("_PublicColor" transparent until set).
  Material& FillMaterial();
  glm::vec4 FillColor() const;
  void SetFillColor(const glm::vec4& c);

  static const std::vector<Outline*>& Live();
  void OnEnable() override;
  void OnDisable() override;

  // Every live outline's draws, and the material-driven outlines, with each draw's layer.
  static void CollectDraws(std::vector<OutlineDraw>& draws, std::vector<int>& layers);

 private:
  void AppendDraws(std::vector<OutlineDraw>& draws, std::vector<int>& layers) const;

  std::vector<Ref<MeshRenderer>> renderers_;
  std::shared_ptr<Material> fillMaterial_;
};

}  // namespace engine
