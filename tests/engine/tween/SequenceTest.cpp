/*
 * Builds timelines of tweens, intervals and callbacks and steps them in frames of 0.05 s. The
 * fixture counts finished frames and stamps each noted callback with the frame it ran in, so both
 * timing and order show up in one trace. Once a tween has been added to a sequence, the sequence
 * moves it, completes it and kills it, and the tests check this from both sides, through the
 * child's handle and the parent's. Contents must be added before the sequence starts; a later
 * Append() is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class SequenceTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Tick();
      // Counted after the tick, so a callback inside the tick still sees the number of frames
      // before it. Note() adds 1 for that reason.
      ++frame;
    }
  }
  std::function<void()> Note(const std::string& what) {
    // The text is copied into the callback, but the trace and the frame count are reached through
    // the fixture, which must outlive the tween.
    return [this, what] { trace.push_back(std::to_string(frame + 1) + " " + what); };
  }
  Engine engine{EngineConfig{0.05}};
  // Added right after the engine, before any test creates a tween.
  TweenManager& tweens = engine.AddModule<TweenManager>();
  GameObject* go = GameObject::Create("box");
  int frame = 0;  // frames completed; callbacks run during frame + 1
  std::vector<std::string> trace;
};

}  // namespace

// 0 .. 1      move x 0 -> 10 (linear)
// 0 .. 0.5    scale 1 -> 2 (joined, linear)
// 1 .. 1.25   interval; callback at 0.5
// 1.25 .. 1.85 float 0 -> 1: 0.1 delay, then 0.5 s OutBack
TEST_F(SequenceTest, TimelineFrameByFrame) {
  Transform& t = go->transform();
  float value = 0.0f;
  int completes = 0;
  Sequence s = Tweens::NewSequence(go);
  // Join() starts its tween together with the one appended before it, so the scale also begins at
  // 0. InsertCallback() takes an absolute time and does not move the point where the next Append()
  // goes.
  s.Append(Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(Note("move done")))
      .Join(Tweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("scale done")))
      .AppendInterval(0.25f)
      .InsertCallback(0.5f, Note("callback"))
      .Append(Tweens::To(value, 1.0f, 0.5f, go)
                  .SetDelay(0.1f)
                  .SetEase(Ease::OutBack)
                  .OnStart(Note("float start"))
                  .OnComplete(Note("float done")));
  // Note() only builds a callback, so it is called at once here to write the entry.
  s.OnComplete([&] {
    ++completes;
    Note("sequence done")();
  });
  // 1 + 0.25 + 0.1 + 0.5. The last tween's delay counts towards the length; the joined tween and
  // the inserted callback lie within the first second and add nothing.
  EXPECT_NEAR(s.Duration(), 1.85f, 1e-6f);
  // The sequence and its three tweens. The interval and the callback are not counted.
  EXPECT_EQ(tweens.ActiveCount(), 4u);
  EXPECT_EQ(t.localScale(), glm::vec3(1.0f));  // nothing moves before the first tween stage

  Frames(1);
  EXPECT_NEAR(t.position().x, 0.5f, 1e-5f);
  // The scale takes 0.5 s, so one frame is a tenth of its way: 1 + 0.1.
  EXPECT_NEAR(t.localScale().x, 1.1f, 1e-5f);
  Frames(9);  // 0.5 s
  EXPECT_NEAR(t.position().x, 5.0f, 1e-5f);
  EXPECT_EQ(t.localScale(), glm::vec3(2.0f));
  Frames(10);  // 1.0 s
  EXPECT_EQ(t.position().x, 10.0f);
  // 26 frames are 1.3 s, and the float starts at 1.25 + 0.1 = 1.35 s.
  Frames(6);  // 1.3 s: the float tween waits out its delay
  EXPECT_EQ(value, 0.0f);
  Frames(6);  // 1.6 s: halfway through its 0.5 s, past 1 on the way back
  // 32 frames are 1.6 s, which is 0.25 s into the 0.5 s tween.
  EXPECT_NEAR(value, Evaluate(Ease::OutBack, 0.5f), 1e-5f);
  EXPECT_GT(value, 1.0f);
  EXPECT_TRUE(s.IsPlaying());
  Frames(5);  // 1.85 s
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(t.position().x, 10.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s.IsActive());
  // Further frames show that a finished sequence does not complete a second time.
  Frames(10);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  // Frame 10 ends at 0.5 s, frame 27 at 1.35 s and frame 37 at 1.85 s. Where entries share a
  // frame, the order counts too: the last child completes before the sequence does.
  EXPECT_EQ(trace,
            (std::vector<std::string>{"10 scale done", "10 callback", "20 move done",
                                      "27 float start", "37 float done", "37 sequence done"}));
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
  struct Case {
    LoopType type;
    std::vector<float> values;  // x at 0.25, 0.5, 0.75, 1.25, 1.5, 1.75 and 2 s
  };
  const Case cases[] = {
      {LoopType::Restart, {2.5f, 5, 7.5f, 2.5f, 5, 7.5f, 10}},
      {LoopType::Yoyo, {2.5f, 5, 7.5f, 7.5f, 5, 2.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Both cases animate the same object, and the restart case leaves it at x = 10, so it is put
    // back before the next sequence.
    go->transform().SetLocalPosition({0, 0, 0});
    int calls = 0, steps = 0;
    Sequence s = Tweens::NewSequence(go)
                     .Append(Tweens::MoveX(go->transform(), 10.0f, 1.0f).SetEase(Ease::Linear))
                     .InsertCallback(0.6f, [&] { ++calls; })
                     .SetLoops(2, c.type)
                     .OnStepComplete([&] { ++steps; });
    // Both loops count: 2 * 1 s.
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    for (size_t i = 0; i < c.values.size(); ++i) {
      // The fourth sample is ten frames on, from 0.75 s to 1.25 s, which skips the turn at 1 s.
      Frames(i == 3 ? 10 : 5);
      EXPECT_NEAR(go->transform().position().x, c.values[i], 1e-4f) << "sample " << i;
    }
    // The callback fires once in each pass, also when the pass runs backwards: in the yoyo case
    // the second call is due at 2 - 0.6 = 1.4 s.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(s.IsActive());
  }
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsChildren) {
  float a = 0, b = 0;
  int kills = 0;
  Tween ta = Tweens::To(a, 1.0f, 1.0f, go).OnKill([&] { ++kills; });
  Tween tb = Tweens::To(b, 1.0f, 1.0f, go).OnKill([&] { ++kills; });
  // Prepending moves everything already added: `ta` now runs from 0.5 to 1.5 s and `tb` from 1.5
  // to 2.5 s.
  Sequence s = Tweens::NewSequence().Append(ta).Append(tb).PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  // Tweens in a sequence are driven by it, never on their own.
  ta.Pause();
  EXPECT_FALSE(ta.IsPlaying());
  // 0.25 s is still inside the prepended interval.
  Frames(5);
  EXPECT_EQ(a, 0.0f);
  Frames(5);
  EXPECT_GT(a, 0.0f);
  {
    LogCapture logs;
    s.Append(Tweens::To(b, 2.0f, 1.0f, go));  // too late: it has started
    EXPECT_TRUE(logs.Contains("has started"));
  }
  s.Kill();
  // The kill reaches `tb` as well, although its turn had not come.
  EXPECT_EQ(kills, 2);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(tb.IsActive());
  Frames(2);
  EXPECT_EQ(tweens.ActiveCount(), 1u);  // the refused tween plays on its own
}

TEST_F(SequenceTest, ChildOwnerDeathLeavesTheRestPlaying) {
  GameObject* doomed = GameObject::Create("doomed");
  float v = 0;
  // The sequence has no owner of its own, so the death of `doomed` can end only the tween that
  // belongs to it.
  Sequence s = Tweens::NewSequence()
                   .Append(Tweens::Move(doomed->transform(), {1, 1, 1}, 0.5f))
                   .Join(Tweens::To(v, 1.0f, 1.0f, go).SetEase(Ease::Linear));
  Frames(2);
  DestroyImmediate(doomed);
  // Together with the two frames before, this makes 20 frames or 1 s, the full length of the
  // surviving tween.
  Frames(18);
  EXPECT_EQ(v, 1.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequenceAndCompleteJumpToTheEnd) {
  float a = 0, b = 0;
  std::vector<int> order;
  // The callback sits at the very end of the inner sequence, at the same moment as the outer one's
  // last callback.
  Sequence inner = Tweens::NewSequence().Append(Tweens::To(b, 1.0f, 0.5f, go)).AppendCallback([&] {
    order.push_back(2);
  });
  // The callback at 0.25 s is inserted after the tween is appended but must fire by its time,
  // before the tween ends.
  Sequence outer = Tweens::NewSequence()
                       .AppendCallback([&] { order.push_back(0); })
                       .Append(Tweens::To(a, 1.0f, 0.5f, go))
                       .InsertCallback(0.25f, [&] { order.push_back(1); })
                       .Append(inner)
                       .AppendCallback([&] { order.push_back(3); });
  EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{0}));
  // Jumping to the end still runs the callbacks not yet reached, in timeline order, and does not
  // repeat the one at 0. The inner sequence finishes before the callback that follows it, hence 2
  // before 3.
  outer.Complete();
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

// The timeline is kept in double precision and the tween's duration in float;
// a callback appended at the very end must still fire whichever way the
// float rounds.
TEST_F(SequenceTest, ACallbackAppendedAtTheEndFiresForAnyLengths) {
  // Each pair also appears the other way round, since the order of adding can change how the sum
  // rounds.
  const float lengths[][2] = {{0.1f, 0.2f}, {0.35f, 0.7f}, {1.3f, 0.15f}, {0.45f, 0.05f},
                              {0.2f, 0.1f}, {0.7f, 0.35f}, {0.15f, 1.3f}, {0.05f, 0.45f}};
  for (const auto& l : lengths) {
    float v = 0.0f;
    int fired = 0;
    Tweens::NewSequence(go)
        .Append(Tweens::To(v, 1.0f, l[0], go))
        .AppendInterval(l[1])
        .AppendCallback([&] { ++fired; });
    // 40 frames are 2 s, longer than the longest pair at 1.45 s. The tween writes to `v` and the
    // callback to `fired`, so both must be done before these locals go out of scope.
    Frames(40);
    EXPECT_EQ(fired, 1) << l[0] << " + " << l[1];
  }
}
