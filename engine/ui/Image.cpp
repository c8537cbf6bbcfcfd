/*
 * Holds the settings of a sprite or plain rectangle and turns them into a mesh. Setters store a
 * value and mark the vertices dirty, and PopulateMesh later picks the ImageGeometry routine that
 * matches the type. Changing the sprite also dirties the layout, because the preferred size comes
 * from it.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/ImageGeometry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::SetSprite(const Sprite& s) {
  sprite_ = s;
  // A sprite without a texture counts as no sprite, so the image is treated as a plain colour.
  hasSprite_ = s.texture != nullptr;
  Dirty();
  SetLayoutDirty();
}

void Image::ClearSprite() {
  if (!hasSprite_) return;
  sprite_ = {};
  hasSprite_ = false;
  Dirty();
  SetLayoutDirty();
}

void Image::SetType(Type t) {
  if (type_ == t) return;
  type_ = t;
  Dirty();
}
void Image::SetFillMethod(FillMethod m) {
  if (fillMethod_ == m) return;
  fillMethod_ = m;
  Dirty();
}
void Image::SetFillOrigin(int origin) {
  if (fillOrigin_ == origin) return;
  fillOrigin_ = origin;
  Dirty();
}
void Image::SetFillClockwise(bool cw) {
  if (fillClockwise_ == cw) return;
  fillClockwise_ = cw;
  Dirty();
}
void Image::SetFillAmount(float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (fillAmount_ == amount) return;
  fillAmount_ = amount;
  // The amount affects only filled meshes. It is stored in any case, and a later SetType dirties
  // the mesh and picks it up.
  if (type_ == Type::Filled) Dirty();
}
void Image::SetFillCenter(bool on) {
  if (fillCenter_ == on) return;
  fillCenter_ = on;
  Dirty();
}
void Image::SetPreserveAspect(bool on) {
  if (preserveAspect_ == on) return;
  preserveAspect_ = on;
  Dirty();
}
void Image::SetPixelsPerUnitMultiplier(float m) {
  // Borders and preferred size are divided by this value, so it is kept above zero.
  m = std::max(m, 0.01f);
  if (ppuMultiplier_ == m) return;
  ppuMultiplier_ = m;
  Dirty();
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !hasSprite_) return;
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite_.size.x);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite_.size.y);
}

const Texture* Image::mainTexture() const {
  return hasSprite_ ? sprite_.texture.get() : nullptr;
}

float Image::preferredSize(int axis) const {
  // A sprite 64 wide with a multiplier of 2 prefers 32. Without a sprite the answer is 0, which is
  // an opinion, unlike the -1 default.
  return hasSprite_ ? sprite_.size[axis] / ppuMultiplier_ : 0.0f;
}

void Image::PopulateMesh(UIMesh& out, const Rect& rect, float /*scale*/) const {
  const glm::vec4 uv = hasSprite_ ? sprite_.uv : glm::vec4(0, 0, 1, 1);
  Rect r = rect;
  // Sliced images are left out because their borders already keep the corners from stretching with
  // the rectangle.
  if (preserveAspect_ && hasSprite_ && sprite_.size.y > 0 && type_ != Type::Sliced) {
    const RectTransform* rt = rectTransform();
    r = ImageGeometry::FitAspect(r, sprite_.size.x / sprite_.size.y,
                                 rt ? rt->pivot() : glm::vec2(0.5f));
  }
  switch (type_) {
    case Type::Simple:
      ImageGeometry::Simple(out, r, uv);
      break;
    case Type::Sliced: {
      glm::vec4 border = hasSprite_ ? sprite_.border : glm::vec4(0);
      // With no borders there is nothing to slice, so one quad is drawn whatever fillCenter_ says.
      if (border == glm::vec4(0)) {
        ImageGeometry::Simple(out, r, uv);
        break;
      }
      // Converts border pixels to uv: 64 pixels across a u range of 0.5 make a 16 pixel border
      // 0.125 wide.
      glm::vec2 uvPerPixel{sprite_.size.x > 0 ? (uv.z - uv.x) / sprite_.size.x : 0.0f,
                           sprite_.size.y > 0 ? (uv.w - uv.y) / sprite_.size.y : 0.0f};
      glm::vec4 uvBorder{border.x * uvPerPixel.x, border.y * uvPerPixel.y, border.z * uvPerPixel.x,
                         border.w * uvPerPixel.y};
      // Only the drawn border is divided by the multiplier. The uv border still covers the full
      // sprite border, so the same texels appear in a smaller corner.
      ImageGeometry::Sliced(out, r, uv, border / ppuMultiplier_, uvBorder, fillCenter_);
      break;
    }
    case Type::Filled:
      switch (fillMethod_) {
        case FillMethod::Horizontal:
          // The origin number is read according to the method, so 1 means right here, top for
          // vertical and right for radial.
          ImageGeometry::FillHorizontal(out, r, uv, fillAmount_, fillOrigin_ == kOriginRight);
          break;
        case FillMethod::Vertical:
          ImageGeometry::FillVertical(out, r, uv, fillAmount_, fillOrigin_ == kOriginTop);
          break;
        case FillMethod::Radial360:
          ImageGeometry::FillRadial360(out, r, uv, fillAmount_, fillOrigin_, fillClockwise_);
          break;
      }
      break;
  }
}

}  // namespace engine::ui
