/*
 * Runs panels, a progress bar, a pop-up and a gradient on a canvas and checks what changes within
 * a call against what changes as frames pass. The base fixture creates the panel registry before
 * any panel, so shown panels have somewhere to be counted. A derived fixture adds a filled image
 * driven by a progress bar. The panel tests show or hide first, then run enough frames for the
 * clip to finish before they read its final values.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/tween/ClipPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIClipProperties.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIMesh.h"
#include "game/ui/GradientImage.h"
#include "game/ui/InfoPopUp.h"
#include "game/ui/LevelText.h"
#include "game/ui/PanelClips.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIPanelManager.h"
#include "game/ui/UIProgressBar.h"
#include "tests/game/core/FrameTestFixture.h"

using game::UIPanelAnimation;
using game::UIPanelManager;

namespace {

class PanelWidgetsTest : public gametest::FrameTest {
 protected:
  PanelWidgetsTest() {
    // The interface module registers these in the game.
    engine::ui::UIClipProperties::Register();
    manager = engine::GameObject::Create("UIPanelManager")->AddComponent<UIPanelManager>();
    engine::GameObject* canvas = engine::ui::UIFactory::CreateCanvas();
    root = engine::ui::RectTransform::Of(*canvas);
  }
  // The panel comes back with a CanvasGroup and a ClipPlayer on the same object, which the tests
  // fetch to watch the fade and the playback.
  UIPanelAnimation* MakePanel(const char* name) {
    engine::GameObject* panel = engine::ui::UIFactory::CreateUIObject(name, root);
    return game::PanelClips::AddTo(*panel, name);
  }

  UIPanelManager* manager = nullptr;
  engine::ui::RectTransform* root = nullptr;
};

TEST_F(PanelWidgetsTest, APanelShowsAndHidesWithItsClipsAndTheRegistryKnowsWhatIsOpen) {
  UIPanelAnimation* panel = MakePanel("Shop");
  // Switched off first, so Show has to activate the object as well as play the clip.
  panel->gameObject().SetActive(false);
  EXPECT_TRUE(manager->PanelIsHided());

  panel->Show();
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_TRUE(panel->IsShown());
  // Counted before a single frame has run, whereas the alpha is read after the clip has had 30
  // frames.
  EXPECT_EQ(manager->OpenCount(), 1u);
  Frames(30);
  auto* group = panel->GetComponent<engine::ui::CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(group->blocksRaycasts());
  EXPECT_NEAR(panel->transform().localScale().x, 1.0f, 1e-4f);

  auto* player = panel->GetComponent<engine::ClipPlayer>();
  panel->Show();  // already shown: the clip is not replayed
  EXPECT_FALSE(player->IsPlaying());

  panel->Hide();
  // The registry and the raycast blocking change inside Hide itself. The alpha reaches 0 later, so
  // taps already pass through while the panel is still fading.
  EXPECT_TRUE(manager->PanelIsHided());
  EXPECT_FALSE(group->blocksRaycasts()) << "a hidden panel lets taps through";
  Frames(30);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_TRUE(panel->gameObject().activeSelf()) << "hiding leaves the object on";
  // Hiding twice is harmless: the clip has ended and is not started again.
  panel->Hide();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FLOAT_EQ(panel->HideDuration(), game::PanelClips::HIDE_LENGTH);
}

TEST_F(PanelWidgetsTest, AShownPanelSwitchedOffByHandShowsAgain) {
  UIPanelAnimation* panel = MakePanel("Mission");
  panel->Show();
  Frames(30);
  // Goes round Hide, so the panel was never told that it closed. Show must look at the object's
  // active flag too, or it would treat the panel as already shown and do nothing.
  panel->gameObject().SetActive(false);
  panel->Show();
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_TRUE(panel->GetComponent<engine::ClipPlayer>()->IsPlaying());
  // Still 1: showing the same panel again must not enter it in the registry twice.
  EXPECT_EQ(manager->OpenCount(), 1u);
}

TEST_F(PanelWidgetsTest, ADestroyedPanelNoLongerCountsAsOpen) {
  UIPanelAnimation* panel = MakePanel("Wheel");
  panel->Show();
  // Destroyed on the spot, so the registry has to be right with no frame in between.
  engine::DestroyImmediate(&panel->gameObject());
  EXPECT_TRUE(manager->PanelIsHided());
}

class ProgressBarTest : public PanelWidgetsTest {
 protected:
  ProgressBarTest() {
    fill = engine::ui::UIFactory::CreateImage("Fill", root, {400, 40});
    fill->SetType(engine::ui::Image::Type::Filled);
    bar = fill->gameObject().AddComponent<game::UIProgressBar>();
    bar->fillerImg = fill;
  }
  engine::ui::Image* fill = nullptr;
  game::UIProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, MovesAtItsSpeedToTheClampedTargetAndStops) {
  // The target is clamped from 1.5 to 1, and false makes the bar travel there over time. It is
  // half way after 30 frames, so 61 frames are enough for the whole way. The flag is checked one
  // frame later, when the bar has settled.
  bar->SetProgress(1.5f, false);
  Frames(30);
  EXPECT_NEAR(bar->Progress(), 0.5f, 0.02f);
  Frames(31);
  EXPECT_NEAR(bar->Progress(), 1.0f, game::UIProgressBar::EPSILON);
  EXPECT_FLOAT_EQ(fill->fillAmount(), bar->Progress());
  Frames(1);
  EXPECT_FALSE(bar->isUpdated);
  // True applies the value at once, with no frame needed; -0.2 is clamped to 0.
  bar->SetProgress(-0.2f, true);
  EXPECT_FLOAT_EQ(bar->Progress(), 0.0f);
}

TEST_F(ProgressBarTest, AResetEmptiesTheBarAndTheMoveEndsNextFrame) {
  bar->SetProgress(0.5f, false);
  // Called while the move to 0.5 is still under way. The fill empties at once, and the next frame
  // must end the move without pulling the fill back up.
  bar->ResetProgress();
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
  Frames(1);
  EXPECT_FALSE(bar->isUpdated);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
}

TEST_F(ProgressBarTest, TheCurveShapesTheFill) {
  // A straight line from (0, 0) to (1, 0.5), so full progress is drawn as a half-filled image.
  bar->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f);
  bar->SetProgress(1.0f, true);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
}

TEST_F(PanelWidgetsTest, AnInfoPopUpWaitsForItsCloseThenPlaysItsHideClip) {
  engine::GameObject* popUpObject = engine::ui::UIFactory::CreateUIObject("Info", root);
  popUpObject->SetActive(false);
  auto* popUp = popUpObject->AddComponent<game::InfoPopUp>();
  popUp->panelAnimation = game::PanelClips::AddTo(*popUpObject, "Info");
  int closed = 0;
  popUp->Activate([&] { ++closed; });  // no game loop in this scene: logged, nothing shown
  EXPECT_TRUE(logs.Contains("InfoPopUp: no game loop", engine::LogLevel::Error));

  // The task, run the way the game loop runs it.
  auto* host = engine::GameObject::Create("Host")->AddComponent<engine::ClipPlayer>();
  engine::RoutineId task = host->StartRoutine(popUp->WaitForCloseRoutine());
  // Holds without a frame in between, so the routine runs up to its first wait as soon as it is
  // started.
  EXPECT_TRUE(popUpObject->activeSelf());
  EXPECT_TRUE(popUp->panelAnimation->IsShown());
  Frames(20);
  EXPECT_TRUE(host->IsRoutineRunning(task));
  popUp->Close();
  // The callback was handed to the refused Activate above, yet it was kept, and Close calls it
  // before returning.
  EXPECT_EQ(closed, 1);
  Frames(2);
  EXPECT_FALSE(popUp->panelAnimation->IsShown());
  EXPECT_TRUE(host->IsRoutineRunning(task)) << "waits for the hide clip";
  Frames(15);
  EXPECT_FALSE(host->IsRoutineRunning(task));
  EXPECT_TRUE(popUpObject->activeSelf());
}

// A whole run is replaced by the number once, so "12" becomes "7" and not "77", while "1-2" has
// two runs and gets 5 twice. Text without digits comes back unchanged.
TEST(LevelTextNumber, EveryRunOfDigitsBecomesTheNumber) {
  EXPECT_EQ(game::LevelText::ChangeNumberInString("Level 12", 7), "Level 7");
  EXPECT_EQ(game::LevelText::ChangeNumberInString("1-2", 5), "5-5");
  EXPECT_EQ(game::LevelText::ChangeNumberInString("Level", 5), "Level");
}

TEST_F(PanelWidgetsTest, AGradientOverAFlatMeshGivesEveryVertexTheFirstColour) {
  engine::ui::Image* image = engine::ui::UIFactory::CreateImage("Sky", root, {100, 100});
  auto* gradient = image->gameObject().AddComponent<game::GradientImage>();
  gradient->gradient =
      engine::Gradient::TwoColors({1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
  engine::ui::UIMesh flat;
  // Both vertices lie at y = 5, so the mesh has no height to place a colour along; dividing by it
  // would be 0 / 0.
  flat.AddVertex({0, 5}, {0, 0});
  flat.AddVertex({10, 5}, {0, 0});
  gradient->ModifyMesh(flat);
  for (const auto& v : flat.vertices) EXPECT_EQ(v.color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));

  engine::ui::UIMesh quad;
  // Here y runs from 0 to 10, so the bottom takes the start of the gradient and the top its end.
  quad.AddQuad({0, 0}, {10, 10}, {0, 0}, {1, 1});
  gradient->ModifyMesh(quad);
  EXPECT_EQ(quad.vertices[0].color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));  // bottom
  EXPECT_EQ(quad.vertices[1].color, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));  // top
}

}  // namespace
