/*
 * Covers single tweens from creation to death: when they first move, how delay, loops and time
 * scale change their progress, and what ends them. Most tests use a fixture with a step of 0.25 s,
 * exact in binary, so four ticks make one second and many values can be compared exactly. A tween
 * reads its start value when it begins, not when it is made, then writes through a reference or a
 * setter in each frame's tween stage. Tests at the end run without the fixture, to cover a missing
 * engine, a manager installed on demand and handles that outlive their engine; a second fixture
 * with a finer step follows jumps and paths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick();
  }
  // The engine comes first because the two members below are built from it, in this order.
  Engine engine{EngineConfig{0.25}};
  TweenManager& tweens = engine.AddModule<TweenManager>();
  GameObject* go = GameObject::Create("target");
};

// Creates a tween from its Start(), i.e. inside the frame's Update stage.
class Starter : public Component {
 public:
  // Keeps only a pointer, so the float must outlive both this component and the tween it starts.
  explicit Starter(float* value) : value_(value) {}
  void Start() override { Tweens::To(*value_, 10.0f, 1.0f, this).SetEase(Ease::Linear); }

 private:
  float* value_;
};

}  // namespace

TEST_F(TweenTest, FirstMovesInTheNextTweenStageUnlessSentThereExplicitly) {
  float v = 4.0f;
  Tween t = Tweens::To(v, 8.0f, 1.0f, go).SetEase(Ease::Linear);
  // Creating a tween writes nothing. The value changes first in the next tween stage.
  EXPECT_EQ(v, 4.0f);
  EXPECT_TRUE(t.IsPlaying());
  engine.Tick();
  EXPECT_FLOAT_EQ(v, 5.0f);  // start value read on the first update: 4 + 4 * 0.25

  float w = 1.0f;
  // From() sets the start value in place of reading it, and Goto(0) applies that start at once,
  // without waiting for a tick.
  Tweens::To(w, 2.0f, 1.0f, go).From(0.0f).SetDelay(0).Goto(0);
  EXPECT_EQ(w, 0.0f);

  // Made during Update: first moves in the following frame.
  float u = 0.0f;
  GameObject::Create("starter")->AddComponent<Starter>(&u);
  // Start() runs in this tick and makes the tween, which sits out the tween stage of the same
  // frame. In the second tick it moves a quarter of the way to 10.
  engine.Tick();
  EXPECT_EQ(u, 0.0f);
  engine.Tick();
  EXPECT_FLOAT_EQ(u, 2.5f);
}

TEST_F(TweenTest, DelayRelativeAndCurveEase) {
  float v = 1.0f;
  int started = 0;
  Tween t = Tweens::To(v, 2.0f, 1.0f, go)
                .SetDelay(0.5f)
                .SetRelative()
                .SetEase(AnimationCurve::Linear(0, 0, 1, 1))
                .OnStart([&] { ++started; });
  // The duration leaves out the delay, which is reported separately.
  EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
  EXPECT_FLOAT_EQ(t.Delay(), 0.5f);
  engine.Tick();
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(started, 0);
  // Changed during the delay to show when the start is read. The tween then runs from 10, and as
  // the 2 is relative it ends at 12.
  v = 10.0f;
  engine.Tick();  // the delay is over: the start value is read now
  EXPECT_EQ(started, 1);
  EXPECT_EQ(v, 10.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(v, 11.0f);
  // Elapsed time is counted from the end of the delay: four ticks have passed, two of them in the
  // delay.
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
  Frames(2);
  EXPECT_EQ(v, 12.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, LoopsAtKnownTimes) {
  struct Case {
    LoopType type;
    float at1_25, at2_25, end;
  };
  // At 1.25 s a quarter of the second loop is done. Restart gives 2.5, yoyo runs back from 10 and
  // gives 7.5, and incremental starts from the 10 already reached and gives 12.5. In the third
  // loop yoyo goes forward again, so it ends at 10.
  const Case cases[] = {{LoopType::Restart, 2.5f, 2.5f, 10.0f},
                        {LoopType::Yoyo, 7.5f, 2.5f, 10.0f},
                        {LoopType::Incremental, 12.5f, 22.5f, 30.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    float v = 0.0f;
    int steps = 0, completes = 0;
    Tween t = Tweens::To(v, 10.0f, 1.0f, go)
                  .SetEase(Ease::Linear)
                  .SetLoops(3, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(t.Duration(), 3.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(v, c.at1_25);
    // 1.25 s is inside the second loop, so one is complete.
    EXPECT_EQ(t.CompletedLoops(), 1);
    Frames(4);
    EXPECT_FLOAT_EQ(v, c.at2_25);
    Frames(3);
    EXPECT_FLOAT_EQ(v, c.end);
    // A step completes at the end of every loop, the last included, while completion itself comes
    // once.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
  }

  // Endless: plays on; Complete() finishes the loop in progress.
  float v = 0.0f;
  Tween endless = Tweens::To(v, 10.0f, 1.0f, go).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  Frames(21);  // 5.25 s: sixth loop, running backwards
  EXPECT_FLOAT_EQ(v, 7.5f);
  EXPECT_TRUE(endless.IsPlaying());
  // An endless tween has no final end, so Complete() goes to the end of the current loop. That
  // loop runs backwards, so the value ends at 0.
  endless.Complete();
  EXPECT_EQ(v, 0.0f);
  EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
  float scaled = 0.0f, real = 0.0f;
  Tweens::To(scaled, 1.0f, 1.0f, go).SetEase(Ease::Linear);
  Tweens::To(real, 1.0f, 1.0f, go).SetEase(Ease::Linear).SetUpdate(true);
  // Set before the first tick, so the scaled tween sees no time at all while the other gets two
  // full steps.
  Time::SetTimeScale(0.0f);
  Frames(2);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_FLOAT_EQ(real, 0.5f);
  Time::SetTimeScale(0.5f);
  engine.Tick();
  // Half of a 0.25 s step; the real time tween still gets the whole step.
  EXPECT_FLOAT_EQ(scaled, 0.125f);
  EXPECT_FLOAT_EQ(real, 0.75f);
}

TEST_F(TweenTest, DiesWithItsOwnerWithoutTouchingIt) {
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    GameObject* obj = GameObject::Create("doomed");
    int sets = 0, kills = 0;
    // One tween works on the transform directly, the other through functions that hold a raw
    // pointer to the object. Neither may be run once the object is gone, or it would reach freed
    // memory.
    Tween move = Tweens::Move(obj->transform(), {5, 0, 0}, 2.0f).OnKill([&] { ++kills; });
    Tween count = Tweens::To([obj] { return obj->transform().localScale(); },
                             [obj, &sets](const glm::vec3& s) {
                               ++sets;
                               obj->transform().SetLocalScale(s);
                             },
                             glm::vec3(2.0f), 2.0f, obj)
                      .OnKill([&] { ++kills; });
    Frames(2);
    // The setter runs once a frame, and reading the start value does not call it.
    EXPECT_EQ(sets, 2);
    EXPECT_TRUE(Tweens::IsTweening(obj));
    if (immediate) {
      DestroyImmediate(obj);
    } else {
      Destroy(obj);  // still alive until the end of the next frame
      engine.Tick();
      // Destroy() takes effect at the end of the frame, so the tween still moves once more.
      // DestroyImmediate() allows no such extra step.
      EXPECT_EQ(sets, 3);
    }
    const int setsAtDeath = sets;
    Frames(3);
    EXPECT_EQ(sets, setsAtDeath);
    // Death of the owner counts as a kill: OnKill runs for both tweens.
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(count.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

// The manager reads owners only after some object died; one destroyed by an
// earlier tween's callback in the same pass must still stop the later tween.
TEST_F(TweenTest, AnOwnerDestroyedDuringThePassStopsItsTweenAtOnce) {
  GameObject* doomed = GameObject::Create("doomed");
  float a = 0.0f, b = 0.0f;
  int killed = 0;
  bool destroy = false;
  Tweens::To(a, 1.0f, 2.0f, go).SetEase(Ease::Linear).OnUpdate([&] {
    // The pointer is cleared before the object is destroyed, so a later update cannot destroy it
    // twice.
    if (destroy && doomed) DestroyImmediate(std::exchange(doomed, nullptr));
  });
  // Made after the tween that destroys its owner and therefore updated later in the same pass,
  // which is the case being tested.
  Tweens::To(b, 1.0f, 2.0f, doomed).SetEase(Ease::Linear).OnKill([&] { ++killed; });
  Frames(2);  // both under way, and passes in which nobody died
  const float bBefore = b;
  EXPECT_GT(bBefore, 0.0f);
  destroy = true;
  engine.Tick();
  // Three ticks are 0.75 s of a 2 s tween. The tween that did the destroying goes on as usual.
  EXPECT_FLOAT_EQ(a, 0.375f);
  EXPECT_EQ(b, bBefore) << "not moved after its owner went";
  EXPECT_EQ(killed, 1);
}

TEST_F(TweenTest, KillByOwnerWithAndWithoutCompleting) {
  GameObject* other = GameObject::Create("other");
  float a = 0, b = 0, c = 0;
  int aKills = 0, bCompletes = 0;
  Tweens::To(a, 1.0f, 1.0f, go).OnKill([&] { ++aKills; });
  // A transform tween belongs to the object of its transform, so killing by `go` finds it too.
  Tweens::Move(go->transform(), {1, 1, 1}, 1.0f).OnKill([&] { ++aKills; });
  Tween tb = Tweens::To(b, 1.0f, 1.0f, other).OnComplete([&] { ++bCompletes; });
  // The owner is reached by a detour but is the same object as `other`, so both tweens count when
  // it is killed.
  Tweens::To(c, 1.0f, 1.0f, &other->transform().gameObject());
  engine.Tick();
  EXPECT_EQ(tweens.ActiveCount(), 4u);

  // Returns the number of tweens killed. Their values stay where they were.
  EXPECT_EQ(Tweens::Kill(go), 2);
  EXPECT_EQ(aKills, 2);
  EXPECT_FALSE(Tweens::IsTweening(go));
  const float aAtKill = a;
  // With true, each tween first jumps to its end value and runs OnComplete.
  EXPECT_EQ(Tweens::Kill(other, true), 2);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(c, 1.0f);
  EXPECT_EQ(bCompletes, 1);
  EXPECT_FALSE(tb.IsActive());
  engine.Tick();
  EXPECT_EQ(a, aAtKill);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  EXPECT_EQ(Tweens::Kill(go), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringTheUpdate) {
  float a = 0, b = 0, c = 0;
  int bKills = 0;
  std::vector<float> many(3000, 0.0f);
  // The handles are declared first because the callback captures them by reference. It runs only
  // after `tb` and `ta` have been assigned.
  Tween tc;
  Tween tb;
  Tween ta = Tweens::To(a, 1.0f, 0.5f, go).OnComplete([&] {
    tb.Kill();
    tc = Tweens::To(c, 1.0f, 1.0f, go).SetEase(Ease::Linear);
    // So many new tweens force the storage to grow while the manager is walking through it. A
    // reference into that storage kept across the callback would then dangle.
    for (float& m : many) Tweens::To(m, 1.0f, 1.0f, go);  // grows the slab mid-pass
    ta.Kill();  // killing itself from its own callback is safe
  });
  tb = Tweens::To(b, 1.0f, 1.0f, go).SetEase(Ease::Linear).OnKill([&] { ++bKills; });
  engine.Tick();
  EXPECT_FLOAT_EQ(b, 0.25f);
  engine.Tick();  // `ta` completes before `tb` would update
  EXPECT_EQ(a, 1.0f);
  // Still the value of the first tick: `tb` was killed earlier in the same pass, so its turn must
  // be skipped.
  EXPECT_FLOAT_EQ(b, 0.25f);
  EXPECT_EQ(bKills, 1);
  EXPECT_FALSE(tb.IsActive());
  EXPECT_TRUE(tc.IsActive());
  // A tween made during the pass waits for the next frame before it moves.
  EXPECT_EQ(c, 0.0f);
  // The 3000 small tweens and `tc`. `ta` and `tb` no longer count.
  EXPECT_EQ(tweens.ActiveCount(), 3001u);
  engine.Tick();
  EXPECT_FLOAT_EQ(c, 0.25f);
  EXPECT_GT(many.back(), 0.0f);
}

TEST_F(TweenTest, ControlsPauseRestartAndKeepAlive) {
  float v = 0.0f;
  int completes = 0, kills = 0;
  Tween t = Tweens::To(v, 1.0f, 1.0f, go)
                .SetEase(Ease::Linear)
                .SetAutoKill(false)
                .OnComplete([&] { ++completes; })
                .OnKill([&] { ++kills; });
  engine.Tick();
  t.Pause();
  // Paused time is not made up later: after Play() the tween still needs three more ticks to reach
  // 1.
  Frames(3);
  EXPECT_FLOAT_EQ(v, 0.25f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  Frames(3);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(t.IsActive());  // kept for a replay
  EXPECT_TRUE(t.IsComplete());
  // Writes the start value at once, without waiting for a tick.
  t.Restart();
  EXPECT_EQ(v, 0.0f);
  engine.Tick();
  EXPECT_FLOAT_EQ(v, 0.25f);
  t.Goto(0.75f);
  EXPECT_FLOAT_EQ(v, 0.75f);
  // Completes before it kills, so OnComplete runs a second time, and OnKill for the first.
  t.Kill(true);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(kills, 1);
  // A dead handle is inert.
  t.Play();
  // Setters on a dead handle do nothing but can still be chained.
  t.SetDelay(1).SetLoops(2);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(t.Duration(), 0.0f);
}

TEST_F(TweenTest, TransformTweensReachTheirTargets) {
  Transform& t = go->transform();
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  // The local position stays at the origin under the new parent, so the object now stands at x =
  // 10 in the world.
  t.SetParent(&parent->transform(), false);
  const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  Tweens::Move(t, {12, 3, 0}, 1.0f);
  Tweens::LocalRotate(t, turn, 0.5f).SetEase(Ease::InOutSine);
  Tweens::Scale(t, 3.0f, 0.75f).SetEase(Ease::OutBack);
  engine.Tick();
  // 0.25 s is the middle of the 0.5 s turn, where an ease in and out has done exactly half of the
  // 90 degrees.
  EXPECT_NEAR(glm::angle(t.localRotation()), glm::radians(45.0f), 1e-4f);
  Frames(3);
  EXPECT_NEAR(t.position().x, 12.0f, 1e-5f);
  // Move() aims at a world position. The parent stands at 10, so 12 in the world is 2 locally.
  EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-5f);
  EXPECT_EQ(t.localRotation(), turn);
  EXPECT_EQ(t.localScale(), glm::vec3(3.0f));

  GameObject* other = GameObject::Create("axis");
  other->transform().SetLocalPosition({1, 2, 3});
  // Each of these writes a single axis, so they can run side by side on one object. x keeps its 1.
  Tweens::LocalMoveY(other->transform(), 5.0f, 0.5f);
  Tweens::MoveZ(other->transform(), -1.0f, 0.5f);
  Frames(2);
  EXPECT_EQ(other->transform().localPosition(), glm::vec3(1, 5, -1));
}

TEST_F(TweenTest, PunchesAndShakesSettleExactlyOnTheStart) {
  Transform& t = go->transform();
  const glm::vec3 pos(3.0f, -1.5f, 0.25f);
  const glm::vec3 scale(1.25f, 0.8f, 1.0f);
  // The start values are uneven on purpose. Adding an offset and taking it off again could leave a
  // rounding error, and the test asks for exact equality at the end.
  const glm::quat rot = glm::angleAxis(0.3f, glm::normalize(glm::vec3(1, 2, 3)));
  t.SetLocalPosition(pos);
  t.SetLocalScale(scale);
  t.SetLocalRotation(rot);
  Tweens::PunchScale(t, glm::vec3(0.5f), 2.0f, 10, 1.0f);
  Tweens::PunchRotation(t, {0, 0, 30}, 2.0f, 6, 0.5f);
  // The shake and the punch both write the position, so each gets an object of its own.
  GameObject* shaker = GameObject::Create("shaker");
  shaker->transform().SetLocalPosition(pos);
  Tweens::ShakePosition(shaker->transform(), 2.0f, glm::vec3(1.0f), 12);
  GameObject* puncher = GameObject::Create("puncher");
  puncher->transform().SetLocalPosition(pos);
  Tweens::PunchPosition(puncher->transform(), {0, 2, 0}, 2.0f, 4, 0.0f);

  float maxScale = 0, minPunchY = 1e9f, maxShake = 0;
  // Seven of the eight ticks in 2 s: the extremes are measured under way, and the last tick is
  // left for the check that everything is back at its start.
  for (int i = 0; i < 7; ++i) {
    engine.Tick();
    maxScale = std::max(maxScale, std::abs(t.localScale().x - scale.x));
    minPunchY = std::min(minPunchY, puncher->transform().localPosition().y);
    maxShake = std::max(maxShake, glm::length(shaker->transform().localPosition() - pos));
  }
  EXPECT_GT(maxScale, 0.1f);
  EXPECT_GT(maxShake, 0.05f);
  EXPECT_GE(minPunchY, pos.y);  // no elasticity: never swings past the start
  engine.Tick();
  EXPECT_EQ(t.localScale(), scale);
  EXPECT_EQ(t.localRotation(), rot);
  EXPECT_EQ(puncher->transform().localPosition(), pos);
  EXPECT_EQ(shaker->transform().localPosition(), pos);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, GenericToDrivesAnyValueType) {
  struct Widget {
    glm::vec4 color{1, 1, 1, 1};
    glm::vec2 anchored{0, 0};
    std::string label = "large captures go to the heap";
  } w;
  // A getter, a setter, the target, the duration and the owner. The value's type follows from
  // these, here a colour of four floats.
  Tweens::To([&w] { return w.color; }, [&w](const glm::vec4& c) { w.color = c; },
             glm::vec4(1, 0, 0, 0), 0.5f, go)
      .SetEase(Ease::Linear);
  // Capturing a string by value makes both functions too big for a small inline buffer and gives
  // them a copy that must be destroyed with the tween.
  std::string tag = w.label;
  Tweens::To([&w, tag] { return w.anchored; }, [&w, tag](const glm::vec2& p) { w.anchored = p; },
             glm::vec2(100, -50), 0.5f, go)
      .From(glm::vec2(-100, 50))
      .SetEase(Ease::Linear);
  LogCapture logs;
  // The target is a single float, so a start value of three floats cannot be used. The mistake is
  // logged.
  Tweens::To(w.color.r, 0.0f, 1.0f, go).From(glm::vec3(1.0f));  // wrong type: refused
  EXPECT_TRUE(logs.Contains("wrong type"));
  engine.Tick();
  // Halfway after one tick of 0.25 s. Red is not checked because the tween just above was given
  // the same component.
  EXPECT_FLOAT_EQ(w.color.g, 0.5f);
  EXPECT_FLOAT_EQ(w.color.a, 0.5f);
  // Halfway from (-100, 50) to (100, -50) is the origin.
  EXPECT_EQ(w.anchored, glm::vec2(0, 0));
  // The tweens refer to the local `w`, so they are ended before it goes out of scope.
  Tweens::KillAll();
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST(TweensWithoutEngine, CreatorsReturnInactiveHandles) {
  float v = 0;
  LogCapture logs;
  // With no engine the call logs and returns a dead handle. Chaining a setter onto it does no
  // harm.
  Tween t = Tweens::To(v, 1.0f, 1.0f, nullptr).SetEase(Ease::Linear);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(logs.Contains("no engine"));
  EXPECT_EQ(Tweens::KillAll(), 0);
}

TEST(TweensLazy, InstallsAManagerOnFirstUse) {
  Engine engine{EngineConfig{0.25}};
  EXPECT_EQ(engine.GetModule<TweenManager>(), nullptr);
  float v = 0;
  // Nobody added the manager, so the first tween has to install it. It also runs without an owner.
  Tweens::To(v, 1.0f, 1.0f, nullptr).SetEase(Ease::Linear);
  EXPECT_NE(engine.GetModule<TweenManager>(), nullptr);
  engine.Tick();
  EXPECT_FLOAT_EQ(v, 0.25f);
}

TEST(TweenHandle, OutlivingItsEngineIsHarmless) {
  Tween t;
  float v = 0;
  {
    Engine engine{EngineConfig{0.5}};
    // The handle is copied out of the block, and the engine behind it is gone when the block ends.
    t = Tweens::To(v, 1.0f, 1.0f, nullptr);
  }
  Engine next{EngineConfig{0.5}};
  float w = 0;
  Tween u = Tweens::To(w, 1.0f, 1.0f, nullptr);
  EXPECT_FALSE(t.IsActive());
  // The old handle must not be taken for `u`, the first tween of the new engine. Killing it has to
  // leave `u` alone.
  t.Kill();
  EXPECT_TRUE(u.IsActive());
}

TEST(TweenShakeTest, AFreshEngineRepeatsTheShakesOfTheLastOne) {
  // The path of two shakes in a row, in an engine of their own.
  auto shakes = [] {
    // Built and destroyed inside the function, so each call starts from a new engine and nothing
    // carries over.
    Engine engine{EngineConfig{0.25}};
    engine.AddModule<TweenManager>();
    std::vector<glm::vec3> path;
    for (int shake = 0; shake < 2; ++shake) {
      GameObject* go = GameObject::Create("shaker");
      Tweens::ShakePosition(go->transform(), 1.0f, glm::vec3(1.0f), 10);
      // Three ticks stop short of the 1 s end, where the shake is back at its start and would tell
      // nothing.
      for (int i = 0; i < 3; ++i) {
        engine.Tick();
        path.push_back(go->transform().localPosition());
      }
    }
    return path;
  };
  const std::vector<glm::vec3> first = shakes();
  // Three positions are stored per shake, so index 3 is the first position of the second one.
  EXPECT_NE(first[0], first[3]) << "two shakes in one engine should differ";
  // Compared exactly: the same steps in a new engine must give the same random path.
  EXPECT_EQ(shakes(), first);
}

namespace {
// Hundredths of a second, to follow the arcs of jumps and the turns of paths.
class TweenMotionTest : public ::testing::Test {
 protected:
  Engine engine{EngineConfig{0.01}};
  TweenManager& tweens = engine.AddModule<TweenManager>();
  GameObject* go = GameObject::Create("ball");
  // Refers to `go`, so it has to be declared after it.
  Transform& t = go->transform();
};
}  // namespace

TEST_F(TweenMotionTest, JumpsRiseHalfwayThroughEachHopAndLandExactly) {
  struct Case {
    int jumps;
    float height;
    Ease ease;
    glm::vec3 to;
    glm::vec3 halfway;  // after half the time
  };
  // In the third row, half the time is one and a half of three hops, the top of the second one.
  // OutQuad has covered 0.75 of the line by then, so x is 4.5 and y is 3 * 0.75 + 1.5 = 3.75.
  const Case cases[] = {
      {1, 2.0f, Ease::Linear, {4, 0, 0}, {2, 2, 0}},          // the top of the only hop
      {2, 1.0f, Ease::Linear, {4, 0, 0}, {2, 0, 0}},          // between two hops
      {3, 1.5f, Ease::OutQuad, {6, 3, 0}, {4.5f, 3.75f, 0}},  // eased along the line, arcs by time
      {0, 1.0f, Ease::Linear, {2, 0, 0}, {1, 1, 0}},          // no jumps reads as one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jumps);
    t.SetPosition({0, 0, 0});
    Tween tw = Tweens::Jump(t, c.to, c.height, c.jumps, 1.0f).SetEase(c.ease);
    // Goto() places the object at once, so the middle can be checked without a tick. Going back to
    // 0 then lets the same tween play from the start.
    tw.Goto(0.5f);
    EXPECT_NEAR(t.position().x, c.halfway.x, 1e-5f);
    EXPECT_NEAR(t.position().y, c.halfway.y, 1e-5f);
    tw.Goto(0.0f);
    EXPECT_EQ(t.position(), glm::vec3(0, 0, 0));

    int tops = 0;
    float before = t.position().y, last = before;
    bool rising = false;
    // The jump needs about 100 frames. The limit keeps a tween that never ends from hanging the
    // test.
    for (int i = 0; i < 120 && tw.IsActive(); ++i) {
      engine.Tick();
      const float y = t.position().y;
      // A top is a rise followed by a fall. `rising` still describes the frame before, so it must
      // be updated after this check.
      if (y < last && rising) ++tops;
      rising = y > last;
      last = y;
    }
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(t.position(), c.to) << "lands exactly";
    // Zero jumps count as one hop, as in the last row of the table.
    EXPECT_EQ(tops, std::max(c.jumps, 1));
    (void)before;
  }
}

TEST_F(TweenMotionTest, PathGoesThroughItsPointsAtAnEvenSpeedLookingAhead) {
  const std::vector<glm::vec3> points = {{4, 0, 0}, {4, 0, 4}, {8, 0, 4}, {8, 0, 8}};
  // The object starts at the origin, which makes the first stretch run along x. The second option
  // turns it to face a little way ahead on the path.
  Tween tw = Tweens::Path(t, points, 2.0f, PathOptions{10, 0.01f}).SetEase(Ease::Linear);
  std::vector<float> nearest(points.size(), 1e9f);
  float shortest = 1e9f, longest = 0.0f;
  glm::vec3 last = t.position();
  // One tick first: the direction is checked after the tween has moved the object.
  engine.Tick();
  EXPECT_GT(glm::dot(t.forward(), glm::vec3(1, 0, 0)), 0.99f) << "along the first stretch";
  // 2 s are about 200 frames; the limit only guards against an endless loop.
  for (int i = 0; i < 300 && tw.IsActive(); ++i) {
    const glm::vec3 p = t.position();
    for (size_t k = 0; k < points.size(); ++k)
      nearest[k] = std::min(nearest[k], glm::length(p - points[k]));
    // The first step is left out, and the loop stops before the last one would be measured. A
    // shorter final step therefore cannot spoil the comparison of speeds.
    if (tw.IsActive() && i > 0) {
      shortest = std::min(shortest, glm::length(p - last));
      longest = std::max(longest, glm::length(p - last));
    }
    last = p;
    engine.Tick();
  }
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(t.position(), points.back());
  EXPECT_GT(glm::dot(t.forward(), glm::vec3(0, 0, 1)), 0.999f) << "facing along the last stretch";
  // The straight stretches add up to 16 units over 200 frames, about 0.08 a frame or a little more
  // on the curve. No frame need land on a point, but the nearest one is about half a step away at
  // most.
  for (size_t k = 0; k < points.size(); ++k) EXPECT_LT(nearest[k], 0.1f) << "point " << k;
  EXPECT_LT(longest, shortest * 1.1f) << "an even speed along the curve";

  // Without looking ahead the rotation is left alone; without points it stays put.
  t.SetRotation(glm::quat(1, 0, 0, 0));
  t.SetPosition({1, 2, 3});
  // Facing the way it moves could turn the object, so the unchanged rotation at the end shows that
  // looking ahead is off by default.
  Tweens::Path(t, {{1, 2, 9}}, 0.1f);
  LogCapture logs;
  // An empty path is logged as an error. The final position shows that it did not disturb the path
  // already running on the same object.
  Tween none = Tweens::Path(t, {}, 0.1f);
  EXPECT_TRUE(logs.Contains("no points", LogLevel::Error));
  none.Kill();
  // 20 frames are 0.2 s, twice the length of the path.
  for (int i = 0; i < 20; ++i) engine.Tick();
  EXPECT_EQ(t.position(), glm::vec3(1, 2, 9));
  EXPECT_EQ(t.rotation(), glm::quat(1, 0, 0, 0));
}
