/*
 * Turns a painting's saved progress into pixels. The stored count goes into the base material as
 * count × 0.01 and from there, as a whole count again, to the compositor. A growing splash takes a
 * similar road: PaintItem writes its own material, and Apply passes element, pivot and radius on
 * as an overlay. Materials, compositor and items are made on first use, and SetRecipe must come
 * before the compositor and items.
 */
#include "game/meta/paintings/PaintingObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/meta/paintings/PaintingService.h"

namespace game {

// Copies just the recipe and raster pointers; materials, compositor, items and image start empty,
// so a clone does not draw into its template's texture.
PaintingObject::PaintingObject(const PaintingObject& o)
    : engine::Component(o), recipe_(o.recipe_), raster_(o.raster_), backgroundAlpha_(0.0f) {}

// Call before the first use of Compositor(): a compositor already made keeps the raster it was
// built from.
void PaintingObject::SetRecipe(std::shared_ptr<const PaintingRecipe> recipe,
                               std::shared_ptr<const PaintingRaster> raster) {
  recipe_ = std::move(recipe);
  raster_ = std::move(raster);
}

void PaintingObject::Awake() {
  if (!raster_) return;
  // The picture: one image stretched over the painting, showing the compositor's texture.
  auto* rt = engine::ui::RectTransform::Of(gameObject());
  if (!rt) return;
  engine::ui::Image* img = engine::ui::UIFactory::CreateImage("Base", rt, {100, 100});
  img->rectTransform()->SetStretch();
  engine::Sprite sprite;
  // The sprite shows the compositor's own texture, so later recomposing needs no new sprite.
  sprite.texture = Compositor().texture().texture();
  sprite.size = {static_cast<float>(raster_->width), static_cast<float>(raster_->height)};
  sprite.name = name();
  img->SetSprite(sprite);
  img->SetRaycastTarget(false);
  baseImage_ = engine::Ref<engine::ui::Image>(img);
}

void PaintingObject::OnDestroy() {
  // The fade's callbacks capture this, so they must not outlive the object.
  engine::Tweens::Kill(this);
}

engine::Material& PaintingObject::BaseMaterial() {
  if (!baseMaterial_) {
    baseMaterial_ = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTransparent,
                                                       name() + " (Painting)");
    baseMaterial_->SetFloat(kColorValue, 0.0f);
  }
  return *baseMaterial_;
}

PaintingCompositor& PaintingObject::Compositor() {
  if (!compositor_) compositor_ = std::make_shared<PaintingCompositor>(raster_, name());
  return *compositor_;
}

int PaintingObject::GetCurrentItemIndex() const {
  auto* store = engine::KeyValueStore::Instance();
  const int saved = store ? store->GetInt(ItemIndexPrefKey(), 0) : 0;
  return std::max(0, saved);
}

void PaintingObject::SetPainted(int itemIndex) {
  // Saves index + 1: finishing element 4 stores 5, the next one to fill.
  if (auto* store = engine::KeyValueStore::Instance())
    store->SetInt(ItemIndexPrefKey(), std::max(0, itemIndex + 1));
}

// Has a side effect on the service, so PaintingCollectionUI::Load calls it for that alone and
// ignores the result.
bool PaintingObject::IsCompleted() {
  if (GetCurrentItemIndex() >= ItemCount()) {
    PaintingService* service = PaintingService::Instance();
    if (service && service->IsSequenceEnd(*this)) service->SetCollectionPainted(true);
  }
  return GetCurrentItemIndex() >= ItemCount();
}

void PaintingObject::UpdatePaintItems() {
  UpdatePaintItems(GetCurrentItemIndex());
  SetBackgroundAlpha(GetCurrentItemIndex() >= ItemCount() ? 1.0f : 0.0f);
}

void PaintingObject::UpdatePaintItems(int itemIdx) {
  // With 20 elements and itemIdx 7 this stores 0.07, which CountOf reads back as 7. Neither the
  // saved count nor the background changes.
  BaseMaterial().SetFloat(kColorValue,
                          static_cast<float>(std::clamp(itemIdx, 0, ItemCount())) * 0.01f);
  Compositor().SetColorCount(PaintingCompositor::CountOf(BaseMaterial().GetFloat(kColorValue)));
}

// Dividing by the element's radius recovers t, which Paint multiplies back: mask 0.1 over radius
// 0.25 is 0.4, and 0.4 × 0.25 is 0.1.
void PaintingObject::ApplyMaterials() {
  Compositor().SetColorCount(PaintingCompositor::CountOf(BaseMaterial().GetFloat(kColorValue)));
  for (auto& [idx, item] : paintItems_)
    if (PaintItem* p = item.get())
      p->Paint(p->material().GetFloat(PaintItem::kMaskRadius) / std::max(1e-6f, p->data().radius));
}

PaintItem* PaintingObject::GetPaintItem(int itemIdx) {
  // The painting needs at least one element here, or clamp's upper bound would be -1.
  itemIdx = std::clamp(itemIdx, 0, ItemCount() - 1);
  auto it = paintItems_.find(itemIdx);
  if (it != paintItems_.end() && it->second.get()) return it->second.get();
  engine::GameObject* go = engine::GameObject::Create("PaintItem", &transform());
  auto* item = go->AddComponent<PaintItem>();
  item->SetData(this, GetPaintItemData(itemIdx), itemIdx);
  paintItems_[itemIdx] = engine::Ref<PaintItem>(item);
  return item;
}

PaintElementData PaintingObject::GetPaintItemData(int idx) const {
  const auto& els = raster_->elements;
  const RasterElement& e =
      els[static_cast<size_t>(std::clamp(idx, 0, static_cast<int>(els.size()) - 1))];
  return {e.center, e.radius, e.color};
}

void PaintingObject::SetBackgroundAlpha(float alpha) {
  backgroundAlpha_ = alpha;
  Compositor().SetBackgroundAlpha(alpha);
}

float PaintingObject::BackgroundAlpha() const {
  return backgroundAlpha_;
}

void PaintingObject::PaintBackground(float duration) {
  // Starts from the current alpha; passing this as the last argument lets OnDestroy kill the
  // tween.
  engine::Tweens::To([this] { return backgroundAlpha_; },
                     [this](float a) { SetBackgroundAlpha(a); }, 1.0f, duration, this)
      .SetEase(engine::Ease::InSine);
}

// ---------------------------------------------------------------------------------------

engine::Material& PaintItem::material() {
  if (!material_)
    material_ =
        std::make_shared<engine::Material>(engine::ShaderKind::UnlitTransparent, "PaintItem");
  return *material_;
}

// Index 4 is stored as 0.05, which Apply turns back into element 4. The pivot is not set here, so
// UpdateMaterialMaskPivot has to run before Paint can centre the disc on the element.
void PaintItem::SetData(PaintingObject* painting, const PaintElementData& data, int index) {
  painting_ = engine::Ref<PaintingObject>(painting);
  data_ = data;
  itemIdx_ = index;
  material().SetFloat(kColorValue, static_cast<float>(index + 1) * 0.01f);
  material().SetFloat(kMaskRadius, 0.0f);
  Apply();
}

void PaintItem::UpdateMaterialMaskPivot() {
  material().SetColor(kMaskUVPivot, glm::vec4(data_.center, 0.0f, 0.0f));
  Apply();
}

void PaintItem::Paint(float t) {
  material().SetFloat(kMaskRadius, data_.radius * t);
  Apply();
}

// Colours elements 0 to itemIdx_ on screen; saving the progress is left to
// PaintingObject::SetPainted.
void PaintItem::SetPainted() {
  material().SetFloat(kMaskRadius, 1.0f);
  Apply();
  if (PaintingObject* p = painting_.get()) p->UpdatePaintItems(itemIdx_ + 1);
}

void PaintItem::Apply() {
  PaintingObject* p = painting_.get();
  if (!p) return;
  // The element is whole at 1, whatever its own radius.
  float radius = material().GetFloat(kMaskRadius);
  // A radius of 1 need not span a tall picture: when the height is twice the width the diagonal is
  // 2.24 widths, which 4 exceeds.
  if (radius >= 1.0f) radius = std::max(radius, 4.0f);
  const glm::vec4 pivot = material().GetColor(kMaskUVPivot);
  const int element = PaintingCompositor::CountOf(material().GetFloat(kColorValue)) - 1;
  p->Compositor().SetOverlay(element, {pivot.x, pivot.y}, radius);
}

glm::vec3 PaintItem::GetScreenPivot() const {
  PaintingObject* p = painting_.get();
  engine::ui::Image* img = p ? p->BaseImage() : nullptr;
  if (!img) return glm::vec3(0.0f);
  glm::vec2 c[4];
  img->rectTransform()->GetScreenCorners(c);  // bottom-left, top-left, top-right, bottom-right
  // Clamped, then blended from bottom-left to top-right: corners (100, 200) and (300, 600) with
  // centre (0.5, 0.25) give (200, 300).
  const glm::vec2 t = glm::clamp(data_.center, glm::vec2(0.0f), glm::vec2(1.0f));
  return {c[0] + t * (c[2] - c[0]), 0.0f};
}

}  // namespace game
