/*
 * Stores shader properties by name in small per-type tables, searched linearly, and derives the
 * render queue and depth test from them. Setters for the shader, queue and properties raise the
 * version, even when the value is unchanged.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The pointer leads into the table, so it holds only until an entry is added.
template <class T>
const T* Find(const std::vector<std::pair<std::string, T>>& table, std::string_view key) {
  for (auto& [k, v] : table)
    if (k == key) return &v;
  return nullptr;
}

template <class T>
void Put(std::vector<std::pair<std::string, T>>& table, std::string_view key, T value) {
  for (auto& [k, v] : table)
    if (k == key) {
      v = std::move(value);
      return;
    }
  table.emplace_back(std::string(key), std::move(value));
}

}  // namespace

const char* ShaderKindName(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Lit:
      return "Lit";
    case ShaderKind::Unlit:
      return "Unlit";
    case ShaderKind::UnlitTransparent:
      return "Unlit/Transparent";
    case ShaderKind::Particles:
      return "Particles";
    case ShaderKind::Foliage:
      return "Foliage";
    case ShaderKind::Water:
      return "Water";
  }
  return "?";
}

bool IsTransparent(ShaderKind kind) {
  return kind == ShaderKind::UnlitTransparent || kind == ShaderKind::Particles ||
         kind == ShaderKind::Water;
}

bool ReadsDepthTexture(ShaderKind kind) {
  return kind == ShaderKind::Water;
}

Material::Material(ShaderKind shader, std::string materialName)
    : name_(std::move(materialName)), shader_(shader) {
  // White tint leaves vertex colours unchanged until a colour is set.
  colors_.emplace_back("_Color", glm::vec4(1.0f));
}

// Textures stay shared with the source, while later property changes affect only one of the two.
std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>(*this);
  m->name_ = name_ + " (Instance)";
  m->version_ = 1;
  return m;
}

void Material::SetShader(ShaderKind shader) {
  shader_ = shader;
  ++version_;
}

// An explicit queue wins, then "_ZTest" 8, then the shader kind. Water gives 3000, with "_ZTest" 8
// it gives 4000, and after SetRenderQueue(2500) it gives 2500.
int Material::renderQueue() const {
  if (queue_ >= 0) return queue_;
  if (zTest() == ZTest::kAlways) return RenderQueue::kOverlay;
  return transparent() ? RenderQueue::kTransparent : RenderQueue::kGeometry;
}

void Material::SetRenderQueue(int queue) {
  queue_ = queue < 0 ? -1 : queue;
  ++version_;
}

void Material::SetColor(std::string_view property, const glm::vec4& value) {
  Put(colors_, property, value);
  ++version_;
}

void Material::SetFloat(std::string_view property, float value) {
  Put(floats_, property, value);
  ++version_;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  Put(textures_, property, std::move(texture));
  ++version_;
}

glm::vec4 Material::GetColor(std::string_view property) const {
  const glm::vec4* v = Find(colors_, property);
  return v ? *v : glm::vec4(0.0f);
}

float Material::GetFloat(std::string_view property) const {
  const float* v = Find(floats_, property);
  return v ? *v : 0.0f;
}

const std::shared_ptr<Texture>& Material::GetTexture(std::string_view property) const {
  // Lets a missing property return a reference that stays valid; a temporary would dangle.
  static const std::shared_ptr<Texture> none;
  const std::shared_ptr<Texture>* v = Find(textures_, property);
  return v ? *v : none;
}

int Material::zTest() const {
  const float* v = Find(floats_, "_ZTest");
  // Written as a negated range test so that NaN also falls back to less-or-equal. In range, 7.6
  // rounds to 8, while 0.9 is rejected before rounding.
  if (!v || !(*v >= 1.0f && *v <= 8.0f)) return ZTest::kLessEqual;
  return static_cast<int>(std::lround(*v));
}

bool Material::HasColor(std::string_view property) const {
  return Find(colors_, property) != nullptr;
}
bool Material::HasFloat(std::string_view property) const {
  return Find(floats_, property) != nullptr;
}
// True also for a property set to a null texture, since only the entry's presence counts.
bool Material::HasTexture(std::string_view property) const {
  return Find(textures_, property) != nullptr;
}

}  // namespace engine
