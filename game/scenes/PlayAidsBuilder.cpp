/*
 * Puts together the widgets that guide the player during a level and ties them to the gameplay
 * controller. BuildPlayAids is the way in: it fills the controller's move-count slot, makes the
 * pop-ups on the overlay, then the misclick counter and the star bar on the screen, and calls
 * BuildTutorials last. Both pop-ups come from BuildInfoPopUp. The test group is not read while
 * building but in a callback added to the controller's onEnter, which reaches the finished parts
 * through Refs.
 */
#include "game/scenes/PlayAidsBuilder.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/AnimationClip.h"
#include "engine/tween/ClipPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/ABTestManager.h"
#include "game/puzzle/MoveCountUI.h"
#include "game/puzzle/PlayAllowances.h"
#include "game/puzzle/Tutorials.h"
#include "game/screens/GameplayStateController.h"
#include "game/ui/InfoPopUp.h"
#include "game/ui/PanelClips.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIStyle.h"

namespace game::scenes {
namespace {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

// A pop-up over a dimmed screen: a title, a message and an OK button that
// closes it. `onButton` runs before the close.
InfoPopUp* BuildInfoPopUp(const std::string& name, RectTransform* parent, const std::string& title,
                          const std::string& message, std::function<void()> onButton = {}) {
  engine::GameObject* root = UIFactory::CreateUIObject(name, parent);
  RectTransform* rootRt = RectTransform::Of(*root);
  UIStyle::Stretch(rootRt);
  // The OK handler looks this group up again on the root to switch off taps for the whole pop-up
  // at once, the dimmed background included.
  root->AddComponent<engine::ui::CanvasGroup>();
  engine::ui::Image* dim = UIFactory::CreateImage("Background", rootRt, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());

  UIStyle::Panel panel = UIStyle::RoundedPanel("Content", rootRt, {840.0f, 520.0f});
  UIStyle::BoldText("Title", panel.root, {780.0f, 110.0f}, title, 72)
      ->rectTransform()
      ->SetAnchoredPosition({0.0f, 160.0f});
  engine::ui::Text* body =
      UIFactory::CreateText("Message", panel.root, {760.0f, 200.0f}, message, 44);
  body->SetColor(UIStyle::kInk);
  body->rectTransform()->SetAnchoredPosition({0.0f, 20.0f});
  engine::ui::Button* ok =
      UIStyle::Button(name + "Ok", panel.root, {360.0f, 120.0f}, "OK", UIStyle::kGo);
  ok->rectTransform()->SetAnchoredPosition({0.0f, -170.0f});

  auto* popUp = root->AddComponent<InfoPopUp>();
  // The clips go on the window's object and not on the root, so the background beside it is not
  // part of what they animate.
  popUp->panelAnimation = PanelClips::AddTo(panel.root->gameObject(), name);
  engine::Ref<InfoPopUp> ref(popUp);
  ok->onClick.AddListener(
      [ref, onButton = std::move(onButton)] {
        // The callback runs even when the Ref is empty. The Ref is tested after it and not before,
        // so a callback that removes the pop-up does not lead to a call on a dead object.
        if (onButton) onButton();
        if (!ref) return;
        // Play goes on under the closing pop-up: it takes no more taps.
        if (auto* group = ref->GetComponent<engine::ui::CanvasGroup>())
          group->SetBlocksRaycasts(false);
        ref->Close();
      },
      popUp);
  // Switched off last, with all parts and the listener in place; the pop-up stays hidden until
  // something opens it.
  root->SetActive(false);
  return popUp;
}

// A hint line near the bottom of the screen, under `parent`.
engine::GameObject* Hint(const std::string& name, RectTransform* parent, const std::string& text,
                         float y) {
  engine::GameObject* go = UIFactory::CreateUIObject(name, parent);
  RectTransform* rt = RectTransform::Of(*go);
  // The anchor is the middle of the parent's bottom edge, so `y` counts upwards from there: 260
  // stays 260 units above the edge however tall the parent is.
  UIStyle::Place(rt, {0.5f, 0.0f}, {0.0f, y});
  rt->SetSizeDelta({1000.0f, 120.0f});
  engine::ui::Image* pill =
      UIFactory::CreateImage("Pill", rt, {1000.0f, 110.0f}, "RoundedRect", UIStyle::kPill);
  // The line lies over the level, and a pill that took raycasts would catch the very taps and
  // drags the hint asks for.
  pill->SetRaycastTarget(false);
  UIStyle::BoldText("Text", rt, {960.0f, 100.0f}, text, 42, UIStyle::kInk);
  return go;
}

// Makes a holder that covers the screen, puts one object per tutorial under it and returns the
// manager that lists them. The tutorials differ in their levelToShow, here 1, 2 and 3. None of the
// objects is switched off here; when each one shows is left to the components.
TutorialsManager* BuildTutorials(RectTransform* screen) {
  engine::GameObject* holder = UIFactory::CreateUIObject("Tutorials", screen);
  RectTransform* area = RectTransform::Of(*holder);
  UIStyle::Stretch(area);
  auto* manager = holder->AddComponent<TutorialsManager>();

  // Level 1: the hand points at the worm to tap.
  engine::GameObject* tap = UIFactory::CreateUIObject("WormClickTutorial", area);
  UIStyle::Stretch(RectTransform::Of(*tap));
  engine::ui::Image* hand =
      UIFactory::CreateImage("Hand", RectTransform::Of(*tap), {150.0f, 150.0f}, "PointingHand",
                             {1.0f, 0.86f, 0.72f, 1.0f});
  // The hand is drawn over the worm to be tapped, so it must let the tap through.
  hand->SetRaycastTarget(false);
  // The finger tip is the hand's pivot, so it touches the point.
  hand->rectTransform()->SetPivot({0.37f, 0.97f});
  auto* click = tap->AddComponent<WormClickTutorial>();
  click->levelToShow = 1;
  // Moving this rect moves its pivot to the target. On the 150 by 150 picture the pivot is 55.5
  // from the left and 145.5 from the bottom, so a change of picture needs a new pivot as well.
  click->handTf = hand->rectTransform();
  click->handImg = hand;
  Hint("TapHint", RectTransform::Of(*tap), "Tap a worm that has a free way out", 260.0f);

  // Level 2: drag to turn the object.
  engine::GameObject* rotate =
      Hint("CameraRotateTutorial", area, "Drag to turn the object round", 260.0f);
  // This tutorial sits on the hint line itself, so the line and the component share one object,
  // unlike the other two, which have a full-size object with hints below it.
  rotate->AddComponent<CameraRotateTutorial>()->levelToShow = 2;

  // Level 3: pinch (the wheel), then pan (two fingers, or the right button).
  engine::GameObject* pinch = UIFactory::CreateUIObject("PinchTutorial", area);
  UIStyle::Stretch(RectTransform::Of(*pinch));
  auto* pinchTutorial = pinch->AddComponent<PinchTutorial>();
  pinchTutorial->levelToShow = 3;
  // Both hints of this tutorial stand at the same height of 260 and would cover each other if
  // shown together. The component therefore gets them as two separate objects.
  pinchTutorial->pinchTutorial =
      Hint("PinchHint", RectTransform::Of(*pinch), "Pinch (or roll the wheel) to zoom", 260.0f);
  pinchTutorial->panTutorial = Hint("PanHint", RectTransform::Of(*pinch),
                                    "Drag with two fingers (or the right button) to move", 260.0f);

  // Listed in the order of their levels. The rotate tutorial is fetched again from its object
  // because its pointer was not kept above.
  manager->tutorials = {click, rotate->GetComponent<CameraRotateTutorial>(), pinchTutorial};
  return manager;
}

}  // namespace

// Needs gameplay.moveCount to be set beforehand, since the counter is built inside that object.
// The order of the steps matters: the pop-ups are made before the intro components that refer to
// them, and the onEnter callback is added last, when all it captures exists.
PlayAids BuildPlayAids(GameplayStateController& gameplay, RectTransform* overlay) {
  PlayAids out;
  RectTransform* screen = RectTransform::Of(gameplay.gameObject());
  engine::GameObject* slot = gameplay.moveCount.get();
  // Nothing has been created yet, so leaving here keeps the screen as it was and returns both
  // pointers as null. Callers have to allow for that.
  if (!screen || !slot) return out;

  // The counter: "12 moves" under the level title, its warning ring behind it.
  RectTransform* slotRt = RectTransform::Of(*slot);
  // With the pivot at the top centre, the size set next reaches 100 down from the slot's position
  // and 300 to either side.
  slotRt->SetPivot({0.5f, 1.0f});
  slotRt->SetSizeDelta({600.0f, 100.0f});
  engine::ui::Image* warning =
      UIFactory::CreateImage("Warning", slotRt, {420.0f, 96.0f}, "RoundedRect", UIStyle::kHeart);
  warning->rectTransform()->SetAnchoredPosition({0.0f, -270.0f});
  warning->SetRaycastTarget(false);
  // Hidden from the start; the counter gets its rect below as warning_img.
  warning->gameObject().SetActive(false);
  engine::ui::Text* text =
      UIStyle::BoldText("MovesText", slotRt, {600.0f, 90.0f}, "0 moves", 60, UIStyle::kInk);
  text->rectTransform()->SetAnchoredPosition({0.0f, -270.0f});
  auto* counter = slot->AddComponent<MoveCountUI>();
  counter->textObj = text;
  counter->warning_img = warning->rectTransform();
  out.moveCount = counter;

  // The level-6 pop-up: held by the gameplay screen, drawn over everything.
  InfoPopUp* movesPopUp =
      BuildInfoPopUp("MoveCountIntroPopUp", overlay, "Moves",
                     "From this level on your moves are limited.\nPlan every tap!");
  // The intro component has an object of its own on the play screen. The pop-up it refers to is
  // built inactive, so a component placed there would be inactive with it.
  engine::GameObject* introHost = UIFactory::CreateUIObject("MoveCountIntro", screen);
  auto* intro = introHost->AddComponent<MoveCountIntroPopUp>();
  intro->moveCountTf = slot;
  intro->popUp = movesPopUp;
  intro->moveTarget = text->rectTransform();
  intro->animDuration = 0.45f;

  // The misclick variant's counter and pop-up.
  engine::ui::Text* misclicks = UIStyle::BoldText("MisclickCountText", screen, {600.0f, 80.0f},
                                                  "0 misclicks left", 44, UIStyle::kInk);
  // Hung from the middle of the top edge, 360 down.
  UIStyle::Place(misclicks->rectTransform(), {0.5f, 1.0f}, {0.0f, -360.0f});
  auto* misclickText = misclicks->gameObject().AddComponent<MisclickCountText>();
  misclickText->misclickLeftText = misclicks;
  // "-1" rises and fades beside the counter at each counted misclick.
  engine::GameObject* minusOne = UIFactory::CreateUIObject("MinusOne", misclicks->rectTransform());
  RectTransform::Of(*minusOne)->SetAnchoredPosition({220.0f, 0.0f});
  // The alpha track of the clip below acts on this group, so the label fades with its parent.
  minusOne->AddComponent<engine::ui::CanvasGroup>();
  UIStyle::BoldText("Text", RectTransform::Of(*minusOne), {120.0f, 70.0f}, "-1", 48,
                    UIStyle::kHeart);
  auto* minusOneClips = minusOne->AddComponent<engine::ClipPlayer>();
  engine::AnimationClip rise;
  // The clip takes its name from the component's own field, so the two agree even if that name
  // changes.
  rise.name = misclickText->minusOneClip;
  rise.length = 0.6f;
  // An empty path means the animated object itself. Y goes from 0 to 60 while alpha goes from 1 to
  // 0, both over the 0.6 second length: at 0.3 seconds the label is 30 up and half faded. X has no
  // track and keeps its 220.
  rise.tracks.push_back({"", "RectTransform.anchoredPosition.y",
                         engine::AnimationCurve::Linear(0.0f, 0.0f, 0.6f, 60.0f)});
  rise.tracks.push_back(
      {"", "CanvasGroup.alpha", engine::AnimationCurve::Linear(0.0f, 1.0f, 0.6f, 0.0f)});
  minusOneClips->AddClip(std::move(rise));
  misclickText->minusOneAnimation = minusOneClips;
  // Hidden until the onEnter callback below sets it by test group.
  misclicks->gameObject().SetActive(false);
  // The button confirms the intro before the pop-up closes.
  auto confirm = std::make_shared<std::function<void()>>();
  // Pop-up and intro need each other: the pop-up wants its callback when it is built, but the
  // intro that answers it is added to the pop-up's object afterwards. The shared function breaks
  // the circle. It is empty when the lambda copies the pointer, is filled in further down, and is
  // tested at each tap, so a tap before that just closes the pop-up.
  InfoPopUp* misclickPopUp =
      BuildInfoPopUp("MisclickIntroPopUp", overlay, "Careful!",
                     "Tapping a worm that is blocked costs one of your misclicks.", [confirm] {
                       if (*confirm) (*confirm)();
                     });
  auto* misclickIntro = misclickPopUp->gameObject().AddComponent<MisclickIntroPopUp>();
  misclickIntro->infoPopUp = misclickPopUp;
  // The function stored in `confirm` captures this Ref and not `confirm` itself; capturing the
  // shared pointer would make it hold itself and never be freed.
  engine::Ref<MisclickIntroPopUp> introRef(misclickIntro);
  *confirm = [introRef] {
    if (introRef) introRef->OnButton();
  };

  // The "stars" variant's bar with three marks.
  engine::GameObject* bar = UIFactory::CreateUIObject("StarProgressBar", screen);
  RectTransform* barRt = RectTransform::Of(*bar);
  UIStyle::Place(barRt, {0.5f, 1.0f}, {0.0f, -420.0f});
  barRt->SetSizeDelta({600.0f, 36.0f});
  engine::ui::Image* fill =
      UIFactory::CreateImage("Fill", barRt, {600.0f, 36.0f}, "White", UIStyle::kCoin);
  // Filled mode draws a part of the picture, so progress is shown by the fill amount while the
  // bar's rect keeps its 600 width.
  fill->SetType(engine::ui::Image::Type::Filled);
  fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  auto* stars = bar->AddComponent<StarProgressBar>();
  stars->fillImg = fill;
  stars->rectTransform = barRt;
  // Each mark is anchored to the middle of the bar's left end, so its x is a distance along the
  // bar: 300 would be half-way on this one. No position is set here; the component receives the
  // bar's rect and the marks.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* mark = UIFactory::CreateUIObject("Star" + std::to_string(i), barRt);
    RectTransform* markRt = RectTransform::Of(*mark);
    markRt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    markRt->SetSizeDelta({64.0f, 64.0f});
    // The grey and the coloured star have the same size and place, so switching the second one
    // turns the mark on or off without moving it.
    UIFactory::CreateImage("Off", markRt, {64.0f, 64.0f}, "Star", UIStyle::kDisabled);
    UIFactory::CreateImage("On", markRt, {64.0f, 64.0f}, "Star", UIStyle::kCoin);
    stars->stars.emplace_back(markRt);
  }

  out.tutorials = BuildTutorials(screen);

  engine::Ref<MisclickCountText> misclickRef(misclickText);
  engine::Ref<StarProgressBar> starsRef(stars);
  // The group is read at each run, so the counter follows the group in force at that moment and
  // not the one at build time. Each Ref is tested by itself, so a part that is gone does not keep
  // the others from being refreshed.
  gameplay.onEnter.push_back([introRef, misclickRef, starsRef] {
    if (misclickRef)
      misclickRef->gameObject().SetActive(!ABTestManager::MisclickTest.IsControlGroup());
    if (introRef) introRef->OnEnterGameplay();
    if (starsRef) starsRef->OnEnterGameplayState();
  });
  return out;
}

}  // namespace game::scenes
