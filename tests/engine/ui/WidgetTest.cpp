/*
 * Drives scroll views, input fields, toggles and factory-made buttons through simulated pointer
 * and keyboard input, then checks the state and callbacks that result. Input is queued on the
 * world's input object and takes effect when the engine ticks, so the tests tick after moving a
 * finger or typing and before asserting. The two fixtures build a small widget tree in SetUp and
 * record callbacks in counters or vectors, which the tests compare with the widgets' own state.
 * Expected positions are in canvas pixels and follow from the sizes given in SetUp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using namespace engine::ui;

namespace {

class ScrollRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 400 x 400 view at the centre of the screen over a 400 x 1200 column.
    view = w.Element("view", w.canvas, {0, 0}, {400, 400});
    view->gameObject().AddComponent<ui::Image>();
    view->gameObject().AddComponent<RectMask2D>();
    scroll = view->gameObject().AddComponent<ScrollRect>();
    content = w.Element("content", view, {0, 0}, {0, 1200});
    // The anchors span the view's full width and sit on its top edge. With the pivot also at the
    // top, anchoredPosition().y is 0 at the top of the list and grows as the content moves up,
    // reaching 1200 - 400 = 800 at the bottom.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    button = w.Element("row", content, {0, -100}, {300, 100});
    button->SetAnchors({0.5f, 1}, {0.5f, 1});  // a row near the top
    button->gameObject().AddComponent<ui::Image>();
    // The row has a click listener so that the tests can tell a drag that starts on it from a tap.
    button->gameObject().AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    scroll->onValueChanged.AddListener([this](glm::vec2 v) { reported.push_back(v.y); });
    w.engine.Tick();
  }
  // Presses at from, moves to from + by in equal steps with one engine tick per step, then
  // releases. The step count sets the finger's speed: the same distance in fewer steps gives a
  // faster release. The cast keeps i / steps from being an integer division, which would give 0
  // until the last step.
  void Drag(glm::vec2 from, glm::vec2 by, int steps) {
    w.input->Down(0, from);
    w.engine.Tick();
    for (int i = 1; i <= steps; ++i) {
      w.input->MoveTo(0, from + by * (static_cast<float>(i) / steps));
      w.engine.Tick();
    }
    w.input->Up(0);
    w.engine.Tick();
  }
  uitest::UIWorld w;
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  RectTransform* button = nullptr;
  ScrollRect* scroll = nullptr;
  // The listeners added in SetUp write to clicks and reported through this.
  int clicks = 0;
  std::vector<float> reported;
};

TEST_F(ScrollRectTest, DraggingAChildScrollsTheContentAndClicksNothing) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // at the top
  scroll->SetInertia(false);
  // Six moves of 50 px carry the finger up by 300, and the content follows one to one because it
  // stays within its 0 to 800 range. The press lands on the button, yet the release must not count
  // as a click.
  Drag(uitest::UIWorld::Centre(button), {0, 300}, 6);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3);
  // Position 1 is the top and 0 the bottom, so 300 of 800 px scrolled gives 1 - 0.375 = 0.625. The
  // listener must have been given the same value.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 300.0f / 800.0f, 1e-4);
  ASSERT_FALSE(reported.empty());
  EXPECT_NEAR(reported.back(), 0.625f, 1e-4);
  // Back at the top, a plain tap still clicks the row.
  scroll->SetVerticalNormalizedPosition(1.0f);
  w.Tap(uitest::UIWorld::Centre(button));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, ReleasedItGlidesAndSlowsDown) {
  // Inertia is left on here, unlike in the other drag tests. The drag uses 200 of the 800 px
  // range, which leaves room to glide after the release.
  Drag({540, 900}, {0, 200}, 4);  // fast: 50 px a frame
  float released = content->anchoredPosition().y;
  EXPECT_GT(scroll->velocity().y, 0.0f);
  w.engine.Tick();
  float v1 = scroll->velocity().y;
  for (int i = 0; i < 30; ++i) w.engine.Tick();
  EXPECT_GT(content->anchoredPosition().y, released);
  EXPECT_LT(scroll->velocity().y, v1);
  // Speed has to reach exactly zero, not merely become small, within these ticks.
  for (int i = 0; i < 600; ++i) w.engine.Tick();
  EXPECT_EQ(scroll->velocity().y, 0.0f);
  EXPECT_LE(content->anchoredPosition().y, 800.0f + 1e-3f);  // springs back inside
}

TEST_F(ScrollRectTest, PastTheEndItStretchesThenSpringsBack) {
  // With inertia off, what moves the content after the release is the spring alone, not leftover
  // speed.
  scroll->SetInertia(false);
  Drag({540, 900}, {0, -200}, 4);  // pulls the top down, past the end
  float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, 0.0f);
  EXPECT_GT(pulled, -200.0f);  // rubber: less than the finger moved
  for (int i = 0; i < 120; ++i) w.engine.Tick();
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);

  // Clamped movement allows no stretch, so the same drag leaves the content at 0 with no ticks
  // needed for a spring.
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  Drag({540, 900}, {0, -200}, 4);
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3);
}

TEST_F(ScrollRectTest, NormalizedPositionJumps) {
  // A jump must also cancel running motion; otherwise the 500 px per second set here would carry
  // the content away from its new place.
  scroll->SetVelocity({0, 500});
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3);
  EXPECT_EQ(scroll->velocity().y, 0.0f);
  // Vertical 0.25 means (1 - 0.25) * 800 = 600 px scrolled. Horizontal scrolling is off in this
  // fixture, and only the vertical part is checked.
  scroll->SetNormalizedPosition({0.5f, 0.25f});
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5);
}

class InputFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RectTransform* rt = w.Element("field", w.canvas, {0, 0}, {600, 120});
    rt->gameObject().AddComponent<ui::Image>();
    field = rt->gameObject().AddComponent<InputField>();
    RectTransform* label = w.Element("label", rt, {0, 0}, {600, 120});
    text = label->gameObject().AddComponent<Text>();
    field->SetTextComponent(text);
    // Both listeners keep the full history, so the tests can check how many times editing ended as
    // well as the final text.
    field->onValueChanged.AddListener([this](const std::string& s) { values.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
  }
  uitest::UIWorld w;
  InputField* field = nullptr;
  Text* text = nullptr;
  std::vector<std::string> values, ended;
};

TEST_F(InputFieldTest, TypingRespectsTheCharacterLimit) {
  field->SetCharacterLimit(5);
  EXPECT_FALSE(field->isFocused());
  w.input->Type("ignored");  // nothing has focus yet
  w.engine.Tick();
  // The field is 600 x 120 around the screen centre (540, 960), so this tap lands on it and gives
  // it focus.
  w.Tap({540, 960});
  ASSERT_TRUE(field->isFocused());
  w.input->Type("abcdefgh");
  w.engine.Tick();
  EXPECT_EQ(field->text(), "abcde");
  EXPECT_EQ(text->text(), "abcde|");  // with the caret
  // The backspace removes "e" and makes room for one more character. "abcdé" takes six bytes in
  // UTF-8 yet fits the limit of five, so the limit counts characters, not bytes.
  w.input->Type("\bé");
  w.engine.Tick();
  EXPECT_EQ(field->text(), "abcdé");
  // Two backspaces remove "é" whole and then "d". The newline ends editing and is not added to the
  // text.
  w.input->Type("\b\b\n");
  w.engine.Tick();
  EXPECT_EQ(field->text(), "abc");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"abc"});
  EXPECT_EQ(values.back(), "abc");
  // The limit also cuts text set from code, with no focus needed.
  field->SetText("longer than five");
  EXPECT_EQ(field->text(), "longe");
}

TEST_F(InputFieldTest, APressElsewhereEndsEditing) {
  w.Tap({540, 960});
  w.input->Type("hi");
  w.engine.Tick();
  // The field covers x 240 to 840 and y 900 to 1020, so (100, 100) is outside it. Losing focus
  // reports the text once and takes the caret off the label.
  w.Tap({100, 100});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"hi"});
  EXPECT_EQ(text->text(), "hi");
}

TEST(Toggle, ClickFlipsAndAGroupKeepsOneOn) {
  uitest::UIWorld w;
  auto* groupObj = UIFactory::CreateUIObject("group", w.canvas);
  auto* group = groupObj->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<int> changes(3, 0);
  for (int i = 0; i < 3; ++i) {
    RectTransform* rt =
        w.Element("t" + std::to_string(i), w.canvas, {i * 300.0f - 300, 0}, {200, 100});
    rt->gameObject().AddComponent<ui::Image>();
    RectTransform* check = w.Element("check", rt, {0, 0}, {50, 50});
    auto* mark = check->gameObject().AddComponent<ui::Image>();
    auto* t = rt->gameObject().AddComponent<Toggle>();
    t->SetGraphic(mark);
    t->SetGroup(group);
    // i is captured by value because the loop variable is gone by the time the listener runs;
    // changes outlives the loop and is captured by reference.
    t->onValueChanged.AddListener([&changes, i](bool) { ++changes[i]; });
    toggles.push_back(t);
  }
  w.Tap(uitest::UIWorld::Centre(toggles[0]->rectTransform()));
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[0]->graphic()->enabled());
  // Turning on one toggle of the group turns off the one that was on, and its check mark goes with
  // it.
  w.Tap(uitest::UIWorld::Centre(toggles[2]->rectTransform()));
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_FALSE(toggles[0]->graphic()->enabled());
  EXPECT_TRUE(toggles[2]->isOn());
  // The last one on stays on.
  w.Tap(uitest::UIWorld::Centre(toggles[2]->rectTransform()));
  EXPECT_TRUE(toggles[2]->isOn());
  // Toggle 0 changed twice, on and then off through the group. Toggle 2 changed once, as the
  // refused tap on it raises no event.
  EXPECT_EQ(changes, (std::vector<int>{2, 0, 1}));
  // Only with switching off allowed may the group end up with no toggle on.
  group->SetAllowSwitchOff(true);
  w.Tap(uitest::UIWorld::Centre(toggles[2]->rectTransform()));
  EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace

namespace {

TEST(UIFactory, AFactoryButtonClicksThroughItsLabel) {
  uitest::UIWorld w;
  Button* b = UIFactory::CreateButton("Play", w.canvas, {400, 120}, "Play", {0.3f, 0.8f, 0.4f, 1});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  // The label lies over the button, but the raycast reports the button's object alone, so the text
  // does not take the press.
  auto hits = w.module->RaycastAll({540, 960});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject, &b->gameObject());
  w.Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(b->GetComponentInChildren<Text>()->text(), "Play");
}

}  // namespace
