#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

class DrawListTest : public ::testing::Test {
 protected:
  ui::Image* MakeImage(RectTransform* parent, glm::vec2 pos, glm::vec2 size = {100, 100}) {
    return w.Element("img", parent, pos, size)->gameObject().AddComponent<ui::Image>();
  }
  UIDrawList Build() {
    UIDrawList list;
    w.module->BuildUIDrawList(list);
    return list;
  }
  uitest::UIWorld w;
};

TEST_F(DrawListTest, NeighboursWithTheSameTextureShareACommand) {
  const Sprite& icon = SpriteFactory::Default().Get("Star");
  MakeImage(w.canvas, {-200, 0});
  MakeImage(w.canvas, {0, 0});
  MakeImage(w.canvas, {200, 0})->SetSprite(icon);
  MakeImage(w.canvas, {200, 200})->SetSprite(SpriteFactory::Default().Get("Lock"));
  auto* label =
      w.Element("label", w.canvas, {0, -300}, {400, 100})->gameObject().AddComponent<Text>();
  label->SetText("x");
  UIDrawList list = Build();
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[0].texture, nullptr);
  EXPECT_EQ(list.commands[0].indexCount, 12u);
  EXPECT_EQ(list.commands[1].texture, SpriteFactory::Default().atlas().get());
  EXPECT_EQ(list.commands[1].indexCount, 12u);
  EXPECT_EQ(list.commands[2].texture, Fonts::Regular()->atlas().get());
  EXPECT_EQ(w.module->drawStats().graphics, 5);
  // Positions are screen pixels: the first image covers 290..390 x 910..1010.
  EXPECT_EQ(list.vertices[0].position, glm::vec2(290, 910));
  EXPECT_EQ(list.vertices[2].position, glm::vec2(390, 1010));
}

TEST_F(DrawListTest, RowsRegroupIntoFewCommandsAndOverlapsKeepTheirOrder) {
  for (int i = 0; i < 4; ++i) {
    ui::Image* row = MakeImage(w.canvas, {0, i * 120.0f}, {400, 100});
    auto* label = w.Element("label", row->rectTransform(), {0, 0}, {300, 80})
                      ->gameObject()
                      .AddComponent<Text>();
    label->SetText("row");
    label->SetAlignment(TextAnchor::MiddleCenter);
  }
  UIDrawList list = Build();
  ASSERT_EQ(list.commands.size(), 2u);  // every row image, then every label
  EXPECT_EQ(list.commands[0].texture, nullptr);
  EXPECT_EQ(list.commands[0].indexCount, 4u * 6u);
  EXPECT_EQ(list.commands[1].texture, Fonts::Regular()->atlas().get());

  // A badge drawn over a label (over its glyphs, not just its box) stays over it.
  ui::Image* badge = MakeImage(w.canvas, {0, 0}, {50, 50});
  badge->SetColor({1, 0, 0, 1});
  list = Build();
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[2].texture, nullptr);
  EXPECT_EQ(list.vertices[list.indices[list.commands[2].firstIndex]].color, glm::vec4(1, 0, 0, 1));
  // In strict tree order each change of texture is a command.
  w.module->renderer().SetRegroup(false);
  EXPECT_EQ(Build().commands.size(), 9u);
}

TEST_F(DrawListTest, GroupAlphaMultipliesAndCanvasesDrawInSortingOrder) {
  RectTransform* panel = w.Element("panel", w.canvas, {0, 0}, {500, 500});
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  RectTransform* inner = w.Element("inner", panel, {0, 0}, {500, 500});
  inner->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  ui::Image* img = MakeImage(inner, {0, 0});
  img->SetColor({1, 0, 0, 0.8f});
  auto* overlay = UIFactory::CreateCanvas("overlay", 10)->GetComponent<RectTransform>();
  ui::Image* top = MakeImage(overlay, {0, 0});
  top->SetColor({0, 0, 1, 1});
  // The canvas enabled first but sorted higher still draws last.
  overlay->GetComponent<Canvas>()->SetSortingOrder(-1);
  UIDrawList list = Build();
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(list.vertices[0].color, glm::vec4(0, 0, 1, 1));
  EXPECT_NEAR(list.vertices[4].color.a, 0.8f * 0.25f, 1e-6);
  overlay->GetComponent<Canvas>()->SetSortingOrder(10);
  list = Build();
  EXPECT_EQ(list.vertices[4].color, glm::vec4(0, 0, 1, 1));
  // Nothing is drawn for a transparent group, but it stays in the tree.
  group->SetAlpha(0);
  EXPECT_EQ(Build().vertices.size(), 4u);
}

TEST_F(DrawListTest, MasksClipTheirChildren) {
  RectTransform* view = w.Element("view", w.canvas, {0, 0}, {200, 200});
  view->gameObject().AddComponent<ui::Image>();
  view->gameObject().AddComponent<RectMask2D>();
  MakeImage(view, {0, 0});
  MakeImage(view, {0, 500});  // wholly outside: culled
  UIDrawList list = Build();
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_FALSE(list.commands[0].clip);
  EXPECT_TRUE(list.commands[1].clip);
  EXPECT_EQ(list.commands[1].clipRect, glm::vec4(440, 860, 200, 200));
  EXPECT_EQ(list.commands[1].indexCount, 6u);
  EXPECT_EQ(w.module->drawStats().culled, 1);

  // A Mask can hide its own graphic.
  auto* panel = w.Element("panel", w.canvas, {0, 400}, {100, 100});
  panel->gameObject().AddComponent<ui::Image>();
  panel->gameObject().AddComponent<Mask>()->SetShowMaskGraphic(false);
  EXPECT_EQ(Build().commands.size(), 2u);
}

TEST_F(DrawListTest, AGraphicThatIsNotMaskableDrawsWholeOverItsMask) {
  RectTransform* view = w.Element("view", w.canvas, {0, 0}, {200, 200});
  view->gameObject().AddComponent<RectMask2D>();
  ui::Image* card = MakeImage(view, {0, 60}, {100, 200});  // its top outside
  MakeImage(card->rectTransform(), {0, 0}, {50, 50});      // inside, under the card
  UIDrawList list = Build();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_TRUE(list.commands[0].clip);

  // Unmasked, the card draws unclipped first; its child stays clipped.
  card->SetMaskable(false);
  list = Build();
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_FALSE(list.commands[0].clip);
  EXPECT_EQ(list.commands[0].indexCount, 6u);
  EXPECT_TRUE(list.commands[1].clip);

  // Wholly outside its mask, an unmasked graphic is still drawn, not culled.
  card->rectTransform()->SetAnchoredPosition({0, 600});
  list = Build();
  EXPECT_EQ(w.module->drawStats().culled, 1);  // the child only
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_FALSE(list.commands[0].clip);

  card->SetMaskable(true);
  Build();
  EXPECT_EQ(w.module->drawStats().culled, 2);
}

// A shadow and an outline draw copies of the graphic under it, moved and in
// their own colour, taking only the graphic's alpha.
TEST_F(DrawListTest, ShadowAndOutlineDrawMovedCopiesUnderTheGraphic) {
  struct Case {
    bool outline;
    std::vector<glm::vec2> offsets;  // screen pixels (canvas at scale 1)
  } cases[] = {{false, {{6, -4}}}, {true, {{6, -4}, {6, 4}, {-6, -4}, {-6, 4}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outline ? "outline" : "shadow");
    ui::Image* img = MakeImage(w.canvas, {0, 0});
    img->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    Shadow* effect = c.outline ? img->gameObject().AddComponent<Outline>()
                               : img->gameObject().AddComponent<Shadow>();
    effect->SetEffectColor({1, 0, 0, 0.8f});
    effect->SetEffectDistance({6, -4});
    UIDrawList list = Build();
    const size_t copies = c.offsets.size();
    ASSERT_EQ(list.vertices.size(), 4 * (copies + 1));
    const glm::vec2 p0 = list.vertices[4 * copies].position;  // the graphic's own first corner
    for (size_t k = 0; k < copies; ++k) {
      EXPECT_EQ(list.vertices[4 * k].position, p0 + c.offsets[k]) << k;
      EXPECT_EQ(list.vertices[4 * k].color, glm::vec4(1, 0, 0, 0.8f * 0.5f)) << k;
    }
    EXPECT_EQ(list.vertices[4 * copies].color, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].indexCount, 6u * (copies + 1));

    // A change of colour shows at once; switched off, the graphic draws alone.
    effect->SetEffectColor({0, 1, 0, 1});
    EXPECT_EQ(Build().vertices[0].color, glm::vec4(0, 1, 0, 0.5f));
    effect->SetEnabled(false);
    EXPECT_EQ(Build().vertices.size(), 4u);
    engine::DestroyImmediate(&img->gameObject());
  }
}

TEST_F(DrawListTest, ScaledScreensAndUnchangedFrames) {
  Screen::SetSize(540, 960);
  ui::Image* img = MakeImage(w.canvas, {0, 0});
  UIDrawList list = Build();
  EXPECT_EQ(list.vertices[0].position, glm::vec2(245, 455));  // half of 490 x 910
  // Unchanged, the same list comes out.
  UIDrawList again = Build();
  ASSERT_EQ(again.vertices.size(), list.vertices.size());
  EXPECT_EQ(again.vertices[2].position, list.vertices[2].position);
  img->rectTransform()->SetAnchoredPosition({10, 0});
  EXPECT_EQ(Build().vertices[0].position, glm::vec2(250, 455));
  Screen::SetSize(1080, 1920);
}

}  // namespace
