/*
 * Builds interface objects in layers: CreateUIObject makes the bare object with its RectTransform,
 * CreateImage and CreateText add a size and a graphic to it, and CreateButton is composed of those
 * two.
 */
#include "engine/ui/UIFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"

namespace engine::ui {

GameObject* UIFactory::CreateUIObject(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  go->AddComponent<RectTransform>();
  return go;
}

// The conditional yields a Transform*, which picks the other overload; a null parent makes a root.
GameObject* UIFactory::CreateUIObject(std::string name, RectTransform* parent) {
  return CreateUIObject(std::move(name), parent ? &parent->transform() : nullptr);
}

GameObject* UIFactory::CreateCanvas(std::string name, int sortingOrder) {
  GameObject* go = CreateUIObject(std::move(name));
  go->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
  go->AddComponent<CanvasScaler>();
  return go;
}

Image* UIFactory::CreateImage(std::string name, RectTransform* parent, glm::vec2 size,
                              const std::string& sprite, glm::vec4 color) {
  GameObject* go = CreateUIObject(std::move(name), parent);
  go->GetComponent<RectTransform>()->SetSizeDelta(size);
  auto* img = go->AddComponent<Image>();
  img->SetColor(color);
  if (!sprite.empty()) {
    img->SetSprite(SpriteFactory::Default().Get(sprite));
    // Set just for these two; other sprites keep the type a new Image starts with.
    if (sprite == "RoundedRect" || sprite == "Shadow") img->SetType(Image::Type::Sliced);
  }
  return img;
}

Text* UIFactory::CreateText(std::string name, RectTransform* parent, glm::vec2 size,
                            std::string text, float fontSize, FontStyle style) {
  GameObject* go = CreateUIObject(std::move(name), parent);
  go->GetComponent<RectTransform>()->SetSizeDelta(size);
  auto* t = go->AddComponent<Text>();
  t->SetText(std::move(text));
  t->SetFontSize(fontSize);
  t->SetFontStyle(style);
  t->SetAlignment(TextAnchor::MiddleCenter);
  // Labels decorate; the element under them takes the pointer.
  t->SetRaycastTarget(false);
  return t;
}

Button* UIFactory::CreateButton(std::string name, RectTransform* parent, glm::vec2 size,
                                std::string label, glm::vec4 color) {
  // The image and the Button share one object, so the returned button's own rectangle is the
  // background.
  Image* bg = CreateImage(std::move(name), parent, size, "RoundedRect", color);
  auto* button = bg->gameObject().AddComponent<Button>();
  // The font follows the height: a button 100 high gets a label of size 40. The size passed here
  // is only a start, as SetStretch below fits the label to the background.
  Text* t = CreateText("Label", bg->rectTransform(), size, std::move(label), size.y * 0.4f,
                       FontStyle::Bold);
  t->rectTransform()->SetStretch();
  return button;
}

}  // namespace engine::ui
