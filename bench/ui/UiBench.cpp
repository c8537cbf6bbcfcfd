// Costs of the interface on a 1,000-widget canvas: a full layout rebuild, the
// draw list (after everything changed, and when nothing did), one hit test.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;
using namespace engine::ui;

// 25 panels in a grid, each a column of 13 rows; a row is a button with an
// icon and a label: 1,000 widgets under one canvas, four levels deep.
struct Scene {
  // Builds the tree from the canvas down, keeping pointers to the rectangles the benchmarks read
  // later. The engine member already exists when this body runs, so the module can be added to it.
  Scene() {
    Screen::SetSize(1080, 1920);
    module = &engine.AddModule<UIModule>();
    GameObject* canvasObj = UIFactory::CreateCanvas();
    RectTransform* canvas = canvasObj->GetComponent<RectTransform>();
    root = UIFactory::CreateUIObject("screen", canvas)->GetComponent<RectTransform>();
    root->SetStretch();
    auto* grid = root->gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({200, 370});
    grid->SetSpacing({10, 10});
    // Five columns for 25 panels give five rows: 5 × 200 + 4 × 10 = 1040 wide and 5 × 370 + 4 × 10
    // = 1890 high, just within the 1080 × 1920 set above.
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(5);
    const SpriteFactory& sprites = SpriteFactory::Default();
    for (int p = 0; p < 25; ++p) {
      GameObject* panel = UIFactory::CreateUIObject("panel", root);
      auto* bg = panel->AddComponent<ui::Image>();
      bg->SetSprite(sprites.roundedRect());
      bg->SetType(ui::Image::Type::Sliced);
      auto* column = panel->AddComponent<VerticalLayoutGroup>();
      column->SetPadding({6, 6, 6, 6});
      column->SetSpacing(2);
      ++widgets;
      for (int r = 0; r < 13; ++r) {
        GameObject* row = UIFactory::CreateUIObject("row", panel->GetComponent<RectTransform>());
        auto* rowImage = row->AddComponent<ui::Image>();
        rowImage->SetSprite(sprites.roundedRect());
        rowImage->SetType(ui::Image::Type::Sliced);
        rowImage->SetPixelsPerUnitMultiplier(4);
        row->AddComponent<Button>();
        RectTransform* rowRt = row->GetComponent<RectTransform>();
        RectTransform* icon =
            UIFactory::CreateUIObject("icon", rowRt)->GetComponent<RectTransform>();
        icon->SetAnchors({0, 0.5f}, {0, 0.5f});
        icon->SetAnchoredPosition({14, 0});
        icon->SetSizeDelta({22, 22});
        icon->gameObject().AddComponent<ui::Image>()->SetSprite(sprites.Get("Star"));
        RectTransform* label =
            UIFactory::CreateUIObject("label", rowRt)->GetComponent<RectTransform>();
        label->SetStretch({30, 0}, {-4, 0});
        auto* text = label->gameObject().AddComponent<Text>();
        // The number runs from 0 to 24 × 13 + 12 = 324, so no two labels share a text.
        text->SetText("Item " + std::to_string(p * 13 + r));
        text->SetFontSize(18);
        text->SetAlignment(TextAnchor::MiddleLeft);
        // Labels are left out of hit testing, so they add no hits of their own over a row.
        text->SetRaycastTarget(false);
        // Row, icon and label count as three, so the total is 25 × (1 + 13 × 3) = 1,000.
        widgets += 3;
        // The order matters: each row adds itself, its icon and its label, and the panel follows
        // its 13 rows. The hit tests find the last row by counting back from the end.
        rects.push_back(rowRt);
        rects.push_back(icon);
        rects.push_back(label);
      }
      rects.push_back(panel->GetComponent<RectTransform>());
    }
    engine.Tick();  // first layout and sizes
  }
  Engine engine{EngineConfig{1.0 / 60.0}};
  UIModule* module = nullptr;
  RectTransform* root = nullptr;
  std::vector<RectTransform*> rects;
  int widgets = 0;
};

// The scene is built on the first call, before that caller's timed loop, and then shared by every
// benchmark here. Anything a benchmark changes in it, such as the screen height or the regroup
// setting, is still in place for the next one.
Scene& TheScene() {
  static Scene scene;
  return scene;
}

// Alternates the screen height by a pixel: every rectangle, size and mesh changes.
void Invalidate(int i) {
  // Odd i gives 1921 and even i gives 1920. Callers increment before the call, so their first
  // request is 1921, different from the height the constructor set.
  Screen::SetSize(1080, 1920 + (i & 1));
}

void BM_LayoutFullRebuild(benchmark::State& state) {
  Scene& s = TheScene();
  int i = 0;
  for (auto _ : state) {
    Invalidate(++i);
    LayoutRebuilder::ForceRebuildLayoutImmediate(s.root);
    float sum = 0;
    // Every rectangle is read inside the timed loop, so the cost of getting at the results counts
    // too. Handing the sum to DoNotOptimize keeps the compiler from dropping the reads.
    for (RectTransform* rt : s.rects) sum += rt->canvasRect().x;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["widgets"] = s.widgets;
}
BENCHMARK(BM_LayoutFullRebuild)->Unit(benchmark::kMicrosecond);

void BM_DrawListAfterEverythingChanged(benchmark::State& state) {
  Scene& s = TheScene();
  UIDrawList list;
  int i = 0;
  for (auto _ : state) {
    // The resize, the layout and the emptying of the list happen with the clock stopped, so only
    // building the draw list is timed.
    state.PauseTiming();
    Invalidate(++i);
    LayoutRebuilder::ForceRebuildLayoutImmediate(s.root);
    list.Clear();
    state.ResumeTiming();
    s.module->BuildUIDrawList(list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["commands"] = static_cast<double>(list.commands.size());
  state.counters["vertices"] = static_cast<double>(list.vertices.size());
}
BENCHMARK(BM_DrawListAfterEverythingChanged)->Unit(benchmark::kMicrosecond);

// Arg 1: regrouped by depth and texture (the default); 0: strict tree order.
void BM_DrawListUnchanged(benchmark::State& state) {
  Scene& s = TheScene();
  // Set before the untimed build below, so that build already uses the chosen order and the loop
  // repeats it with nothing changed.
  s.module->renderer().SetRegroup(state.range(0) != 0);
  UIDrawList list;
  s.module->BuildUIDrawList(list);
  for (auto _ : state) {
    list.Clear();
    s.module->BuildUIDrawList(list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["commands"] = static_cast<double>(list.commands.size());
  // Puts the default back, because the scene is shared and later benchmarks would otherwise run in
  // strict tree order.
  s.module->renderer().SetRegroup(true);
}
BENCHMARK(BM_DrawListUnchanged)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
  Scene& s = TheScene();
  // The middle of the last panel's last row: the deepest, last-drawn spot.
  glm::vec2 p = s.rects[s.rects.size() - 4]->screenRect().center();
  // Kept outside the loop so that one vector serves all the queries.
  std::vector<RaycastResult> hits;
  for (auto _ : state) {
    UIRaycaster::RaycastAll(p, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

void BM_PointerOverQuery(benchmark::State& state) {
  Scene& s = TheScene();
  // The list holds 1,000 entries and ends with row, icon, label, panel, at 996 to 999. Size minus
  // 4 is therefore 996, the last row: the same point as in the hit test above, so the two times
  // can be compared.
  glm::vec2 p = s.rects[s.rects.size() - 4]->screenRect().center();
  for (auto _ : state) benchmark::DoNotOptimize(s.module->IsPointerOverUI(p));
}
BENCHMARK(BM_PointerOverQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
