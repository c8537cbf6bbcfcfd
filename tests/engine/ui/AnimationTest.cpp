/*
 * Plays interface animations from start to finish and checks the values left on the components.
 * The first two tests build elements in a UIWorld, start a clip or some tweens, tick the engine
 * past their length and read the results back. The last one adds a render system and checks that a
 * single tick fills its interface draw list.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/AnimationClip.h"
#include "engine/tween/ClipPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

using namespace engine;
using namespace engine::ui;

namespace {

TEST(UIAnimation, PanelClipsDriveInterfaceProperties) {
  uitest::UIWorld w;
  RectTransform* panel = w.Element("panel", w.canvas, {0, -400}, {600, 400});
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  auto* fill = w.Element("fill", panel, {0, 0}, {100, 100})->gameObject().AddComponent<ui::Image>();
  auto* label = w.Element("label", panel, {0, 0}, {100, 100})->gameObject().AddComponent<Text>();
  // Clips address properties by these strings. Three of the eight (the x position, the height and
  // the image alpha) are not used by the clip below, so this loop is their one check here.
  for (const char* p :
       {"CanvasGroup.alpha", "RectTransform.anchoredPosition.x", "RectTransform.anchoredPosition.y",
        "RectTransform.sizeDelta.x", "RectTransform.sizeDelta.y", "Image.color.a",
        "Image.fillAmount", "Text.color.a"})
    EXPECT_TRUE(ClipPlayer::HasProperty(p)) << p;

  AnimationClip show;
  show.name = "Show";
  // The first string is a path from the object holding the player: empty means the panel itself,
  // "fill" and "label" its children. The curve runs from value 0 at 0 s to value 1 at 0.5 s.
  show.tracks.push_back({"", "CanvasGroup.alpha", AnimationCurve::Linear(0, 0, 0.5f, 1)});
  show.tracks.push_back(
      {"", "RectTransform.anchoredPosition.y", AnimationCurve::Linear(0, -400, 0.5f, 0)});
  show.tracks.push_back(
      {"", "RectTransform.sizeDelta.x", AnimationCurve::Linear(0, 500, 0.5f, 600)});
  show.tracks.push_back({"fill", "Image.fillAmount", AnimationCurve::Linear(0, 0, 0.5f, 0.8f)});
  show.tracks.push_back({"label", "Text.color.a", AnimationCurve::Linear(0, 0, 0.5f, 1)});
  auto* player = panel->gameObject().AddComponent<ClipPlayer>();
  player->AddClip(show);
  fill->SetType(ui::Image::Type::Filled);
  ASSERT_TRUE(player->Play("Show"));
  // Read before any tick, so the clip's starting value must be in place when Play returns.
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  // The ticks must carry the clip past its last key at 0.5 s, since the end values are compared.
  for (int i = 0; i < 40; ++i) w.engine.Tick();
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(panel->sizeDelta().x, 600.0f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.8f);
  EXPECT_FLOAT_EQ(label->color().a, 1.0f);
}

TEST(UIAnimation, TweensMoveAndFadeOnRealTime) {
  uitest::UIWorld w;
  RectTransform* rt = w.Element("badge", w.canvas, {0, 0}, {100, 100});
  auto* img = rt->gameObject().AddComponent<ui::Image>();
  auto* group = rt->gameObject().AddComponent<CanvasGroup>();
  Time::SetTimeScale(0.0f);  // a paused game: interface tweens still run
  UITweens::AnchorMove(*rt, {200, 50}, 0.25f);
  UITweens::Fade(*img, 0.0f, 0.25f);
  // Image and group sit on one object and fade to different ends, 0 and 0.5, so neither tween may
  // replace the other.
  UITweens::Fade(*group, 0.5f, 0.25f);
  img->SetType(ui::Image::Type::Filled);
  UITweens::FillAmount(*img, 0.25f, 0.25f);
  for (int i = 0; i < 30; ++i) w.engine.Tick();
  // The time scale is static and would carry over into later tests if left at 0.
  Time::SetTimeScale(1.0f);
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(200, 50));
  EXPECT_FLOAT_EQ(img->color().a, 0.0f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
}

TEST(UIAnimation, TheRenderSystemDrawsTheInterface) {
  uitest::UIWorld w;
  auto& render = w.engine.AddModule<RenderSystem>();
  w.Element("img", w.canvas, {0, 0}, {100, 100})->gameObject().AddComponent<ui::Image>();
  // The test never builds the list itself; the tick has to do it.
  w.engine.Tick();
  ASSERT_EQ(render.uiDrawList().commands.size(), 1u);
  EXPECT_EQ(render.uiDrawList().vertices.size(), 4u);
}

}  // namespace
