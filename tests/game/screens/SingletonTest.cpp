/*
 * Checks two ways of finding a shared object: a component type's own Instance() lookup, and
 * GameServices, which holds one object per registered type. Tests create objects by hand or
 * through a registered scene, look them up, and compare the result with the captured log. Scene
 * loads, unloads and destroys are each followed by a frame before the next lookup, because the
 * tests rely on them having taken effect by then.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/IGameSettingsProvider.h"
#include "game/screens/MainGameLoop.h"
#include "tests/game/core/FrameTestFixture.h"

using namespace game;

namespace {

// The fixed start of the warning; the type's name follows it in the log.
constexpr const char* kMoreThanOne = "There is more than one manager of this type in this scene : ";

class SingletonTest : public gametest::FrameTest {};

TEST_F(SingletonTest, TwoInstancesWarnOnceAndTheFirstFoundIsKept) {
  auto* first = engine::GameObject::Create("HubA")->AddComponent<EventHub>();
  engine::GameObject::Create("HubB")->AddComponent<EventHub>();

  EXPECT_EQ(EventHub::Instance(), first);
  EXPECT_EQ(logs.Count(std::string(kMoreThanOne) + "EventHub"), 1u);
  EXPECT_EQ(EventHub::Instance(), first);
  // Counting without the type name matches this warning for any type, so 1 also shows that the
  // second lookup logged nothing new.
  EXPECT_EQ(logs.Count(kMoreThanOne), 1u);
}

TEST_F(SingletonTest, AnInactiveOnlyInstanceIsNotFoundAndNothingIsCreated) {
  engine::GameObject* go = engine::GameObject::Create("Hub");
  go->AddComponent<EventHub>();
  go->SetActive(false);
  EXPECT_EQ(EventHub::Instance(), nullptr);
  // Passing true includes inactive objects. A count of 1 shows that the hub still exists and that
  // the failed lookup made no second one.
  EXPECT_EQ(engine::FindObjectsOfType<EventHub>(true).size(), 1u);

  // The null answer is not remembered: once the object is active, the next lookup finds it.
  go->SetActive(true);
  EXPECT_NE(EventHub::Instance(), nullptr);
}

TEST_F(SingletonTest, AfterASceneReloadTheNewInstanceIsFound) {
  engine.scenes().Register("Main", 2, [](engine::Scene& s) {
    s.CreateObject("MainGameLoop")->AddComponent<MainGameLoop>();
  });
  engine.scenes().LoadSceneAsync("Main", engine::LoadSceneMode::Additive);
  Frames(1);
  MainGameLoop* before = MainGameLoop::Instance();
  ASSERT_NE(before, nullptr);
  // The id is copied now because the object is gone after the unload. Ids are compared rather than
  // addresses, since a new object may reuse the old memory.
  const uint64_t beforeId = before->InstanceId();

  engine.scenes().UnloadSceneAsync("Main");
  Frames(1);
  EXPECT_EQ(MainGameLoop::Instance(), nullptr);  // between unload and load
  engine.scenes().LoadSceneAsync("Main", engine::LoadSceneMode::Additive);
  Frames(1);
  MainGameLoop* after = MainGameLoop::Instance();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after->InstanceId(), beforeId);
}

class ServiceLocatorTest : public gametest::FrameTest {
 protected:
  // Initialised after the base fixture and before the test body, so it exists when a test creates
  // a GameManager that registers itself.
  GameServices* services = engine::GameObject::Create("CoreServices")->AddComponent<GameServices>();
};

TEST_F(ServiceLocatorTest, AServiceIsFoundOnlyUnderTheTypeItWasRegisteredAs) {
  auto* manager = engine::GameObject::Create("GM")->AddComponent<GameManager>();
  // GameManager registered itself when it was created.
  IGameSettingsProvider* provider = nullptr;
  EXPECT_TRUE(services->GetService(provider));
  EXPECT_EQ(provider, manager);

  // Starts non-null, so the null check below proves that a failed lookup clears the caller's
  // pointer.
  GameManager* asClass = manager;
  EXPECT_FALSE(services->GetService(asClass));
  EXPECT_EQ(asClass, nullptr);
  EXPECT_TRUE(logs.Contains("CoreServices:: Tried to obtain unregistered service: GameManager",
                            engine::LogLevel::Error));
}

TEST_F(ServiceLocatorTest, ADuplicateRegistrationKeepsTheFirstAndLogsOneError) {
  auto* a = engine::GameObject::Create("A")->AddComponent<EventHub>();
  auto* b = engine::GameObject::Create("B")->AddComponent<EventHub>();
  services->RegisterService<EventHub>(a);
  services->RegisterService<EventHub>(b);
  EXPECT_EQ(services->GetService<EventHub>(), a);
  EXPECT_EQ(logs.Count("CoreServices:: Tried to register duplicate service: EventHub"), 1u);
}

TEST_F(ServiceLocatorTest, ADestroyedServiceReadsAsUnregistered) {
  auto* a = engine::GameObject::Create("A")->AddComponent<EventHub>();
  services->RegisterService<EventHub>(a);
  engine::Destroy(&a->gameObject());
  Frames(1);
  // The entry of a destroyed object gives null and logs the same error as a type that was not
  // registered.
  EXPECT_EQ(services->GetService<EventHub>(), nullptr);
  EXPECT_TRUE(logs.Contains("Tried to obtain unregistered service: EventHub"));
  // The place is free again.
  auto* b = engine::GameObject::Create("B")->AddComponent<EventHub>();
  services->RegisterService<EventHub>(b);
  EXPECT_EQ(services->GetService<EventHub>(), b);
}

}  // namespace
