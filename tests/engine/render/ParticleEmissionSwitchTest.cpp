/*
 * Checks that switching emission off halts both the steady rate and the bursts while the system
 * keeps playing and its particles age, and that a copy keeps the switch. The engine's step is 0.1
 * s, so at a rate of 10 each frame with emission on adds one particle.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

TEST(ParticleEmissionSwitch, OffStopsSpawningWhileTheLivingParticlesPlayOutAndOnResumes) {
  Engine engine{EngineConfig{0.1}};
  auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->looping = true;
  ps->duration = 1.0f;
  ps->rateOverTime = 10.0f;
  ps->startLifetime = 0.35f;
  // One burst of 5 at 0.5 s, placed so that it falls due while emission is off.
  ps->bursts = {ParticleBurst{0.5f, 5, 1}};
  ps->Play();
  engine.RunFrames(3);  // 0.3 s: 3 particles
  EXPECT_EQ(ps->particleCount(), 3);

  ps->SetEmissionEnabled(false);
  EXPECT_FALSE(ps->IsEmissionEnabled());
  EXPECT_TRUE(ps->isPlaying()) << "the system goes on playing";
  engine.RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 3) << "none spawned, none died yet";
  // This reaches 0.8 s. The last particle was born by 0.3 s and lives 0.35 s, so all are gone by
  // 0.65 s.
  engine.RunFrames(4);  // past the burst at 0.5 s and every lifetime
  EXPECT_EQ(ps->particleCount(), 0) << "the living ones played out; the burst did not fire";
  EXPECT_TRUE(ps->isPlaying());

  ps->SetEmissionEnabled(true);
  engine.RunFrames(1);
  // The 5 frames spent switched off are not made up for; that would give 6 particles here.
  EXPECT_EQ(ps->particleCount(), 1) << "spawning resumes at its rate, with nothing owed";
}

TEST(ParticleEmissionSwitch, ACopyKeepsTheSwitch) {
  Engine engine{EngineConfig{0.1}};
  auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
  ps->SetEmissionEnabled(false);
  ParticleSystem* copy = Instantiate(*ps);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->IsEmissionEnabled());
}

}  // namespace
