/*
 * Checks which object receives a pointer when elements overlap, are disabled, masked, grouped or
 * blocked, and what counts as a click. Tests place buttons that add to counters, then tap through
 * the world's helper or move a finger step by step with ticks between, and compare the counts.
 * Some also ask the module directly for its raycast hits or whether a point is over the interface.
 * The screen's middle is {540, 960} and y grows upwards.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIInputBlocker.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A plain component (not a widget) that counts the clicks that reach it.
class ClickCounter : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { ++clicks; }
  int clicks = 0;
};

class EventRoutingTest : public ::testing::Test {
 protected:
  // Makes a 200 x 100 button whose image gives pointers something to hit. The listener keeps the
  // counter's address, so the counter must outlive the clicks.
  Button* MakeButton(const std::string& name, RectTransform* parent, glm::vec2 pos, int* counter) {
    RectTransform* rt = w.Element(name, parent, pos, {200, 100});
    rt->gameObject().AddComponent<ui::Image>();
    auto* b = rt->gameObject().AddComponent<Button>();
    b->onClick.AddListener([counter] { ++*counter; });
    return b;
  }
  uitest::UIWorld w;
  int lower = 0, upper = 0;
};

TEST_F(EventRoutingTest, TheTopmostTargetTakesThePress) {
  Button* a = MakeButton("lower", w.canvas, {0, 0}, &lower);
  Button* b = MakeButton("upper", w.canvas, {50, 0}, &upper);
  // The buttons cover x 440..640 and 490..690; 540 + 60 = 600 lies in both.
  glm::vec2 overlap = uitest::UIWorld::Centre(a->rectTransform()) + glm::vec2(60, 0);
  auto hits = w.module->RaycastAll(overlap);
  // Hits come topmost first, and the later sibling is on top.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject, &b->gameObject());
  EXPECT_EQ(hits[1].gameObject, &a->gameObject());
  w.Tap(overlap);
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);

  // Reordering siblings reorders the hits; a higher sorting order beats both.
  b->transform().SetAsFirstSibling();
  w.Tap(overlap);
  EXPECT_EQ(lower, 1);
  RectTransform* overlay = UIFactory::CreateCanvas("overlay", 5)->GetComponent<RectTransform>();
  int top = 0;
  // Centred on its own canvas, this button also covers x = 600, so all three compete for the tap.
  MakeButton("top", overlay, {0, 0}, &top);
  w.Tap(overlap);
  EXPECT_EQ(top, 1);
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 1);
}

TEST_F(EventRoutingTest, AGroupThatDoesNotBlockLetsThePressThrough) {
  MakeButton("lower", w.canvas, {0, 0}, &lower);
  RectTransform* panel = w.Element("panel", w.canvas, {0, 0}, {1080, 1920});
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  MakeButton("upper", panel, {0, 0}, &upper);
  glm::vec2 p = {540, 960};
  // Set on the panel, the flag also reaches the button inside it, leaving the lower button as the
  // one hit.
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(w.module->RaycastAll(p).size(), 1u);
  w.Tap(p);
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 0);
  // A group further down that ignores its parents takes pointers again.
  RectTransform* inner = w.Element("inner", panel, {0, 0}, {1080, 1920});
  // The inner group no longer inherits the panel's setting, so its button is hit again, and it
  // covers the lower one, whose count stays at 1.
  inner->gameObject().AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
  int innerClicks = 0;
  MakeButton("innerButton", inner, {0, 0}, &innerClicks);
  w.Tap(p);
  EXPECT_EQ(innerClicks, 1);
  EXPECT_EQ(lower, 1);
}

TEST_F(EventRoutingTest, ADisabledButtonIsOverTheInterfaceButFiresNothing) {
  MakeButton("lower", w.canvas, {0, 0}, &lower);
  RectTransform* card = w.Element("card", w.canvas, {0, 0}, {400, 400});
  // The card has no graphic of its own, so a click can reach it just by passing up from the button
  // inside.
  auto* cardClicks = card->gameObject().AddComponent<ClickCounter>();
  Button* b = MakeButton("disabled", card, {0, 0}, &upper);
  b->SetInteractable(false);
  glm::vec2 p = {540, 960};
  EXPECT_TRUE(w.module->IsPointerOverUI(p));
  w.Tap(p);
  EXPECT_EQ(upper, 0);
  EXPECT_EQ(lower, 0);               // the button below is covered
  EXPECT_EQ(cardClicks->clicks, 1);  // the press goes on up the tree
  EXPECT_EQ(b->currentState(), Selectable::State::Disabled);

  // The same through a non-interactable group.
  b->SetInteractable(true);
  // The button's own flag is on again, so the group alone holds it back.
  card->gameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
  w.Tap(p);
  EXPECT_EQ(upper, 0);
  // Pressing from code obeys the group as well, not just pointer input.
  b->Press();
  EXPECT_EQ(upper, 0);
}

TEST_F(EventRoutingTest, InactiveAndDisabledTargetsAreNotHit) {
  MakeButton("lower", w.canvas, {0, 0}, &lower);
  Button* b = MakeButton("upper", w.canvas, {0, 0}, &upper);
  glm::vec2 p = {540, 960};
  // Three ways to take the upper button out of the hits are tried in turn: inactive object, image
  // not a raycast target, image disabled. Each is undone before the next, so every tap that
  // reaches the lower button has a single cause.
  b->gameObject().SetActive(false);
  w.Tap(p);
  EXPECT_EQ(lower, 1);
  b->gameObject().SetActive(true);
  b->GetComponent<ui::Image>()->SetRaycastTarget(false);
  w.Tap(p);
  EXPECT_EQ(lower, 2);
  b->GetComponent<ui::Image>()->SetRaycastTarget(true);
  b->GetComponent<ui::Image>()->SetEnabled(false);
  w.Tap(p);
  EXPECT_EQ(lower, 3);
  EXPECT_EQ(upper, 0);
}

TEST_F(EventRoutingTest, AMaskHidesWhatLiesOutsideItFromPointers) {
  RectTransform* view = w.Element("view", w.canvas, {0, 0}, {200, 200});
  view->gameObject().AddComponent<RectMask2D>();
  // The view spans y 860..1060 and the button 970..1070. A tap at 1065 meets the part that is cut
  // off, one at 1050 the part still showing.
  MakeButton("inside", view, {0, 60}, &upper);  // sticks out of the top of the view
  w.Tap({540, 960 + 105});                      // on the button, outside the view
  EXPECT_EQ(upper, 0);
  w.Tap({540, 960 + 90});
  EXPECT_EQ(upper, 1);
}

TEST_F(EventRoutingTest, AClickIsDownAndUpWithoutADrag) {
  MakeButton("b", w.canvas, {0, 0}, &lower);
  glm::vec2 p = {540, 960};
  w.input->Down(0, p);
  // Holding the finger down for two frames must not click; that waits for the release.
  w.engine.Tick();
  w.engine.Tick();
  EXPECT_EQ(lower, 0);
  w.input->MoveTo(0, p + glm::vec2(4, 0));  // inside the threshold
  w.engine.Tick();
  w.input->Up(0);
  w.engine.Tick();
  EXPECT_EQ(lower, 1);
  // One more frame shows that the release is not counted twice.
  w.engine.Tick();
  EXPECT_EQ(lower, 1);

  // Moved past the threshold and back: no longer a click.
  w.input->Down(0, p);
  w.engine.Tick();
  // At x = 600 the finger is still on the button, which ends at 640, so it is the distance moved
  // that cancels the click, not leaving the target.
  w.input->MoveTo(0, p + glm::vec2(60, 0));
  w.engine.Tick();
  w.input->MoveTo(0, p);
  w.engine.Tick();
  w.input->Up(0);
  w.engine.Tick();
  EXPECT_EQ(lower, 1);

  // Released somewhere else: no click either.
  w.input->Down(0, p);
  w.engine.Tick();
  // The move and the release fall in the same frame, and the release must be judged by the new
  // position.
  w.input->MoveTo(0, {50, 50});
  w.input->Up(0);
  w.engine.Tick();
  EXPECT_EQ(lower, 1);
}

TEST_F(EventRoutingTest, ButtonTintFollowsPressAndDisable) {
  Button* b = MakeButton("b", w.canvas, {0, 0}, &lower);
  Graphic* g = b->targetGraphic();
  ASSERT_NE(g, nullptr);
  w.input->Down(0, {540, 960});
  // Several frames are given for the tint to reach its final colour, which is compared exactly.
  for (int i = 0; i < 10; ++i) w.engine.Tick();
  EXPECT_EQ(b->currentState(), Selectable::State::Pressed);
  EXPECT_EQ(g->tint(), b->colors().pressedColor);
  w.input->Up(0);
  // Disabled in the same frame as the release, the button must settle on the disabled colour.
  b->SetInteractable(false);
  for (int i = 0; i < 10; ++i) w.engine.Tick();
  EXPECT_EQ(g->tint(), b->colors().disabledColor);
  EXPECT_EQ(g->color(), glm::vec4(1));  // the graphic's own colour is left alone
}

TEST_F(EventRoutingTest, PointerOverTheInterface) {
  Button* b = MakeButton("b", w.canvas, {0, 0}, &lower);
  RectTransform* decoration = w.Element("decoration", w.canvas, {0, 300}, {200, 100});
  decoration->gameObject().AddComponent<ui::Image>()->SetRaycastTarget(false);
  EXPECT_TRUE(w.module->IsPointerOverUI(glm::vec2{540, 960}));
  // The point is the decoration's centre, but its image is not a raycast target, so it does not
  // count.
  EXPECT_FALSE(w.module->IsPointerOverUI(glm::vec2{540, 960 + 300}));
  EXPECT_FALSE(w.module->IsPointerOverUI(glm::vec2{10, 10}));
  b->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_FALSE(w.module->IsPointerOverUI(glm::vec2{540, 960}));
  // By finger: where the source says that finger is.
  b->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
  // No tick follows: the finger's position is read from the source at the time of asking. Finger 4
  // was never put down, so the answer for it is false.
  w.input->Down(3, {540, 960});
  EXPECT_TRUE(w.module->IsPointerOverUI(3));
  EXPECT_FALSE(w.module->IsPointerOverUI(4));
}

TEST_F(EventRoutingTest, ABlockedScreenTakesEveryPointer) {
  MakeButton("world button", w.canvas, {0, 0}, &lower);
  RectTransform* screen = w.Element("screen", w.canvas, {0, 0}, {0, 0});
  // Stretching replaces the zero size with the whole canvas, which is why {5, 5} is covered below.
  screen->SetStretch();
  auto* blocker = screen->gameObject().AddComponent<UIInputBlocker>();
  MakeButton("screen button", screen, {0, 0}, &upper);
  glm::vec2 p = {540, 960};
  w.Tap(p);
  // The blocker takes presses even from the button inside its own screen, not just from those
  // beneath it.
  EXPECT_EQ(upper, 0);
  EXPECT_EQ(lower, 0);
  EXPECT_TRUE(w.module->IsPointerOverUI(glm::vec2{5, 5}));  // even where nothing is drawn
  // Unblocked, the upper button is on top and gets the tap, and the empty corner is free again
  // because the screen has no graphic.
  blocker->SetBlocked(false);
  w.Tap(p);
  EXPECT_EQ(upper, 1);
  EXPECT_FALSE(w.module->IsPointerOverUI(glm::vec2{5, 5}));
}

}  // namespace
