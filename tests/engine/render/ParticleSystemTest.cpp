/*
 * Checks how a particle system spawns, ages and ends its particles, and what it hands over for
 * drawing. Time reaches it in two ways: the engine's frames of 0.1 s, which follow the time scale,
 * and Simulate, which moves a single system by a given time. Emit adds particles directly, without
 * the system having to play. Positions and colours are read through CollectBillboards, the others
 * mostly through particleCount.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderData.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // A system that does nothing by itself: no emission, no auto play.
  ParticleSystem* MakeSystem(const char* name = "fx") {
    GameObject* g = GameObject::Create(name);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0.0f;
    ps->startLifetime = 1.0f;
    ps->looping = false;
    ps->duration = 1.0f;
    ps->randomSeed = 7;
    return ps;
  }
  Engine engine{EngineConfig{0.1}};
};

TEST_F(ParticleSystemTest, EmittedParticlesDieAfterTheirLifetimeAndTheStopActionRuns) {
  // What should be left once the last particle has died: whether the object is still active, and
  // whether it exists at all.
  struct Case {
    ParticleStopAction action;
    bool activeAfter;
    bool aliveAfter;
  };
  for (const Case& c :
       {Case{ParticleStopAction::None, true, true}, Case{ParticleStopAction::Disable, false, true},
        Case{ParticleStopAction::Destroy, true, false}}) {
    ParticleSystem* ps = MakeSystem();
    GameObject& go = ps->gameObject();
    // The Destroy case removes the object during the frames below, after which ps and go must not
    // be used. The Ref turns false then, so it is tested before either of them is touched.
    Ref<GameObject> ref(&go);
    ps->stopAction = c.action;
    int stopped = 0;
    ps->onStopped = [&] { ++stopped; };
    engine.Tick();
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 10);
    engine.RunFrames(5);  // 0.5 s: still alive
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_EQ(stopped, 0);
    // Together with the 5 frames before, this makes 1.1 s, just past the lifetime of 1 s.
    engine.RunFrames(6);  // past the 1 s lifetime
    EXPECT_EQ(stopped, 1) << static_cast<int>(c.action);
    EXPECT_EQ(static_cast<bool>(ref), c.aliveAfter);
    if (ref) {
      EXPECT_EQ(ps->particleCount(), 0);
      EXPECT_EQ(go.activeSelf(), c.activeAfter);
      engine.RunFrames(3);
      EXPECT_EQ(stopped, 1) << "finishing is reported once";
      // Destroy takes effect in the Tick that follows, which clears the scene for the next case
      // while the counter captured by onStopped still exists.
      Destroy(&go);
      engine.Tick();
    }
  }
}

TEST_F(ParticleSystemTest, BurstsFireTheirCountsOncePerLoop) {
  ParticleSystem* ps = MakeSystem();
  // Long enough that nothing dies during the test, so the count is the sum of all that was fired.
  ps->startLifetime = 10.0f;
  // A burst is its time, count, cycles and interval. The second one fires 3 at 0.35 s and 3 more
  // at 0.45 s, so the total goes 5, 8, 11.
  ps->bursts = {{0.0f, 5, 1, 0.0f}, {0.35f, 3, 2, 0.1f}};
  ps->duration = 1.0f;
  ps->Play();
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Simulate(0.3f);  // t = 0.4: first cycle of the second burst
  EXPECT_EQ(ps->particleCount(), 8);
  ps->Simulate(0.1f);  // t = 0.5: second cycle
  EXPECT_EQ(ps->particleCount(), 11);
  ps->Simulate(0.4f);  // t = 0.9: nothing more this loop
  EXPECT_EQ(ps->particleCount(), 11);
  ps->looping = true;
  // From 0.9 s this passes the end at 1 s. The burst at time 0 fires again and adds 5 to the 11,
  // while the one at 0.35 s is not due yet.
  ps->Simulate(0.2f);  // wraps to t = 0.1: the loop starts over with its first burst
  EXPECT_EQ(ps->particleCount(), 16);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, RateMaxParticlesAndDuration) {
  ParticleSystem* ps = MakeSystem();
  ps->rateOverTime = 20.0f;
  ps->startLifetime = 100.0f;
  ps->maxParticles = 30;
  ps->duration = 3.0f;
  ps->Play();
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 10);
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 20);
  // At 20 a second, 2 s would give 40 particles; the lifetime of 100 s rules out deaths as the
  // reason for 30.
  ps->Simulate(1.0f);
  EXPECT_EQ(ps->particleCount(), 30) << "capped by maxParticles";
  EXPECT_TRUE(ps->isPlaying());
  // The system's time is now 3.5 s, beyond its duration of 3 s. The particles outlive the playing,
  // so they have to be cleared by hand.
  ps->Simulate(1.5f);
  EXPECT_FALSE(ps->isPlaying()) << "a non-looping system stops after its duration";
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopLetsParticlesPlayOutAndStopClearRemovesThem) {
  ParticleSystem* ps = MakeSystem();
  ps->rateOverTime = 10.0f;
  ps->looping = true;
  ps->Play();
  ps->Simulate(0.5f);
  ASSERT_EQ(ps->particleCount(), 5);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 5) << "no new particles once stopped";
  // The clock is at 1.6 s. The last particle was born by 0.5 s and lives 1 s, so none is left.
  ps->Simulate(0.6f);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  ps->Simulate(0.5f);
  // With true the particles vanish at once, with no further time simulated.
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityAndSimulationSpace) {
  for (auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
    ParticleSystem* ps = MakeSystem();
    ps->simulationSpace = space;
    // With no speed of its own the particle moves only through gravity, so its x shows nothing but
    // the effect of the emitter's move.
    ps->startSpeed = 0.0f;
    ps->gravityModifier = 1.0f;
    ps->startLifetime = 10.0f;
    ps->transform().SetPosition({5, 0, 0});
    ps->Emit(1);
    ps->Simulate(0.5f);
    // Moving the emitter drags local-space particles along, not world-space ones.
    ps->transform().SetPosition({0, 0, 0});
    std::vector<BillboardParticle> out;
    ps->CollectBillboards(out);
    ASSERT_EQ(out.size(), 1u);
    // The particle was emitted with the emitter at x = 5. World space keeps that 5; local space
    // follows the emitter back to 0.
    float expectedX = space == ParticleSimulationSpace::World ? 5.0f : 0.0f;
    EXPECT_NEAR(out[0].position.x, expectedX, 1e-4f);
    EXPECT_LT(out[0].position.y, -1.0f) << "fell under gravity";
  }
}

TEST_F(ParticleSystemTest, ColourOverLifetimeAndUpdateUsesScaledTime) {
  ParticleSystem* ps = MakeSystem();
  ps->startLifetime = 1.0f;
  ps->startColorA = ps->startColorB = {1, 0.5f, 0, 1};
  ps->colorOverLifetime = true;
  ps->colorOverLifetimeStart = {1, 1, 1, 1};
  ps->colorOverLifetimeEnd = {1, 1, 1, 0};
  ps->Emit(1);
  engine.clocks().timeScale = 0.5f;
  engine.RunFrames(10);  // 1 s real, 0.5 s scaled
  std::vector<BillboardParticle> out;
  ps->CollectBillboards(out);
  ASSERT_EQ(out.size(), 1u);
  // Half of the 1 s lifetime has passed in scaled time, so alpha is halfway from 1 to 0. Unscaled,
  // the particle would have reached its end.
  EXPECT_NEAR(out[0].color.a, 0.5f, 0.02f);
  // The lifetime colour multiplies the start colour: green stays at 0.5 * 1, where a replacement
  // would give 1.
  EXPECT_NEAR(out[0].color.g, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeAndCopiesStartEmpty) {
  GameObject* g = GameObject::Create("auto");
  auto* ps = g->AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());
  // No frame runs between this and the copy, so the three particles are the only ones the copy
  // could have taken over. It gets the settings and plays, but starts with none.
  ps->Emit(3);
  GameObject* clone = Instantiate(*g);
  auto* copy = clone->GetComponent<ParticleSystem>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->particleCount(), 0);
  EXPECT_EQ(copy->rateOverTime, ps->rateOverTime);
  EXPECT_TRUE(copy->isPlaying());
}

}  // namespace

TEST_F(ParticleSystemTest, EmitAtCentresTheShapeOnAWorldPointInEitherSpace) {
  for (auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
    ParticleSystem* ps = MakeSystem();
    ps->simulationSpace = space;
    // At rest the particles stay where they were placed, inside the sphere of radius 0.5.
    ps->startSpeed = 0.0f;
    ps->shape = ParticleShape::Sphere;
    ps->shapeRadius = 0.5f;
    // Emitter and target point are far apart, so adding the emitter's position by mistake in
    // either space would put the particles well outside the allowed distance.
    ps->transform().SetPosition({5, 0, 0});
    ps->EmitAt({1, 2, 3}, 20);
    ps->EmitAt({1, 2, 3}, 0);
    ps->EmitAt({NAN, 0, 0}, 5);  // ignored
    std::vector<BillboardParticle> out;
    ps->CollectBillboards(out);
    // Only the first call adds particles: a count of 0 gives none, and neither does a point that
    // is not finite.
    ASSERT_EQ(out.size(), 20u);
    for (const BillboardParticle& p : out)
      EXPECT_LE(glm::distance(p.position, glm::vec3(1, 2, 3)), 0.5f + 1e-4f);
  }
}
