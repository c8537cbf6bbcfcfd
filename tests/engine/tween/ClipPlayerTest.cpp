/*
 * Plays clips on a panel with a child title and checks the poses, the events and the log messages
 * that come out. Every test starts from the same fixture, which adds a player to the panel and
 * writes named events and clip ends into one shared trace, so the order of callbacks can be
 * compared as a list. Time passes only through engine.Tick() in steps of 0.125 s, and the expected
 * values are worked out from the number of ticks. A clip has to be added before it can be played,
 * and Play() poses the objects before the first tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/ClipPlayer.h"

using namespace engine;

namespace {

// A plain global because the registered setter captures nothing. It is not reset between tests, so
// read it only after the test's own clip has written it.
float g_probe = 0.0f;

class ClipPlayerTest : public ::testing::Test {
 protected:
  // The title is made a child of the panel because the clip's tracks find it by the path "Title"
  // from the player's object. The subscriptions are detached, so no handle has to be stored, and
  // their handlers use this fixture for as long as the player sends events.
  void SetUp() override {
    ClipPlayer::RegisterProperty("Probe.value", [](GameObject&, float v) { g_probe = v; });
    title = GameObject::Create("Title", &panel->transform());
    player = panel->AddComponent<ClipPlayer>();
    player->onClipEvent.Subscribe([this](const std::string& e) { trace.push_back(e); }).Detach();
    // The "end " prefix tells the end of a clip from an event of the same name in the shared
    // trace.
    player->onClipEnd.Subscribe([this](const std::string& c) { trace.push_back("end " + c); })
        .Detach();
  }
  // The panel grows in over 1 s; its title slides up in the first half.
  AnimationClip Show() {
    AnimationClip c;
    c.name = "show";
    c.length = 1.0f;
    c.tracks.push_back({"", "localScale.x", AnimationCurve::Linear(0, 0, 1, 1)});
    c.tracks.push_back({"Title", "localPosition.y", AnimationCurve::EaseInOut(0, -100, 0.5f, 0)});
    // The last key is at 0.8 s, between the ticks at 0.75 s and 0.875 s, so the final 8 can only
    // come from holding the last key's value.
    c.tracks.push_back({"", "Probe.value", AnimationCurve::Linear(0, 0, 0.8f, 8)});
    // The events are added out of time order, 0.5 s before 0.25 s, yet "quarter" has to arrive
    // first. This one runs a function that writes to the trace itself; the next has no function
    // and reaches the trace through onClipEvent.
    c.events.push_back({0.5f, "", [this] { trace.push_back("halfway"); }});
    c.events.push_back({0.25f, "quarter", nullptr});
    return c;
  }
  // Members are built in the order written, so the engine exists before the panel is created. A
  // step of 0.125 s is exact in binary, so eight ticks add up to exactly 1 s and clip ends fall on
  // a tick.
  Engine engine{EngineConfig{0.125}};
  GameObject* panel = GameObject::Create("Panel");
  GameObject* title = nullptr;
  ClipPlayer* player = nullptr;
  std::vector<std::string> trace;
};

}  // namespace

TEST_F(ClipPlayerTest, PlaysTracksAndEventsWithFixedSteps) {
  player->AddClip(Show());
  EXPECT_FLOAT_EQ(player->ClipLength("show"), 1.0f);
  ASSERT_TRUE(player->Play("show"));
  EXPECT_EQ(player->CurrentClip(), "show");
  // Posed at time 0 at once, so nothing shows its old state for a frame.
  EXPECT_EQ(panel->transform().localScale().x, 0.0f);
  EXPECT_EQ(title->transform().localPosition().y, -100.0f);

  engine.Tick();
  engine.Tick();  // 0.25 s
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.25f);
  // 0.25 s is halfway through the title's 0.5 s, and an ease in and out passes the middle value
  // there: halfway from -100 to 0.
  EXPECT_FLOAT_EQ(title->transform().localPosition().y, -50.0f);
  EXPECT_EQ(trace, (std::vector<std::string>{"quarter"}));
  engine.Tick();  // 0.375 s: s = 0.75 of the title's half second
  // The ease is 3s² - 2s³, so s = 0.75 gives 1.6875 - 0.84375 = 0.84375, and y is -100 * 0.15625 =
  // -15.625.
  EXPECT_NEAR(title->transform().localPosition().y, -100.0f * (1 - 0.84375f), 1e-4f);
  engine.Tick();  // 0.5 s
  // The title's track ends here while the clip runs on for another half second. Its last value
  // must hold, which is checked again at 1.0 s.
  EXPECT_EQ(title->transform().localPosition().y, 0.0f);
  EXPECT_EQ(trace, (std::vector<std::string>{"quarter", "halfway"}));
  EXPECT_TRUE(player->IsPlaying());

  for (int i = 0; i < 4; ++i) engine.Tick();  // 1.0 s
  EXPECT_EQ(panel->transform().localScale().x, 1.0f);
  EXPECT_EQ(title->transform().localPosition().y, 0.0f);
  EXPECT_EQ(g_probe, 8.0f);
  EXPECT_FALSE(player->IsPlaying());
  // Ticking on past the end shows that the end is reported once and that the final pose is kept.
  for (int i = 0; i < 4; ++i) engine.Tick();
  EXPECT_EQ(trace, (std::vector<std::string>{"quarter", "halfway", "end show"}));
  EXPECT_EQ(panel->transform().localScale().x, 1.0f);
}

TEST_F(ClipPlayerTest, SpeedRealTimeAndReplay) {
  player->AddClip(Show());
  player->SetSpeed(2.0f);
  // With the time scale at 0 the clip can move only on unscaled time. Two ticks of 0.125 s at
  // double speed bring it to 0.5 s.
  player->SetUnscaledTime(true);
  Time::SetTimeScale(0.0f);
  player->Play("show");
  for (int i = 0; i < 2; ++i) engine.Tick();
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.5f);
  // Stop() leaves the pose where it is and does not count as an end: no "end show" is added to the
  // trace.
  player->Stop();
  engine.Tick();
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.5f);
  EXPECT_EQ(trace, (std::vector<std::string>{"quarter", "halfway"}));
  // Replaying starts over: the events fire again.
  player->Play("show");
  for (int i = 0; i < 4; ++i) engine.Tick();
  EXPECT_EQ(trace,
            (std::vector<std::string>{"quarter", "halfway", "quarter", "halfway", "end show"}));
  // Sample() poses the objects at a given clip time without a tick. The speed of 2 plays no part:
  // 0.25 s gives a scale of 0.25.
  player->Sample("show", 0.25f);
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.25f);
}

TEST_F(ClipPlayerTest, BadTracksAreReportedAndSkipped) {
  // No length is set, so the player has to take it from the latest key, at 0.5 s.
  AnimationClip c;
  c.name = "broken";
  c.tracks.push_back({"Missing/Child", "localScale.x", AnimationCurve::Linear(0, 0, 0.5f, 1)});
  c.tracks.push_back({"", "NoSuch.property", AnimationCurve::Linear(0, 0, 0.5f, 1)});
  // Properties are driven by floats, even a yes or no one. The value reaches 0 at the last key,
  // and the title is then inactive.
  c.tracks.push_back({"Title", "active", AnimationCurve::Linear(0, 1, 0.5f, 0)});
  c.tracks.push_back({"Title", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 0.5f, 90)});
  player->AddClip(c);
  EXPECT_FLOAT_EQ(player->ClipLength("broken"), 0.5f);  // from the keys
  // Capturing starts after AddClip(), so the messages about bad tracks must come from Play(), when
  // paths and property names are looked up.
  LogCapture logs;
  EXPECT_FALSE(player->Play("nope"));
  EXPECT_TRUE(logs.Contains("no clip named 'nope'"));
  // Two of the four tracks cannot be used, but Play() still succeeds and the other two run to the
  // end.
  EXPECT_TRUE(player->Play("broken"));
  EXPECT_TRUE(logs.Contains("'Missing/Child', which does not exist"));
  EXPECT_TRUE(logs.Contains("unknown property 'NoSuch.property'"));
  for (int i = 0; i < 4; ++i) engine.Tick();
  EXPECT_FALSE(title->activeSelf());
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(title->transform().localRotation())).z, 90.0f, 1e-3f);
  EXPECT_EQ(trace, (std::vector<std::string>{"end broken"}));
}

TEST_F(ClipPlayerTest, AnEventMayDestroyThePlayer) {
  AnimationClip c = Show();
  // This shares its time with "quarter" but was added later, so it fires second. It deletes the
  // player while that player is still handing out events, so the update must not touch the
  // player's members afterwards.
  c.events.push_back({0.25f, "", [this] { DestroyImmediate(panel); }});
  player->AddClip(c);
  player->Play("show");
  // Four ticks would reach "halfway" at 0.5 s. Its absence from the trace shows that nothing runs
  // after the destruction.
  for (int i = 0; i < 4; ++i) engine.Tick();
  EXPECT_EQ(trace, (std::vector<std::string>{"quarter"}));
}

TEST_F(ClipPlayerTest, PlayWithoutANamePlaysTheDefaultClip) {
  LogCapture logs;
  EXPECT_FALSE(player->Play());  // nothing to play yet
  EXPECT_TRUE(logs.Contains("no default clip to play", LogLevel::Error));

  // A clip without tracks is valid. Its length alone decides when it ends, here after two ticks.
  AnimationClip hide;
  hide.name = "hide";
  hide.length = 0.25f;
  player->AddClip(Show());
  player->AddClip(hide);
  ASSERT_TRUE(player->Play());  // unset: the first clip added
  EXPECT_EQ(player->CurrentClip(), "show");

  player->SetDefaultClip("hide");
  // This replaces "show" before any tick, so "show" leaves neither an event nor an end in the
  // trace.
  ASSERT_TRUE(player->Play());
  EXPECT_EQ(player->CurrentClip(), "hide");
  engine.Tick();
  engine.Tick();
  EXPECT_EQ(trace, (std::vector<std::string>{"end hide"}));

  // The copy of an object plays the same default.
  GameObject* copy = Instantiate(*panel);
  ClipPlayer* copied = copy->GetComponent<ClipPlayer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->defaultClip(), "hide");

  // An unknown default is accepted here and fails only in Play(). The player then reports the
  // missing name and does not fall back to the first clip.
  player->SetDefaultClip("gone");
  EXPECT_FALSE(player->Play());
  EXPECT_TRUE(logs.Contains("no clip named 'gone'"));
}

TEST_F(ClipPlayerTest, TriggersPlayTheirClipsAndUnknownOnesAreReportedOnce) {
  AnimationClip close;
  close.name = "close";
  close.length = 0.25f;
  player->AddClip(Show());
  player->AddClip(close);
  player->BindTrigger("OpenChest", "show");
  player->BindTrigger("CloseChest", "show");
  player->BindTrigger("CloseChest", "close");  // rebinding replaces
  EXPECT_TRUE(player->HasTrigger("OpenChest"));

  ASSERT_TRUE(player->SetTrigger("OpenChest"));
  EXPECT_EQ(player->CurrentClip(), "show");
  // One tick is 0.125 s, before the "quarter" event, so the interrupted clip adds nothing to the
  // trace, not even an end.
  engine.Tick();
  ASSERT_TRUE(player->SetTrigger("CloseChest"));  // cuts the running clip short
  EXPECT_EQ(player->CurrentClip(), "close");
  engine.Tick();
  engine.Tick();
  EXPECT_EQ(trace, (std::vector<std::string>{"end close"}));

  LogCapture logs;
  EXPECT_FALSE(player->SetTrigger("Jump"));
  // The failure is returned every time but logged once for each name, so a trigger set in every
  // frame does not flood the log.
  EXPECT_FALSE(player->SetTrigger("Jump"));
  EXPECT_FALSE(player->SetTrigger("Wave"));
  EXPECT_EQ(logs.Count("no trigger named 'Jump'"), 1u);
  EXPECT_EQ(logs.Count("no trigger named 'Wave'"), 1u);
  // A failed trigger changes nothing. CurrentClip() still gives the name of the last clip after it
  // has ended, so use IsPlaying() to ask whether it runs.
  EXPECT_EQ(player->CurrentClip(), "close");
  EXPECT_FALSE(player->IsPlaying());
}
