/*
 * Assembles interface objects in code and wires their components together, with no scene data
 * involved. Each builder creates a root under the given parent, adds the visible parts, then fills
 * in the component's references and returns the component. Colours, buttons and text come from
 * UIStyle and the pop-up's animation from PanelClips. The blasts share two template helpers, so
 * coins and gems differ just in sprite, colour, label type and target.
 */
#include "game/ui/SharedUIBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/FadeCoin.h"
#include "game/ui/FadeGem.h"
#include "game/ui/NoInternetUI.h"
#include "game/ui/PanelClips.h"
#include "game/ui/UICoinBlast.h"
#include "game/ui/UIGemBlast.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIPanelManager.h"
#include "game/ui/UIStyle.h"

namespace game {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

namespace {

constexpr float kIconSize = 84.0f;
// Handed to both label types as their fadeDistance.
constexpr float kLabelRise = 120.0f;

engine::GameObject* IconTemplate(RectTransform* parent, const char* sprite, glm::vec4 color) {
  engine::ui::Image* icon =
      UIStyle::Icon(std::string(sprite) + "Icon", parent, kIconSize, sprite, color);
  // Inactive, so the template itself does not show in its container.
  icon->gameObject().SetActive(false);
  return &icon->gameObject();
}

// A "+N" label: the root is placed where the reward shows, the text rises in it.
template <class Label>
Label* LabelTemplate(RectTransform* parent, const char* name, glm::vec4 color) {
  engine::GameObject* root = UIFactory::CreateUIObject(name, parent);
  RectTransform::Of(*root)->SetSizeDelta({320.0f, 110.0f});
  engine::ui::Text* text =
      UIStyle::BoldText("Amount", RectTransform::Of(*root), {320.0f, 110.0f}, "+0", 72, color);
  auto* label = root->AddComponent<Label>();
  // The label moves the text object and not the root, so the root keeps marking the spot.
  label->moveTf = &text->gameObject();
  label->fadeDistance = kLabelRise;
  label->fadeDuration = 0.8f;
  return label;
}

}  // namespace

UIPanelManager* SharedUIBuilder::BuildPanelManager(engine::Transform* parent) {
  return engine::GameObject::Create("UIPanelManager", parent)->AddComponent<UIPanelManager>();
}

// The root covers the parent and holds two siblings: the dim image and the panel. Creating the dim
// image first puts it behind the panel. NoInternetUI is added last, when the parts it refers to
// exist.
NoInternetUI* SharedUIBuilder::BuildNoInternetPopUp(RectTransform* parent) {
  engine::GameObject* root = UIFactory::CreateUIObject("NoInternetUI", parent);
  RectTransform* rootRt = RectTransform::Of(*root);
  UIStyle::Stretch(rootRt);
  root->AddComponent<engine::ui::CanvasGroup>();

  engine::ui::Image* dim = UIFactory::CreateImage("Background", rootRt, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());
  // Taps on the dimmed screen close the pop-up through the root's button.
  root->AddComponent<engine::ui::Button>()->SetTransition(engine::ui::Selectable::Transition::None);

  UIStyle::Panel panel = UIStyle::RoundedPanel("Content", rootRt, {820.0f, 470.0f});
  // Title, message and button are placed at y = 140, 20 and -140 in the panel. The button's height
  // of 120 is above BUTTON_MIN_HEIGHT (96), so UIStyle::Button leaves it as it is.
  UIStyle::BoldText("Title", panel.root, {760.0f, 110.0f}, "No Internet", 72)
      ->rectTransform()
      ->SetAnchoredPosition({0.0f, 140.0f});
  engine::ui::Text* body = UIFactory::CreateText("Message", panel.root, {720.0f, 120.0f},
                                                 "Connect to the internet and try again.", 44);
  body->SetColor(UIStyle::kInk);
  body->rectTransform()->SetAnchoredPosition({0.0f, 20.0f});
  engine::ui::Button* ok =
      UIStyle::Button("OkButton", panel.root, {360.0f, 120.0f}, "OK", UIStyle::kGo);
  ok->rectTransform()->SetAnchoredPosition({0.0f, -140.0f});

  auto* popUp = root->AddComponent<NoInternetUI>();
  popUp->content = &panel.root->gameObject();
  popUp->background = &dim->gameObject();
  // The clips go on the panel and not on the root, so the dim image beside it does not scale or
  // fade with them.
  popUp->panelAnimation = PanelClips::AddTo(panel.root->gameObject(), "NoInternet");
  // The listener captures a Ref and not the raw pointer, so a click that comes after the pop-up is
  // destroyed does nothing.
  engine::Ref<NoInternetUI> ref(popUp);
  ok->onClick.AddListener(
      [ref] {
        if (ref) ref->ClosePanel();
      },
      popUp);
  return popUp;
}

// Each blast component sits on its own full-size container, which also holds its templates. Both
// blasts are built whatever the currency test says, as UIGemBlast switches itself off in Start;
// callers get a non-null gems pointer in either group.
SharedUIBuilder::Blasts SharedUIBuilder::BuildCurrencyBlasts(RectTransform* parent,
                                                             RectTransform* coinTarget,
                                                             RectTransform* gemTarget) {
  Blasts blasts;
  // Captures by reference, which holds because the lambda is used only within this call.
  auto container = [&](const char* name) {
    engine::GameObject* c = UIFactory::CreateUIObject(name, parent);
    UIStyle::Stretch(RectTransform::Of(*c));
    return RectTransform::Of(*c);
  };

  RectTransform* coins = container("CoinBlast");
  blasts.coins = coins->gameObject().AddComponent<UICoinBlast>();
  blasts.coins->coinsContainer = coins;
  blasts.coins->coinTargetTf = coinTarget;
  blasts.coins->coinIconPf = IconTemplate(coins, "Coin", UIStyle::kCoin);
  blasts.coins->fadeCoinPf = LabelTemplate<FadeCoin>(coins, "FadeCoin", UIStyle::kCoin);
  // LabelTemplate serves both label types and sets only the fields they share. The count text has
  // a different name in each, so it is set here, found through moveTf, which is the text object.
  blasts.coins->fadeCoinPf->coinCountText =
      blasts.coins->fadeCoinPf->moveTf->GetComponent<engine::ui::Text>();

  // Same steps as for the coins; a change to one block usually belongs in the other too.
  RectTransform* gems = container("GemBlast");
  blasts.gems = gems->gameObject().AddComponent<UIGemBlast>();
  blasts.gems->gemContainer = gems;
  blasts.gems->gemTargetTf = gemTarget;
  blasts.gems->gemIconPf = IconTemplate(gems, "Gem", UIStyle::kGem);
  blasts.gems->fadeGemPf = LabelTemplate<FadeGem>(gems, "FadeGem", UIStyle::kGem);
  blasts.gems->fadeGemPf->gemCountText =
      blasts.gems->fadeGemPf->moveTf->GetComponent<engine::ui::Text>();
  return blasts;
}

}  // namespace game
