#pragma once
// Draws the MeshFilter's mesh on the same object with a material, on the object's layer.
// `sharedMaterial()` is the material possibly shared with other renderers; `material()` is
// this renderer's own copy, cloned from the shared one on first access, so changing it never
// touches the others.
#include <glm/vec4.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Material;
class MeshFilter;
class Texture;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Material> material);
  // The copy shares what the original draws with; it has no instance of its own yet.
  MeshRenderer(const MeshRenderer& other);
  ~MeshRenderer() override;

  const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
  // Also drops this renderer's instance, as the new material replaces it.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material (a default lit one when there is none to clone).
  Material& material();
  bool hasMaterialInstance() const { return instance_ != nullptr; }
  // What is drawn: the instance when there is one, else the shared material (may be null).
  const Material* renderMaterial() const;

  // A property set on the renderer goes to every material it draws with (today the one),
  // through this renderer's own instance, so renderers sharing the material keep theirs.
  void SetFloat(std::string_view property, float value);
  void SetColor(std::string_view property, const glm::vec4& value);
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);

  // Breaks ties between transparent renderers at the same depth; higher draws later.
  int sortingOrder = 0;

  // The MeshFilter on the same object, or null.
  MeshFilter* filter() const;

  static const std::vector<MeshRenderer*>& Live();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> shared_;
  std::shared_ptr<Material> instance_;
  mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
