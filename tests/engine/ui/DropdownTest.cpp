// The drop-down list, worked by taps: it opens on a tap, a tap on an option
// chooses it and closes the list, and only a change is reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Builds a drop-down by hand from a caption, a list and an item template, and records each value
// it reports.
class DropdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RectTransform* control = w.Element("dropdown", w.canvas, {0, 300}, {400, 80});
    control->gameObject().AddComponent<ui::Image>();
    dropdown = control->gameObject().AddComponent<Dropdown>();
    dropdown->captionText = UIFactory::CreateText("Caption", control, {400, 80}, "");
    RectTransform* list = w.Element("list", control, {0, -80}, {400, 300});
    // With the pivot on its top edge, the list extends downwards from its anchored point.
    list->SetPivot({0.5f, 1.0f});
    Button* item = UIFactory::CreateButton("Item", list, {400, 70}, "", {1, 1, 1, 1});
    item->rectTransform()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    item->rectTransform()->SetPivot({0.5f, 1.0f});
    // The template stays inactive, and Option() skips inactive children, so it cannot be mistaken
    // for a row.
    item->gameObject().SetActive(false);
    dropdown->listRoot = list;
    dropdown->itemTemplate = item;
    list->gameObject().SetActive(false);
    // Listening starts before the options are set, so a report caused by filling them would show
    // up as an extra entry in the tests' comparisons.
    dropdown->onValueChanged.AddListener([this](int v) { reported.push_back(v); });
    dropdown->SetOptions({"Classic", "Tiger", "Zebra"});
    w.engine.Tick();
  }
  // Finds a row by its label among the list's direct children, or returns null. It looks at the
  // row's own active flag and not the list's, so callers open the list first.
  RectTransform* Option(const std::string& text) {
    for (Transform* t : dropdown->listRoot->gameObject().transform().children()) {
      auto* label = t->gameObject().GetComponentInChildren<Text>();
      if (t->gameObject().activeSelf() && label && label->text() == text)
        return RectTransform::Of(*t);
    }
    return nullptr;
  }

  uitest::UIWorld w;
  Dropdown* dropdown = nullptr;
  std::vector<int> reported;
};

TEST_F(DropdownTest, ATapOpensTheListAndATapOnAnOptionChoosesItAndCloses) {
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(dropdown->captionText->text(), "Classic");
  w.Tap(w.Centre(dropdown->rectTransform()));
  ASSERT_TRUE(dropdown->IsExpanded());
  EXPECT_TRUE(dropdown->listRoot->gameObject().activeSelf());
  RectTransform* zebra = Option("Zebra");
  ASSERT_NE(zebra, nullptr);
  w.Tap(w.Centre(zebra));
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(dropdown->captionText->text(), "Zebra");
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_FALSE(dropdown->listRoot->gameObject().activeSelf());
  // The whole vector is compared, so a second report of the same value would fail too.
  EXPECT_EQ(reported, std::vector<int>{2});

  // Choosing the option already chosen reports nothing.
  w.Tap(w.Centre(dropdown->rectTransform()));
  w.Tap(w.Centre(Option("Zebra")));
  EXPECT_EQ(reported, std::vector<int>{2});
}

TEST_F(DropdownTest, ValuesStayInsideTheOptions) {
  // With three options, 7 is clamped to the last index, 2. That is a change from 0, so it is
  // reported.
  dropdown->SetValue(7);
  EXPECT_EQ(dropdown->value(), 2);
  // Clamped up to 0; the value changes, yet the record still holds just the 2 from before.
  dropdown->SetValueWithoutNotify(-3);
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(reported, std::vector<int>{2});
  dropdown->SetOptions({"Only"});
  EXPECT_EQ(dropdown->value(), 0);
  dropdown->ClearOptions();
  // An empty drop-down has value -1, as no index is valid, and its caption is cleared.
  EXPECT_EQ(dropdown->value(), -1);
  EXPECT_EQ(dropdown->captionText->text(), "");
  w.Tap(w.Centre(dropdown->rectTransform()));
  EXPECT_FALSE(dropdown->IsExpanded()) << "nothing to list";
}

}  // namespace
