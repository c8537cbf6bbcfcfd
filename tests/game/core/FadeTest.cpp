/*
 * Fades a panel and its child image in and out and checks alphas, callbacks and timing. The first
 * Show on an object adds a UIFade, which records the alpha of each image found at that moment;
 * later fades scale those recorded values, so a full fade-in returns to 0.8 and 0.5, not to 1. A
 * new Show on the same object takes over from the running one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/FadeExtension.h"
#include "game/core/UIFade.h"
#include "tests/game/core/FrameTestFixture.h"

using namespace game;

namespace {

// A panel with an image of alpha 0.8 and a child image of alpha 0.5.
class FadeTest : public gametest::FrameTest {
 protected:
  FadeTest() {
    panel = engine::GameObject::Create("Panel");
    panel->AddComponent<engine::ui::RectTransform>();
    back = panel->AddComponent<engine::ui::Image>();
    back->SetColor({1, 0, 0, 0.8f});
    engine::GameObject* child = engine::GameObject::Create("Icon", &panel->transform());
    child->AddComponent<engine::ui::RectTransform>();
    icon = child->AddComponent<engine::ui::Image>();
    icon->SetColor({0, 1, 0, 0.5f});
  }
  engine::GameObject* panel = nullptr;
  engine::ui::Image* back = nullptr;
  engine::ui::Image* icon = nullptr;
  int calls = 0;
};

TEST_F(FadeTest, AZeroDurationFadeCallsBackAtOnceAndEndsAtItsLevel) {
  FadeExtension::Show(panel, false, 0.0f, [&] {
    // The fade-out starts at full level, so the callback still sees 0.8; the zero is written after
    // it returns.
    ++calls;
    EXPECT_FLOAT_EQ(back->alpha(), 0.8f);  // the callback runs before the final level
  });
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(back->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(icon->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(back->color().r, 1.0f);  // only alpha changes
  FadeExtension::Show(panel, true, 0.0f);
  EXPECT_FLOAT_EQ(back->alpha(), 0.8f);
  EXPECT_FLOAT_EQ(icon->alpha(), 0.5f);
}

TEST_F(FadeTest, ASmoothFadeRunsOnRealTimeEvenWithGameTimeStopped) {
  // The time scale is shared state, so it is set back to 1 at the end of the test.
  engine::Time::SetTimeScale(0.0f);
  FadeExtension::Show(panel, true, 1.0f, [&] { ++calls; });
  EXPECT_FLOAT_EQ(back->alpha(), 0.0f);  // the start level is applied in the call
  Frames(30);                            // half way: smooth step gives one half
  EXPECT_NEAR(back->alpha(), 0.4f, 0.03f);
  // 30 + 33 frames are 1.05 s, just past the one-second fade.
  Frames(33);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(back->alpha(), 0.8f);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(FadeTest, AnInterruptedFadeNeverCallsBack) {
  int first = 0;
  FadeExtension::Show(panel, false, 1.0f, [&] { ++first; });
  // Fading in starts from level 0, so the alpha drops at once even though the fade-out had barely
  // begun.
  FadeExtension::Show(panel, true, 0.5f, [&] { ++calls; });
  EXPECT_FLOAT_EQ(back->alpha(), 0.0f);  // jumps to the new start level
  Frames(40);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(calls, 1);
  // The second Show reuses the fader, so they do not pile up on the panel.
  EXPECT_EQ(panel->GetComponents<UIFade>().size(), 1u);
}

TEST_F(FadeTest, AnObjectUnderAnInactiveParentIsLeftAlone) {
  engine::GameObject* parent = engine::GameObject::Create("Hidden");
  // The panel itself stays active; only its parent is switched off, and that is enough for Show to
  // do nothing, callback included.
  panel->transform().SetParent(&parent->transform());
  parent->SetActive(false);
  FadeExtension::Show(panel, false, 0.0f, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(panel->GetComponent<UIFade>(), nullptr);
  FadeExtension::Show(nullptr, true, 0.0f, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
}

TEST_F(FadeTest, AlphasAreRecordedOnceWhenTheFaderIsMade) {
  // Must come before the first Show, because the fader takes its recorded alphas from what it
  // finds then.
  back->SetAlpha(0.0f);
  icon->SetAlpha(0.0f);
  FadeExtension::Show(panel, false, 0.0f);
  FadeExtension::Show(panel, true, 0.0f);
  EXPECT_FLOAT_EQ(back->alpha(), 0.0f);  // recorded transparent: fading in shows nothing

  engine::GameObject* late = engine::GameObject::Create("Late", &panel->transform());
  late->AddComponent<engine::ui::RectTransform>();
  auto* lateImage = late->AddComponent<engine::ui::Image>();
  FadeExtension::Show(panel, false, 0.0f);
  EXPECT_FLOAT_EQ(lateImage->alpha(), 1.0f);  // added after the fader: not faded
}

TEST_F(FadeTest, AnEasedFadeFollowsItsEase) {
  FadeExtension::ShowWithEase(panel, true, 1.0f, engine::Ease::Linear);
  Frames(15);
  // 15 frames are 0.25 s of a linear second, so the alpha is near 0.8 * 0.25 = 0.2. One frame
  // changes it by about 0.013, so the tolerance allows two frames either way.
  EXPECT_NEAR(back->alpha(), 0.8f * 0.25f, 0.03f);
  Frames(50);
  EXPECT_FLOAT_EQ(back->alpha(), 0.8f);
}

}  // namespace
