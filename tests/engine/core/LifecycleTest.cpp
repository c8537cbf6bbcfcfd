/*
 * Records the callbacks components receive and compares their exact order while scenes load,
 * objects are switched on and off, and objects are destroyed. Recorder writes its tag and the
 * callback's name to a shared trace, which the fixture clears before each test and which tests
 * clear again to look at a single phase. Scene loads and deferred destruction happen inside Tick,
 * so several tests check the state both before and after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

std::vector<std::string> g_trace;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  std::string tag_;

 private:
  void Log(const char* what) { g_trace.push_back(tag_ + "." + what); }
};

// Finds the other object from Awake: the whole scene must exist by then.
class Finder : public Component {
 public:
  void Awake() override {
    auto* r = FindObjectOfType<Recorder>();
    g_trace.push_back(std::string("Finder.Awake sees ") + (r ? r->tag_ : "nothing"));
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace.clear(); }
  Engine engine{EngineConfig{1.0 / 60.0}};
};

TEST_F(LifecycleTest, OrderAcrossASceneLoad) {
  engine.scenes().Register("A", 0, [](Scene& s) {
    // The finder is created before "a" and its Awake also runs first. That it still sees "a" shows
    // that Awake calls are held back until the builder has created the whole scene.
    s.CreateObject("finder")->AddComponent<Finder>();
    s.CreateObject("a")->AddComponent<Recorder>("a");
  });
  engine.scenes().Register("B", 1,
                           [](Scene& s) { s.CreateObject("b")->AddComponent<Recorder>("b"); });

  // Detach keeps this listener beyond the statement, so it also reports the later load of B. It
  // fires after OnEnable and before the first Start.
  engine.scenes()
      .sceneLoaded
      .Subscribe([](Scene& s, LoadSceneMode) { g_trace.push_back("loaded " + s.name()); })
      .Detach();

  auto op = engine.scenes().LoadSceneAsync("A");
  EXPECT_FALSE(op.isDone());  // completes in a later frame
  EXPECT_TRUE(g_trace.empty());
  engine.Tick();
  EXPECT_TRUE(op.isDone());
  EXPECT_EQ(g_trace, (std::vector<std::string>{"Finder.Awake sees a", "a.Awake", "a.OnEnable",
                                               "loaded A", "a.Start", "a.Update", "a.LateUpdate"}));
  g_trace.clear();
  engine.scenes().LoadSceneAsync("B", LoadSceneMode::Single);
  EXPECT_TRUE(g_trace.empty());
  engine.Tick();
  // A single load tears the old scene down completely before anything in the new one wakes.
  EXPECT_EQ(g_trace,
            (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable",
                                      "loaded B", "b.Start", "b.Update", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
  GameObject* g = GameObject::Create("g");
  // The object must be inactive before the component is added, because adding one to an active
  // object wakes it at once.
  g->SetActive(false);
  auto* r = g->AddComponent<Recorder>("r");
  engine.Tick();
  EXPECT_TRUE(g_trace.empty());
  EXPECT_FALSE(r->awoken());
  g->SetActive(true);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  engine.Tick();
  EXPECT_EQ(g_trace.back(), "r.LateUpdate");
  g_trace.clear();
  g->SetActive(false);
  g->SetActive(true);
  // Awake is not repeated: after the first activation, switching the object off and on yields just
  // the disable and enable pair.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildrenTopDown) {
  GameObject* p = GameObject::Create("p");
  p->AddComponent<Recorder>("p");
  GameObject* c = GameObject::Create("c", &p->transform());
  c->AddComponent<Recorder>("c");
  g_trace.clear();
  p->SetActive(false);
  EXPECT_FALSE(c->activeInHierarchy());
  // The child keeps its own flag; only its effective state follows the parent.
  EXPECT_TRUE(c->activeSelf());
  EXPECT_EQ(g_trace, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
  GameObject* g = GameObject::Create("g");
  g->AddComponent<Recorder>("g");
  GameObject* child = GameObject::Create("child", &g->transform());
  // A Ref does not keep its object alive. Both turn false after the tick, the child's too, since
  // children are destroyed with their parent.
  Ref<GameObject> ref(g);
  Ref<GameObject> childRef(child);
  engine.Tick();
  g_trace.clear();
  Destroy(g);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr) << "but no longer found";
  engine.Tick();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(ref.expired());
  EXPECT_EQ(g_trace.back(), "g.OnDestroy");
}

TEST_F(LifecycleTest, DisabledComponentDelaysStartUntilEnabled) {
  GameObject* g = GameObject::Create("g");
  auto* r = g->AddComponent<Recorder>("r");
  r->SetEnabled(false);
  engine.Tick();
  // Awake and OnEnable ran inside AddComponent, but Start waits for a frame in which the component
  // is enabled, so this tick adds nothing.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
  g_trace.clear();
  r->SetEnabled(true);
  engine.Tick();
  // SetEnabled calls OnEnable at once, and the Start still owed comes in the next tick, ahead of
  // the first Update.
  EXPECT_EQ(g_trace,
            (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, KeptObjectsSurviveSingleLoads) {
  engine.scenes().Register("A", 0, [](Scene& s) { s.CreateObject("a"); });
  GameObject* keep = GameObject::Create("keep");
  DontDestroyOnLoad(keep);
  GameObject* lose = GameObject::Create("lose");
  Ref<GameObject> k(keep), l(lose);
  // No mode is given, and the default acts as a single load: "lose" is destroyed while "keep"
  // stays.
  engine.scenes().LoadSceneAsync("A");
  engine.Tick();
  EXPECT_TRUE(k);
  EXPECT_FALSE(l);
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "A");
  EXPECT_EQ(FindGameObject("keep"), keep);
}

}  // namespace
