#pragma once
// One painting: the template's component, and the component of every instance made from it.
// The game works on instances, named by the engine after the template with "(Clone)", which is
// also the name the progress key is formed from ("<template>(Clone)_item_idx": the number of
// painted elements, which is the index of the next element to fill).
//
// Drawing follows the material contract: the base material's "_ColorValue" is the painted
// count × 0.01; each element's overlay (PaintItem) has "_ColorValue" (i + 1) × 0.01,
// "_MaskUVPivot" and "_MaskRadius". An instance's compositor draws them into the texture its
// base image shows.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/meta/paintings/PaintingCompositor.h"
#include "game/meta/paintings/PaintingRecipe.h"

namespace engine::ui {
class Image;
}

namespace game {

class PaintItem;

// One element: its centre (0..1 from the bottom-left), its splash radius (picture widths) and
// its colour.
struct PaintElementData {
  glm::vec2 center{0.0f};
  float radius = 0.0f;
  glm::vec4 color{1.0f};
  PaintElementData() = default;
  PaintElementData(glm::vec2 c, float r, glm::vec4 col) : center(c), radius(r), color(col) {}
  PaintElementData(float x, float y, float r, glm::vec4 col)
      : center(x, y), radius(r), color(col) {}
  glm::vec2 Pivot() const { return center; }
  float PaintRadius() const { return radius; }
  glm::vec4 Color() const { return color; }
};

class PaintingObject : public engine::Component {
 public:
  static constexpr const char* kColorValue = "_ColorValue";
  static constexpr const char* kItemIndexSuffix = "_item_idx";

  PaintingObject() = default;
  // An instance shares the template's recipe and pixels and makes its own drawing.
  PaintingObject(const PaintingObject& o);

  void SetRecipe(std::shared_ptr<const PaintingRecipe> recipe,
                 std::shared_ptr<const PaintingRaster> raster);
  const PaintingRecipe& recipe() const { return *recipe_; }
  const std::shared_ptr<const PaintingRaster>& raster() const { return raster_; }

  const std::string& Title() const { return recipe_->title; }
  int RewardAmount() const { return recipe_->reward; }
  int ItemCount() const { return static_cast<int>(raster_->elements.size()); }
  int GetPaintItemsCount() const { return ItemCount(); }
  std::string ItemIndexPrefKey() const { return name() + kItemIndexSuffix; }

  // The saved painted count; a negative value reads 0, one past the elements means completed.
  int GetCurrentItemIndex() const;
  void SetPainted(int itemIndex);
  // Saved count at least ItemCount. Completing the last painting of the sequence sets the
  // service's CollectionPainted.
  bool IsCompleted();

  // Shows the saved progress: the colour value and the background.
  void UpdatePaintItems();
  void UpdatePaintItems(int itemIdx);
  // The overlay of an element (clamped), made on first request.
  PaintItem* GetPaintItem(int itemIdx);
  PaintElementData GetPaintItemData(int idx) const;
  // Fades the background in over the duration (InSine).
  void PaintBackground(float duration);
  void SetBackgroundAlpha(float alpha);
  float BackgroundAlpha() const;

  engine::Material& BaseMaterial();
  // Made on first use, on an instance.
  PaintingCompositor& Compositor();
  // Redraws from the materials' values (the base and every overlay).
  void ApplyMaterials();
  engine::ui::Image* BaseImage() const { return baseImage_.get(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<const PaintingRecipe> recipe_;
  std::shared_ptr<const PaintingRaster> raster_;
  std::shared_ptr<engine::Material> baseMaterial_;
  std::shared_ptr<PaintingCompositor> compositor_;
  std::map<int, engine::Ref<PaintItem>> paintItems_;
  engine::Ref<engine::ui::Image> baseImage_;
  float backgroundAlpha_ = 0.0f;
};

// The overlay of one element: a splash of paint that grows over it while its ball paints.
class PaintItem : public engine::Component {
 public:
  static constexpr const char* kColorValue = "_ColorValue";
  static constexpr const char* kMaskUVPivot = "_MaskUVPivot";
  static constexpr const char* kMaskRadius = "_MaskRadius";

  PaintItem() = default;
  PaintItem(const PaintItem& o) : engine::Component(o) {}

  void SetData(PaintingObject* painting, const PaintElementData& data, int index);
  void UpdateMaterialMaskPivot();
  // "_MaskRadius" = element radius × t.
  void Paint(float t);
  // "_MaskRadius" = 1 (the whole element), then the painting shows index + 1 painted.
  void SetPainted();
  glm::vec2 GetNormalizedPivot() const { return data_.center; }
  // The element's centre in the painting's screen rectangle.
  glm::vec3 GetScreenPivot() const;
  int ItemIndex() const { return itemIdx_; }
  const PaintElementData& data() const { return data_; }
  engine::Material& material();
  PaintingObject* painting() const { return painting_.get(); }

 private:
  void Apply();
  std::shared_ptr<engine::Material> material_;
  PaintElementData data_;
  engine::Ref<PaintingObject> painting_;
  int itemIdx_ = 0;
};

}  // namespace game
