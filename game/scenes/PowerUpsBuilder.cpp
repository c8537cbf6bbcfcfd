/*
 * Builds the controllers that carry out the power-ups, and the buttons, counts, pop-up and
 * tutorials that show them. BuildPowerUps is the way in and runs BuildControllers first, because
 * that step sets lastDoubleRelease, to which the floating text is attached later on. Power-ups are
 * looked up by name in the shared PowerUpCollection, which therefore has to be filled beforehand.
 * A name that is not found is passed over, along with the controller, button or tutorial that
 * would have used it.
 */
#include "game/scenes/PowerUpsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/puzzle/powerups/DoubleReleaseController.h"
#include "game/puzzle/powerups/PowerUpCollection.h"
#include "game/puzzle/powerups/PowerUpController.h"
#include "game/puzzle/powerups/PowerUpTutorials.h"
#include "game/puzzle/powerups/VacuumPowerUpController.h"
#include "game/screens/DoubleReleaseCountText.h"
#include "game/screens/DoubleReleaseTimer.h"
#include "game/screens/GameplayStateController.h"
#include "game/screens/PowerUpButton.h"
#include "game/screens/PowerUpButtonManager.h"
#include "game/screens/PowerUpIntroScreen.h"
#include "game/ui/PanelClips.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIStyle.h"

namespace game::scenes {
namespace {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

// Side of the square button. The cooldown, the lock, the badge offsets, the pointers' heights and
// the step of the row are worked out from it, so a change here moves them all.
constexpr float kButtonSize = 120.0f;
// The double release's controller made by the latest BuildControllers, for
// the displays BuildPowerUps adds right after.
engine::Ref<DoubleReleaseController> lastDoubleRelease;
// Gap between two buttons; their centres are 120 + 24 = 144 apart.
constexpr float kSpacing = 24.0f;
// The power-ups with a button on the row, in its order; the gift and the
// random power-up serve the Playmate challenge only.
constexpr const char* kRow[] = {"ExtraMoves", "Hint", "DoubleRelease", "Vacuum", "PickUp"};

// Makes a rounded label and returns its background object, so that showing or hiding that one
// object takes the text with it. The Text comes back through `text`, which is written without a
// test and must not be null.
engine::GameObject* Badge(const char* name, RectTransform* parent, glm::vec2 offset, glm::vec2 size,
                          glm::vec4 color, engine::ui::Text** text, const std::string& label) {
  auto* bg = UIFactory::CreateImage(name, parent, size, "RoundedRect", color);
  bg->SetRaycastTarget(false);
  bg->rectTransform()->SetAnchoredPosition(offset);
  *text = UIStyle::BoldText("Text", bg->rectTransform(), size, label, 32, UIStyle::kWhite);
  return &bg->gameObject();
}

// Builds one button of the row and fills in the fields of its PowerUpButton. The component is
// given the address of `powerUp`, so pass a lasting object such as the collection's own. The
// pictures laid over the button all have raycasts off; otherwise they would take the taps meant
// for the button below them.
PowerUpButton* BuildButton(PowerUp& powerUp, RectTransform* row) {
  engine::ui::Button* b = UIStyle::Button(powerUp.Name() + "Button", row,
                                          {kButtonSize, kButtonSize}, "", UIStyle::kPanel);
  RectTransform* rt = b->rectTransform();
  auto* button = b->gameObject().AddComponent<PowerUpButton>();
  button->powerUp = &powerUp;
  button->button = b;
  auto* icon = UIFactory::CreateImage("Icon", rt, {80.0f, 80.0f}, powerUp.Icon(), UIStyle::kInk);
  icon->SetRaycastTarget(false);
  button->iconImage = icon;
  auto* fill = UIFactory::CreateImage("Cooldown", rt, {kButtonSize, kButtonSize}, "RoundedRect",
                                      UIStyle::kDim);
  // The dim square is uncovered by angle. At amount 0 nothing of it shows, which is the state
  // without a cooldown; at 0.25 it would cover a quarter turn.
  fill->SetType(engine::ui::Image::Type::Filled);
  fill->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
  fill->SetFillAmount(0.0f);
  fill->SetRaycastTarget(false);
  button->cooldownImg = fill;

  auto* lock = UIFactory::CreateImage("Lock", rt, {kButtonSize, kButtonSize}, "RoundedRect",
                                      UIStyle::kDisabled);
  lock->SetRaycastTarget(false);
  engine::ui::Text* lockText =
      UIStyle::BoldText("UnlockLevel", lock->rectTransform(), {kButtonSize, 60.0f}, "", 28);
  // The level text is a child of the lock, so switching the lock off hides both.
  button->lockObj = &lock->gameObject();
  button->unlockLevelText = lockText;

  // 0.42 of 120 is 50.4 on each axis, a little inside the corner at 60. The counter, 52 wide, then
  // reaches to 76.4 and stands out 16.4 past the edge.
  const glm::vec2 corner{kButtonSize * 0.42f, kButtonSize * 0.42f};
  // One variable serves three Badge calls, and each call overwrites it. The result must be stored
  // in its field before the next call, as is done for the counter and the price; the text of the
  // ad badge is not kept.
  engine::ui::Text* t = nullptr;
  button->counterObj = Badge("Counter", rt, corner, {52.0f, 52.0f}, UIStyle::kGo, &t, "1");
  button->counterText = t;
  // Half the button size downwards puts the price across the bottom edge.
  button->priceObj =
      Badge("Price", rt, {0.0f, -kButtonSize * 0.5f}, {130.0f, 54.0f}, UIStyle::kCoin, &t, "");
  button->priceText = t;
  button->adIcon = Badge("AdIcon", rt, corner, {70.0f, 46.0f}, UIStyle::kOffer, &t, "AD");
  auto* tutorial =
      UIFactory::CreateImage("ClickTutorial", rt, {90.0f, 90.0f}, "PointingHand", UIStyle::kWhite);
  tutorial->SetRaycastTarget(false);
  // The pointer's centre is 90 above the button's centre. As it is 90 tall it starts at 45, so it
  // overlaps the top 15 units of the button.
  tutorial->rectTransform()->SetAnchoredPosition({40.0f, kButtonSize * 0.75f});
  tutorial->gameObject().SetActive(false);
  button->clickTutorial = &tutorial->gameObject();
  return button;
}

// Makes the window that introduces a power-up. Name, icon and description are left empty here and
// handed to the component as fields, so one window can serve any power-up.
void BuildIntro(RectTransform* overlay) {
  engine::GameObject* root = UIFactory::CreateUIObject("PowerUpIntroScreen", overlay);
  UIStyle::Stretch(RectTransform::Of(*root));
  auto* intro = root->AddComponent<PowerUpIntroScreen>();
  engine::GameObject* content = UIFactory::CreateUIObject("Content", RectTransform::Of(*root));
  UIStyle::Stretch(RectTransform::Of(*content));
  RectTransform* contentRt = RectTransform::Of(*content);
  auto* dim = UIFactory::CreateImage("Background", contentRt, {0, 0}, "", UIStyle::kDim);
  UIStyle::Stretch(dim->rectTransform());
  UIStyle::Panel panel = UIStyle::RoundedPanel("Panel", contentRt, {820.0f, 720.0f});
  intro->nameText = UIStyle::BoldText("Name", panel.root, {760.0f, 110.0f}, "", 72);
  intro->nameText->rectTransform()->SetAnchoredPosition({0.0f, 260.0f});
  intro->iconImg = UIFactory::CreateImage("Icon", panel.root, {220.0f, 220.0f}, "", UIStyle::kInk);
  intro->iconImg->rectTransform()->SetAnchoredPosition({0.0f, 70.0f});
  auto* description = UIFactory::CreateText("Description", panel.root, {720.0f, 120.0f}, "", 44);
  description->SetColor(UIStyle::kInk);
  description->rectTransform()->SetAnchoredPosition({0.0f, -110.0f});
  intro->descriptionText = description;
  engine::ui::Button* ok =
      UIStyle::Button("CloseButton", panel.root, {360.0f, 120.0f}, "OK", UIStyle::kGo);
  ok->rectTransform()->SetAnchoredPosition({0.0f, -260.0f});
  // The clips are on the window alone, so the dimmed background beside it is not moved by them.
  intro->panelAnimation = PanelClips::AddTo(panel.root->gameObject(), "PowerUpIntro");
  intro->content = content;
  engine::Ref<PowerUpIntroScreen> ref(intro);
  // The click goes through a Ref, so it does nothing once the screen object is gone.
  ok->onClick.AddListener(
      [ref] {
        if (ref) ref->OnCloseButton();
      },
      intro);
  // Only the content is switched off. The root with the component stays active, so the component
  // can go on working while the window is hidden.
  content->SetActive(false);
}

// The hand's first use: a line over the level until the pick is done.
void BuildWormPickTutorial(RectTransform* overlay, PowerUp* hand) {
  // The caller passes the result of a lookup, which is null when the collection has no such
  // power-up; then there is nothing to teach.
  if (!hand) return;
  engine::GameObject* root = UIFactory::CreateUIObject("WormPickTutorial", overlay);
  UIStyle::Place(RectTransform::Of(*root), {0.5f, 1.0f}, {0.0f, -600.0f});
  auto* tutorial = root->AddComponent<WormPickTutorial>();
  auto* bg = UIFactory::CreateImage("Content", RectTransform::Of(*root), {760.0f, 120.0f},
                                    "RoundedRect", UIStyle::kDim);
  bg->SetRaycastTarget(false);
  UIStyle::BoldText("Text", bg->rectTransform(), {740.0f, 110.0f}, "Tap a worm to pick it up!", 50,
                    UIStyle::kWhite);
  // The component gets the pill as its content and sits on the parent, so hiding the line does not
  // switch off the component too.
  tutorial->content = &bg->gameObject();
  tutorial->handPowerUp = hand;
}

// The hint button's pointer, shown once per install when the level is a
// fifth done.
void BuildHintButtonTutorial(PowerUpButton& hintButton) {
  // All of this hangs under the button's own rect, so it follows the button to whatever place it
  // has in the row.
  RectTransform* rt = hintButton.button->rectTransform();
  engine::GameObject* root = UIFactory::CreateUIObject("HintButtonClickTutorial", rt);
  auto* tutorial = root->AddComponent<HintButtonClickTutorial>();
  auto* bubble = UIFactory::CreateImage("Content", RectTransform::Of(*root), {400.0f, 80.0f},
                                        "RoundedRect", UIStyle::kWhite);
  bubble->SetRaycastTarget(false);
  // 1.45 of 120 is 174 above the button's centre. The bubble is 80 tall and so starts at 134, just
  // where the pointer, centred at 90 and 90 tall, ends at 135.
  bubble->rectTransform()->SetAnchoredPosition({0.0f, kButtonSize * 1.45f});
  UIStyle::BoldText("Text", bubble->rectTransform(), {380.0f, 70.0f}, "Stuck? Try a hint!", 34,
                    UIStyle::kInk);
  bubble->gameObject().SetActive(false);
  auto* pointer = UIFactory::CreateImage("Pointer", RectTransform::Of(*root), {90.0f, 90.0f},
                                         "PointingHand", UIStyle::kWhite);
  pointer->SetRaycastTarget(false);
  pointer->rectTransform()->SetAnchoredPosition({-40.0f, kButtonSize * 0.75f});
  pointer->gameObject().SetActive(false);
  tutorial->content = &bubble->gameObject();
  tutorial->tutorialObj = &pointer->gameObject();
  // Both values are read from the finished button, so BuildButton must have filled them in. They
  // also have to be set before the OnEnable call below.
  tutorial->button = hintButton.button;
  tutorial->powerUp = hintButton.powerUp;
  // Bound after it was made: listen now.
  tutorial->OnEnable();
}

}  // namespace

// Makes one object for each power-up that is found, all under a common root. It has to run again
// for each new scene, since the controllers are created as objects of the scene it is given.
void BuildControllers(engine::Scene& scene) {
  engine::GameObject* root = scene.CreateObject("PowerUpControllers");
  PowerUpCollection& collection = PowerUpCollection::Shared();
  // Looks the power-up up, makes an object named after it ("Hint" gives "HintController") and adds
  // a component of type T. T does not appear among the arguments and cannot be deduced, hence the
  // spelled-out operator() in the calls below. The result is null when the name is not found.
  auto add = [&]<class T>(const char* name) -> T* {
    PowerUp* p = collection.Find(name);
    if (!p) return nullptr;
    engine::GameObject* go =
        engine::GameObject::Create(std::string(name) + "Controller", &root->transform());
    auto* c = go->AddComponent<T>();
    // The power-up must be in place before OnEnable is called by hand, or the component would
    // start listening without one.
    c->powerUp = p;
    // Bound after it was made: listen now.
    c->OnEnable();
    return c;
  };
  add.operator()<ExtraMovePowerUpController>("ExtraMoves");
  add.operator()<HintPowerUpController>("Hint");
  add.operator()<HandPowerUpController>("PickUp");
  // Assigned in either case: if the power-up is missing, the null clears what an earlier build
  // left here, and no text is attached to an old controller.
  lastDoubleRelease = add.operator()<DoubleReleaseController>("DoubleRelease");
  add.operator()<VacuumPowerUpController>("Vacuum");
  add.operator()<GiftPowerUpController>("Gift");
  // The random power-up draws on these three names; those not in the collection are left out of
  // its list. The double release and the vacuum are not among them.
  if (auto* random = add.operator()<RandomPowerUpController>("Random"))
    for (const char* name : {"ExtraMoves", "Hint", "PickUp"})
      if (PowerUp* p = collection.Find(name)) random->availablePowerUps.push_back(p);
}

// Builds the row and everything around it, and returns the manager that holds the buttons. The
// manager is made before the lookup, so it is returned with an empty list if no power-up of the
// row is found.
PowerUpButtonManager* BuildPowerUps(engine::Scene& scene, GameplayStateController& gameplay,
                                    RectTransform* overlay) {
  BuildControllers(scene);
  RectTransform* panel = RectTransform::Of(gameplay.gameObject());
  engine::GameObject* row = UIFactory::CreateUIObject("PowerUpButtons", panel);
  RectTransform* rowRt = RectTransform::Of(*row);
  UIStyle::Place(rowRt, {0.5f, 0.0f}, {0.0f, 78.0f});
  auto* manager = row->AddComponent<PowerUpButtonManager>();
  PowerUpCollection& collection = PowerUpCollection::Shared();
  // The found ones are gathered first because the placing needs their final number; a missing
  // power-up then leaves no gap in the row.
  std::vector<PowerUp*> shown;
  for (const char* name : kRow)
    if (PowerUp* p = collection.Find(name)) shown.push_back(p);
  const float width = kButtonSize + kSpacing;
  for (size_t i = 0; i < shown.size(); ++i) {
    PowerUpButton* b = BuildButton(*shown[i], rowRt);
    // Centres the row on its anchor. With five buttons the first is at (0 - 2) * 144 = -288 and
    // the last at 288; with four they stand at -216, -72, 72 and 216.
    b->button->rectTransform()->SetAnchoredPosition(
        {(static_cast<float>(i) - (static_cast<float>(shown.size()) - 1.0f) * 0.5f) * width, 0.0f});
    manager->buttons.emplace_back(b);
    if (shown[i]->Name() == "Hint") BuildHintButtonTutorial(*b);
  }
  // The double release's count, above the row while it is in use.
  if (PowerUp* p = collection.Find("DoubleRelease")) {
    // The row is centred 78 above the bottom edge, so its buttons reach 138. At 200 with a height
    // of 70 this pill starts at 165 and stays clear of them.
    engine::GameObject* holder = UIFactory::CreateUIObject("DoubleReleaseCount", panel);
    UIStyle::Place(RectTransform::Of(*holder), {0.5f, 0.0f}, {0.0f, 200.0f});
    auto* count = holder->AddComponent<DoubleReleaseCountText>();
    count->powerUp = p;
    auto* bg = UIFactory::CreateImage("Content", RectTransform::Of(*holder), {220.0f, 70.0f},
                                      "RoundedRect", UIStyle::kGo);
    bg->SetRaycastTarget(false);
    count->content = &bg->gameObject();
    count->textComp =
        UIStyle::BoldText("Count", bg->rectTransform(), {220.0f, 70.0f}, "", 44, UIStyle::kWhite);
    // Its fill ring beside it.
    engine::GameObject* ringHolder = UIFactory::CreateUIObject("DoubleReleaseTimer", panel);
    // The pill beside it ends 110 from the middle. The ring is 70 wide and centred at 150, so it
    // starts at 115 and leaves a gap of 5.
    UIStyle::Place(RectTransform::Of(*ringHolder), {0.5f, 0.0f}, {150.0f, 200.0f});
    auto* timer = ringHolder->AddComponent<DoubleReleaseTimer>();
    timer->powerUp = p;
    auto* ring = UIFactory::CreateImage("Content", RectTransform::Of(*ringHolder), {70.0f, 70.0f},
                                        "Circle", UIStyle::kDim);
    ring->SetRaycastTarget(false);
    auto* fill = UIFactory::CreateImage("Fill", ring->rectTransform(), {70.0f, 70.0f}, "Circle",
                                        UIStyle::kGo);
    fill->SetType(engine::ui::Image::Type::Filled);
    fill->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
    fill->SetRaycastTarget(false);
    // The fill is a child of the ring picture, so hiding this one object hides both.
    timer->content = &ring->gameObject();
    timer->fillImg = fill;
    // The floating text's template, placed from the screen's lower left corner.
    if (DoubleReleaseController* controller = lastDoubleRelease.get()) {
      // The parent is stretched over the whole panel, so that its lower left corner is also the
      // panel's.
      engine::GameObject* texts = UIFactory::CreateUIObject("DoubleReleaseTexts", panel);
      UIStyle::Stretch(RectTransform::Of(*texts));
      engine::ui::Text* text = UIStyle::BoldText("ReleasedText", RectTransform::Of(*texts),
                                                 {360.0f, 90.0f}, "Double!", 60, UIStyle::kWhite);
      text->SetRaycastTarget(false);
      // With both anchors in that corner, a position of {100, 50} means 100 to the right and 50 up
      // from it, and a place on the screen needs no shift from the centre.
      text->rectTransform()->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
      text->gameObject().SetActive(false);
      controller->releasedText = text;
    }
  }
  BuildIntro(overlay);
  // The lookup may give null here, which the function accepts.
  BuildWormPickTutorial(overlay, collection.Find("PickUp"));
  return manager;
}

}  // namespace game::scenes
