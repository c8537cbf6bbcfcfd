/*
 * Drives the interface through the engine's real input queue instead of a test input source. Each
 * test pushes pointer, text or key events into InputModule, ticks the engine so that they are
 * handled, and then checks the widgets and Input's own answers. Events pushed between two ticks
 * arrive together, so where the ticks stand is part of each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIModule.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The whole path: events pushed to the engine's input, the interface reading Input.
class EngineInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(540, 960);  // half the reference size: a canvas unit is half a pixel
    UIModule::Ensure();
    canvas = UIFactory::CreateCanvas()->GetComponent<RectTransform>();
  }
  // Adds an image of the given size in canvas units, placed from the middle of the screen. At this
  // scale a 400 x 200 element at {0, 0} covers pixels 170..370 x 430..530.
  RectTransform* Element(glm::vec2 pos, glm::vec2 size) {
    auto* rt = UIFactory::CreateUIObject("e", canvas)->GetComponent<RectTransform>();
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    rt->gameObject().AddComponent<ui::Image>();
    return rt;
  }
  Engine engine{EngineConfig{1.0 / 60.0}};
  RectTransform* canvas = nullptr;
};

TEST_F(EngineInputTest, ATapOnTheScreenClicksAndIsOverTheInterface) {
  RectTransform* rt = Element({0, 0}, {400, 200});
  int clicks = 0;
  rt->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  // A quick tap: down and up before the next frame.
  InputModule::Push(InputEvent::PointerDown(0, {270, 480}));
  InputModule::Push(InputEvent::PointerUp(0, {270, 480}));
  engine.Tick();
  EXPECT_TRUE(Input::IsPointerOverUI(0));
  // The click is checked after a second tick, which leaves room for the press and the release to
  // be handled in separate frames.
  engine.Tick();
  EXPECT_EQ(clicks, 1);
  // A second finger at {20, 20} is well outside the button, so it is not over the interface and
  // adds no click.
  InputModule::Push(InputEvent::PointerDown(1, {20, 20}));
  engine.Tick();
  EXPECT_FALSE(Input::IsPointerOverUI(1));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EngineInputTest, TypedTextAndKeysReachTheFocusedField) {
  RectTransform* rt = Element({0, 0}, {400, 100});
  auto* field = rt->gameObject().AddComponent<InputField>();
  auto* label = UIFactory::CreateUIObject("label", rt)->AddComponent<Text>();
  field->SetTextComponent(label);
  InputModule::Push(InputEvent::PointerDown(0, {270, 480}));
  InputModule::Push(InputEvent::PointerUp(0, {270, 480}));
  engine.Tick();
  engine.Tick();
  // Typing goes to the focused field, so the test stops here if the tap did not focus it.
  ASSERT_TRUE(field->isFocused());
  InputModule::Push(InputEvent::Text("Wormy"));
  engine.Tick();
  // Removes the last letter, turning "Wormy" into "Worm".
  InputModule::Push(InputEvent::KeyDown(Key::Backspace));
  InputModule::Push(InputEvent::KeyUp(Key::Backspace));
  engine.Tick();
  // Return ends the editing: focus goes, the text stays.
  InputModule::Push(InputEvent::KeyDown(Key::Return));
  engine.Tick();
  EXPECT_EQ(field->text(), "Worm");
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
