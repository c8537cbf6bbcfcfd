// The animator's triggers and bools play clips of the player beside it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Animator.h"
#include "engine/tween/ClipPlayer.h"

using namespace engine;

namespace {

AnimationClip Clip(const char* name) {
  AnimationClip c;
  c.name = name;
  c.length = 0.5f;
  c.tracks.push_back({"", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f)});
  return c;
}

TEST(Animator, TriggersAndBoolsPlayTheirClipsAtTheNextUpdate) {
  Engine engine{EngineConfig{1.0 / 60.0}};
  GameObject* go = GameObject::Create("Hand");
  auto* player = go->AddComponent<ClipPlayer>();
  player->AddClip(Clip("Pick"));
  player->AddClip(Clip("Ready"));
  player->AddClip(Clip("Activate"));
  auto* a = go->AddComponent<Animator>();
  // The first name is the parameter. As the checks below show, setting it true plays the second
  // name, "Pick", and setting it false plays the third, "Ready".
  a->AddBool("Pick", "Pick", "Ready");
  a->AddTrigger("Activate", "Activate");

  // Setting a trigger only marks it. The clip starts in the next Tick(), which also clears the
  // mark, so one SetTrigger() gives one play.
  EXPECT_TRUE(a->SetTrigger("Activate"));
  EXPECT_TRUE(a->IsTriggerSet("Activate"));
  EXPECT_FALSE(player->IsPlaying());
  engine.Tick();
  EXPECT_EQ(player->CurrentClip(), "Activate");
  EXPECT_FALSE(a->IsTriggerSet("Activate")) << "used up";

  // A bool can be set by hash and read back by name, so both forms must reach the same parameter.
  EXPECT_TRUE(a->SetBool(Animator::StringToHash("Pick"), true));
  engine.Tick();
  EXPECT_EQ(player->CurrentClip(), "Pick");
  EXPECT_TRUE(a->GetBool("Pick"));
  a->SetBool("Pick", true);  // no change: nothing restarts
  // Ten frames of 1/60 s are about 0.17 s, well inside the 0.5 s clip. A clip restarted in every
  // frame would stay near time 0.
  engine.RunFrames(10);
  EXPECT_GT(player->time(), 0.1f);
  a->SetBool("Pick", false);
  engine.Tick();
  EXPECT_EQ(player->CurrentClip(), "Ready");

  EXPECT_FALSE(a->SetTrigger("Pick")) << "a bool is not a trigger";
  EXPECT_FALSE(a->SetBool("Missing", true));
}

}  // namespace
