// Paintings: the one sequence over all paintings, progress under the instance's name, the
// colour value shown from it, and the overlays that splash one element.
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "tests/game/meta/MetaFixture.h"

namespace {

using metatest::ElementColor;
using metatest::MetaTest;

// A flat index counts elements across all paintings, and a painting index likewise runs on from
// one collection to the next.
struct FlatCase {
  int itemIndex;
  int painting;  // ItemIndexToPaintingIndex
  int element;   // of that painting in GetPaintItemData; -1: none
};

// MetaTest is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class FlatIndexTest : public MetaTest, public ::testing::WithParamInterface<FlatCase> {};

// The paintings hold the flat indexes 0 to 2, 3, 4 to 7, 8 to 17 and 18 to 27. Index 7 is
// therefore the last element of painting 2, at 7 - 4 = 3.
TEST_P(FlatIndexTest, MapsAFlatIndexToItsPaintingAndElement) {
  // 3, 1, 4 | 10, 10: 28 elements.
  game::PaintingService* s = MakeService({{3, 1, 4}, {10, 10}});
  ASSERT_EQ(s->TotalItemCount(), 28);
  const FlatCase& c = GetParam();
  EXPECT_EQ(s->ItemIndexToPaintingIndex(c.itemIndex), c.painting);
  auto data = s->GetPaintItemData(c.itemIndex);
  if (c.element < 0) {
    EXPECT_FALSE(data.has_value());
  } else {
    ASSERT_TRUE(data.has_value());
    // ElementColor gives each element's expected colour, so a match shows that both the painting
    // and the element are right. Comparing hex text ignores float differences too small for a
    // colour byte.
    const glm::vec4 want = ElementColor(c.painting, c.element);
    EXPECT_EQ(engine::ToHexColor(data->color), engine::ToHexColor(want));
  }
}

// The two ends differ: a negative index reads as the very first element, while one past the total
// still gives the last painting but no element data. Both sides of each limit are covered by 27
// and 28.
INSTANTIATE_TEST_SUITE_P(Table, FlatIndexTest,
                         ::testing::Values(FlatCase{-5, 0, 0}, FlatCase{0, 0, 0}, FlatCase{2, 0, 2},
                                           FlatCase{3, 1, 0}, FlatCase{4, 2, 0}, FlatCase{7, 2, 3},
                                           FlatCase{27, 4, 9}, FlatCase{28, 4, -1},
                                           FlatCase{48, 4, -1}));

// The stored number of painted elements, for a painting of 12.
struct SavedCase {
  int saved;
  float colorValue;
  bool completed;
};

class SavedCountTest : public MetaTest, public ::testing::WithParamInterface<SavedCase> {};

// The colour value is the count times 0.01 after limiting the count to 0 to 12, so 15 shows as
// 0.12 and counts as completed. The background is fully shown only on completion.
TEST_P(SavedCountTest, TheSavedCountGivesTheColourValueAndCompletion) {
  game::PaintingService* s = MakeService({{12}});
  game::PaintingObject* p = Instance(s->PaintingAt(0));
  EXPECT_EQ(p->name(), "P0(Clone)");
  // Progress is stored under the instance's name, including its (Clone) suffix. It is written
  // after the instance exists, so UpdatePaintItems has to read it afresh.
  store.SetInt("P0(Clone)_item_idx", GetParam().saved);
  p->UpdatePaintItems();
  EXPECT_FLOAT_EQ(p->BaseMaterial().GetFloat("_ColorValue"), GetParam().colorValue);
  // The compositor works in whole counts, and CountOf must turn the float back into the same
  // count: 0.05 into 5.
  EXPECT_EQ(p->Compositor().colorCount(), game::PaintingCompositor::CountOf(GetParam().colorValue));
  EXPECT_EQ(p->IsCompleted(), GetParam().completed);
  EXPECT_FLOAT_EQ(p->BackgroundAlpha(), GetParam().completed ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, SavedCountTest,
                         ::testing::Values(SavedCase{-1, 0.0f, false}, SavedCase{0, 0.0f, false},
                                           SavedCase{5, 0.05f, false}, SavedCase{12, 0.12f, true},
                                           SavedCase{15, 0.12f, true}));

// SetPainted takes an element's index and stores the count, hence 2 gives 3. The second instance
// reports 3 without being told of the change.
TEST_F(MetaTest, EveryInstanceOfATemplateSharesOneProgressKey) {
  game::PaintingService* s = MakeService({{4}});
  game::PaintingObject* a = Instance(s->PaintingAt(0));
  game::PaintingObject* b = Instance(s->PaintingAt(0));
  a->SetPainted(2);
  EXPECT_EQ(store.GetInt("P0(Clone)_item_idx"), 3);
  EXPECT_EQ(b->GetCurrentItemIndex(), 3);
}

// Paintings 0 and 2 are never touched. SetPainted(1) alone brings a painting of two to its full
// count, and painting 3 alone ends the sequence, while painting 1, the last of the first
// collection, does not.
TEST_F(MetaTest, OnlyCompletingTheLastPaintingOfTheLastCollectionEndsTheSequence) {
  game::PaintingService* s = MakeService({{2, 2}, {2, 2}});
  game::PaintingObject* firstEnd = Instance(s->PaintingAt(1));
  firstEnd->SetPainted(1);
  EXPECT_TRUE(firstEnd->IsCompleted());
  EXPECT_FALSE(s->CollectionPainted());
  game::PaintingObject* last = Instance(s->PaintingAt(3));
  last->SetPainted(1);
  EXPECT_TRUE(last->IsCompleted());
  EXPECT_TRUE(s->CollectionPainted());
}

// The item for element 1 carries the value 0.02, the count that includes it, and starts with a
// radius of 0, so nothing shows until it paints.
TEST_F(MetaTest, AnOverlaySplashesItsElementAndPaintedShowsItForGood) {
  game::PaintingService* s = MakeService({{3}});
  game::PaintingObject* p = Instance(s->PaintingAt(0));
  p->UpdatePaintItems();
  game::PaintItem* item = p->GetPaintItem(1);
  // Asking twice must give the same object, or the state of a running splash would be lost.
  EXPECT_EQ(item, p->GetPaintItem(1));
  EXPECT_EQ(p->GetPaintItem(7), p->GetPaintItem(2));  // clamped
  EXPECT_FLOAT_EQ(item->material().GetFloat("_ColorValue"), 0.02f);
  EXPECT_FLOAT_EQ(item->material().GetFloat("_MaskRadius"), 0.0f);
  const game::RasterElement& el = p->raster()->elements[1];
  const int cx = static_cast<int>(el.center.x * p->raster()->width);
  const int cy = static_cast<int>((1 - el.center.y) * p->raster()->height);
  auto at = [&](int x, int y) { return engine::ToHexColor(p->Compositor().texture().Get(x, y)); };
  const std::string grey = engine::ToHexColor(game::PaintingCompositor::kGrey);
  const std::string own = engine::ToHexColor(ElementColor(0, 1));
  EXPECT_EQ(at(cx, cy), grey);
  // The pivot is set before the disc opens, as the disc grows around it.
  item->UpdateMaterialMaskPivot();
  item->Paint(0.3f);
  EXPECT_EQ(at(cx, cy), own);
  EXPECT_EQ(at(el.rect.x + 2, cy), grey);  // the disc has not reached the element's edge
  // This moves the base material to count 2, so the colour no longer depends on the overlay's disc
  // and reaches the element's edge.
  item->SetPainted();
  EXPECT_FLOAT_EQ(p->BaseMaterial().GetFloat("_ColorValue"), 0.02f);
  EXPECT_EQ(at(el.rect.x + 2, cy), own);
}

}  // namespace
