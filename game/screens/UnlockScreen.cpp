/*
 * Builds the unlock pop-up in code and runs its animation. DoUnlockItem fills in the icon and
 * starts a routine that fades the screen in and then scales up the burst; a tap on the full-size
 * close button fades it out and scales the burst back to zero. The canvas group decides whether
 * the screen catches taps, so it is switched on with the unlock and off with the closing tap.
 */
#include "game/screens/UnlockScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/FadeExtension.h"
#include "game/economy/ShopItemData.h"
#include "game/ui/UIStyle.h"

namespace game {

UnlockScreen* UnlockScreen::Build(engine::ui::RectTransform* parent) {
  using engine::ui::UIFactory;
  engine::GameObject* root = UIFactory::CreateUIObject("UnlockScreen", parent);
  auto* rt = engine::ui::RectTransform::Of(*root);
  UIStyle::Stretch(rt);
  auto* group = root->AddComponent<engine::ui::CanvasGroup>();
  engine::GameObject* main = UIFactory::CreateUIObject("UnlockMain", rt);
  auto* mainRt = engine::ui::RectTransform::Of(*main);
  UIStyle::Stretch(mainRt);
  engine::ui::Button* close =
      UIFactory::CreateButton("UnlockCloseButton", mainRt, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(close->rectTransform());
  engine::ui::Image* burst = UIStyle::Icon("Burst", mainRt, 620.0f, "Star", UIStyle::kCoin);
  // The burst and the icon ignore taps so that a tap on them still reaches the close button, which
  // fills the screen.
  burst->SetRaycastTarget(false);
  // Zero scale keeps the burst hidden until ScaleBurst grows it.
  burst->transform().SetLocalScale(glm::vec3(0.0f));
  engine::ui::Image* icon = UIStyle::Icon("ItemIcon", mainRt, 300.0f, "WormIcon", UIStyle::kWhite);
  icon->SetRaycastTarget(false);
  UIStyle::BoldText("Title", mainRt, {800.0f, 120.0f}, "Unlocked!", 84, UIStyle::kWhite)
      ->rectTransform()
      ->SetAnchoredPosition({0.0f, 420.0f});
  auto* screen = root->AddComponent<UnlockScreen>();
  screen->unlockedItemIcon = icon;
  screen->burstImg = burst;
  screen->mainContainer = main;
  screen->graphicRaycaster = group;
  group->SetBlocksRaycasts(false);
  main->SetActive(false);
  // The listener holds a Ref and tests it, so a tap after the screen is destroyed does nothing.
  engine::Ref<UnlockScreen> ref(screen);
  close->onClick.AddListener(
      [ref] {
        if (ref) ref->OnClickedButton();
      },
      screen);
  return screen;
}

void UnlockScreen::Awake() {
  // Only fills an empty reference; one that is already set is kept.
  if (!graphicRaycaster) graphicRaycaster = gameObject().GetComponent<engine::ui::CanvasGroup>();
}

void UnlockScreen::DoUnlockItem(ShopItemData* shopItemData) {
  if (!shopItemData) return;
  if (engine::ui::CanvasGroup* g = graphicRaycaster.get()) g->SetBlocksRaycasts(true);
  if (engine::GameObject* main = mainContainer.get()) main->SetActive(true);
  if (engine::ui::Image* icon = unlockedItemIcon.get()) {
    icon->SetSprite(engine::ui::SpriteFactory::Default().Get(shopItemData->Icon()));
    icon->SetColor(shopItemData->IconColor());
  }
  // A second unlock during the first replaces its routine, so only the newest one goes on to start
  // a burst.
  StopRoutine(routine_);
  routine_ = StartRoutine(DoUnlockItemAnimation());
}

engine::Routine UnlockScreen::DoUnlockItemAnimation() {
  // A second unlock restarts the fade: the fade stops its running one first.
  FadeExtension::Show(&gameObject(), true, backgroundFadeDuration);
  co_await engine::Seconds{backgroundFadeDuration};
  // Two scale routines at once would both write the burst's scale each frame, so the old one is
  // stopped first.
  StopRoutine(burstRoutine_);
  burstRoutine_ = StartRoutine(ScaleBurst(1.0f));
  // Nothing follows this wait; it only keeps IsRunning true. With the default times the routine
  // lasts 0.3 + 1.0 = 1.3 s.
  co_await engine::Seconds{animationDuration};
}

engine::Routine UnlockScreen::ScaleBurst(float to) {
  engine::ui::Image* burst = burstImg.get();
  if (!burst) co_return;
  // Starting from the present scale lets a stopped burst continue without a jump.
  const float from = burst->transform().localScale().x;
  for (float t = 0.0f; t < 0.1f; t += engine::Time::deltaTime()) {
    // Fetched again after every frame's wait, because the image may have been destroyed meanwhile.
    if (!(burst = burstImg.get())) co_return;
    const float k = engine::Evaluate(burstImgEase, t / 0.1f);
    burst->transform().SetLocalScale(glm::vec3(from + (to - from) * k));
    co_await engine::NextFrame{};
  }
  // The loop ends before evaluating the full 0.1 s, so the exact target is set here.
  if ((burst = burstImg.get())) burst->transform().SetLocalScale(glm::vec3(to));
}

void UnlockScreen::OnClickedButton() {
  engine::Ref<UnlockScreen> ref(this);
  FadeExtension::Show(&gameObject(), false, backgroundFadeDuration, [ref] {
    if (UnlockScreen* s = ref.get()) {
      s->StopRoutine(s->burstRoutine_);
      s->burstRoutine_ = s->StartRoutine(s->ScaleBurst(0.0f));
    }
  });
  // Switched off at once instead of after the fade, so further taps pass through while the screen
  // is still fading.
  if (engine::ui::CanvasGroup* g = graphicRaycaster.get()) g->SetBlocksRaycasts(false);
}

}  // namespace game
