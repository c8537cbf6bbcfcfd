// The worm's highlight: the bump flash, its restart, and the hint that lasts
// until a tap finds the worm free.
#include <gtest/gtest.h>

#include "engine/render/Outline.h"
#include "engine/tween/AnimationClip.h"
#include "engine/tween/ClipPlayer.h"
#include "game/core/ABTestManager.h"
#include "game/puzzle/SkinOutlineChanger.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

// The component sits on the worm's skin container, not on the worm's own object. Only the first
// test checks the result for null; the others use it directly.
game::SkinOutlineChanger* Highlight(game::Worm& worm) {
  return worm.SkinContainer()->GetComponent<game::SkinOutlineChanger>();
}

// Worm 1 is blocked by worm 0, which is free.
game::LevelFile Pair() {
  // Worm 0 lies along y = 0 from x = 1 back to x = -1. Worm 1 has its head at (0, 5, 0) and points
  // down x = 0, so it runs into the middle of worm 0.
  return PuzzleTest::File("Lvl_Highlight",
                          {Straight({1, 0, 0}, {1, 0, 0}, 3), Straight({0, 5, 0}, {0, -1, 0}, 3)});
}

TEST_F(PuzzleTest, ABumpFadesTheFillAndTheOutlineOutThenSwitchesTheOutlineOff) {
  game::Level* level = LoadLevel(Pair());
  game::SkinOutlineChanger* h = Highlight(*level->GetWormAt(1));
  ASSERT_NE(h, nullptr);
  engine::Outline* outline = h->outline.get();
  EXPECT_FALSE(outline->enabled()) << "off until something happens";
  // The highlight is started directly, without a tap, so the worm does not crawl and the frame
  // counts below measure the fade alone.
  h->DoBumpHighlight();
  EXPECT_TRUE(outline->enabled());
  EXPECT_EQ(outline->renderStyle, engine::OutlineRenderStyle::FrontAndBack);
  EXPECT_FALSE(outline->back.enabled);
  // One frame is 1/60 s of a 0.4 s fade, so about 4% is gone: the fill is near 0.48 and the
  // outline near 0.96, both inside their tolerances.
  Frames(1);
  EXPECT_NEAR(h->FillAlpha(), 0.5f, 0.03f);
  EXPECT_NEAR(h->OutlineAlpha(), 1.0f, 0.05f);
  Frames(11);  // 0.2 s: half way
  EXPECT_NEAR(h->FillAlpha(), 0.25f, 0.03f);
  EXPECT_NEAR(h->OutlineAlpha(), 0.5f, 0.05f);
  EXPECT_EQ(outline->FillColor().g, 1.0f) << "the look's own colour";
  // That makes 26 frames, about 0.43 s, just past the end of the fade.
  Frames(14);
  EXPECT_FLOAT_EQ(h->FillAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(h->OutlineAlpha(), 0.0f);
  EXPECT_FALSE(outline->enabled());
  EXPECT_FALSE(h->IsHighlighting());
}

TEST_F(PuzzleTest, ASecondBumpRestartsTheHighlightFromFull) {
  game::Level* level = LoadLevel(Pair());
  game::SkinOutlineChanger* h = Highlight(*level->GetWormAt(1));
  h->DoBumpHighlight();
  Frames(12);
  // The first flash must have faded visibly, or the 0.5 read below would not prove a restart.
  ASSERT_LT(h->FillAlpha(), 0.3f);
  h->DoBumpHighlight();
  Frames(1);
  EXPECT_NEAR(h->FillAlpha(), 0.5f, 0.03f);
  EXPECT_TRUE(h->outline->enabled());
  // By now 33 frames, 0.55 s, have passed since the first bump but only 21, 0.35 s, since the
  // second. An end left over from the first flash would already have switched the highlight off.
  Frames(20);
  EXPECT_TRUE(h->IsHighlighting()) << "the second runs its full 0.4 s";
}

TEST_F(PuzzleTest, ARealBumpFlashesTheWormThatBumped) {
  game::Level* level = LoadLevel(Pair());
  game::Worm* blocked = level->GetWormAt(1);
  blocked->OnClick();
  ASSERT_TRUE(FramesUntil([&] { return Highlight(*blocked)->IsHighlighting(); }, 120));
  EXPECT_FALSE(Highlight(*level->GetWormAt(0))->IsHighlighting());
}

TEST_F(PuzzleTest, AHintLastsThroughBumpsUntilATapFindsTheWormFree) {
  game::Level* level = LoadLevel(Pair());
  game::Worm* blocked = level->GetWormAt(1);
  game::Worm* free = level->GetWormAt(0);
  Highlight(*blocked)->DoHintHighlight();
  Highlight(*free)->DoHintHighlight();
  blocked->OnClick();
  // These 1.5 s leave room for the crawl, the bump and a 0.4 s flash, so a hint that ended along
  // with a bump's flash would be gone by now.
  Frames(90);
  EXPECT_TRUE(Highlight(*blocked)->IsHighlighting()) << "blocked: the hint stays";
  EXPECT_TRUE(Highlight(*blocked)->outline->enabled());
  free->OnClick();
  Frames(2);
  EXPECT_FALSE(Highlight(*free)->IsHighlighting()) << "free: the hint goes";
  EXPECT_FALSE(Highlight(*free)->outline->enabled());
}

}  // namespace
}  // namespace puzzletest

namespace puzzletest {
namespace {

// The tap notice pops up only in the misclick variant.
TEST_F(PuzzleTest, TheTapNoticeShowsOnlyInTheMisclickVariant) {
  for (bool variant : {false, true}) {
    SCOPED_TRACE(variant);
    // The variant is shared state that outlives this test, which is why it is set back to "00"
    // after the loop. The checks in between are all EXPECTs, so a failed one does not skip that
    // reset.
    game::ABTestManager::MisclickTest.SetValue(variant ? "01" : "00");
    engine::GameObject* text = engine::GameObject::Create("Notice");
    auto* clips = text->AddComponent<engine::ClipPlayer>();
    engine::AnimationClip show;
    show.name = "Show";
    show.length = 0.5f;
    show.tracks.push_back({"", "localScale.x", engine::AnimationCurve::Linear(0, 0, 0.5f, 1)});
    clips->AddClip(show);
    engine::GameObject* host = engine::GameObject::Create("HeadTapNotifier");
    // The host stays inactive until textAnimation is set, so the notifier already has its clip
    // player when activation runs. The text is expected to be hidden from then on.
    host->SetActive(false);
    auto* notifier = host->AddComponent<game::HeadTapNotifier>();
    notifier->textAnimation = clips;
    host->SetActive(true);
    EXPECT_FALSE(text->activeSelf()) << "hidden when created";
    notifier->Show();
    EXPECT_EQ(text->activeSelf(), variant);
    EXPECT_EQ(clips->IsPlaying(), variant);
    // The host goes first, because its notifier still points at the clip player on the text.
    engine::DestroyImmediate(host);
    engine::DestroyImmediate(text);
  }
  game::ABTestManager::MisclickTest.SetValue("00");
}

}  // namespace
}  // namespace puzzletest
