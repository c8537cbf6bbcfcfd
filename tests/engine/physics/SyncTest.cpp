// The query structure is caught up from the changes colliders report, not by comparing them all.
// Whatever path a change takes (a transform, a parent, a shape field, the layer, activation,
// reparenting), the queries after a catch-up must answer as a brute force over the colliders as
// they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereBvh.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// A null collider means the ray met nothing, and the infinite starting distance lets the first
// sphere hit win the comparison without a special case.
struct Answer {
  const SphereCollider* collider = nullptr;
  float distance = std::numeric_limits<float>::infinity();
};

// The reference answers are worked out from the same live colliders that the index is fed from, so
// both sides see one set of edits. A test calls Build, then a catch-up, then ExpectQueriesMatch;
// comparing before the catch-up would set fresh poses against an index still waiting for them.
class SyncTest : public ::testing::Test {
 protected:
  // Groups of spheres: some on their own object, some on a child of a moving parent, and one
  // object carrying several colliders told apart by their centres (as a worm's body is).
  void Build(std::mt19937& rng) {
    // Makes 12 groups of 6 plus 10 on one body, 82 colliders in all. The body is not put in
    // parents_, so parent moves and scalings never pick it, though a change drawn through one of
    // its colliders acts on the object that all ten share.
    std::uniform_real_distribution<float> pos(-10.0f, 10.0f);
    for (int g = 0; g < 12; ++g) {
      GameObject* parent = GameObject::Create("group");
      parent->transform().SetPosition({pos(rng), pos(rng), pos(rng)});
      parents_.push_back(parent);
      for (int i = 0; i < 6; ++i) {
        GameObject* child = GameObject::Create("sphere", &parent->transform());
        child->transform().SetLocalPosition({pos(rng) * 0.3f, pos(rng) * 0.3f, pos(rng) * 0.3f});
        auto* c = child->AddComponent<SphereCollider>();
        c->radius = 0.3f + 0.1f * static_cast<float>(i);
        colliders_.push_back(c);
      }
    }
    GameObject* body = GameObject::Create("body");
    for (int i = 0; i < 10; ++i) {
      auto* c = body->AddComponent<SphereCollider>();
      c->center = glm::vec3(static_cast<float>(i), 0.0f, 0.0f);
      colliders_.push_back(c);
    }
  }

  // Makes one edit and leaves the index alone; the caller has to catch up before querying. Edits
  // pile up from round to round, since nothing is put back.
  void RandomChange(std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-10.0f, 10.0f);
    std::uniform_int_distribution<size_t> pickC(0, colliders_.size() - 1);
    std::uniform_int_distribution<size_t> pickP(0, parents_.size() - 1);
    SphereCollider* c = colliders_[pickC(rng)];
    switch (std::uniform_int_distribution<int>(0, 8)(rng)) {
      case 0:
        c->transform().SetPosition({pos(rng), pos(rng), pos(rng)});
        break;
      case 1:
        parents_[pickP(rng)]->transform().SetPosition({pos(rng), pos(rng), pos(rng)});
        break;
      case 2:
        // The draw of -10 to 10 becomes a uniform scale of 0.5 to 2.5, so 0 gives 1.5. It never
        // reaches zero, and it changes the world radius of the children as well as their
        // positions.
        parents_[pickP(rng)]->transform().SetLocalScale(glm::vec3(0.5f + (pos(rng) + 10) / 10));
        break;
      case 3:
        c->center = glm::vec3(pos(rng), pos(rng), pos(rng)) * 0.2f;
        break;
      case 4:
        c->radius = 0.2f + (pos(rng) + 10.0f) / 20.0f;
        break;
      case 5:
        c->isTrigger = !c->isTrigger;
        break;
      case 6:
        c->gameObject().SetLayer(c->gameObject().layer() == 0 ? 3 : 0);
        break;
      case 7:
        // A switched-off collider stays in colliders_ and can be drawn again and switched back on;
        // Visible leaves it out of the reference meanwhile.
        c->gameObject().SetActive(!c->gameObject().activeSelf());
        break;
      case 8:
        // The shared body has no parent, so a draw that lands on it changes nothing. The new
        // parent may also turn out to be the current one.
        if (c->transform().parent()) c->transform().SetParent(&parents_[pickP(rng)]->transform());
        break;
    }
  }

  // Stands in for the filtering the real queries do: in the world, on a layer within the mask, and
  // not a trigger when triggers are ignored.
  static bool Visible(const SphereCollider& c, uint32_t mask, QueryTriggers triggers) {
    return c.inWorld() && (LayerBit(c.gameObject().layer()) & mask) &&
           (triggers == QueryTriggers::Collide || !c.isTrigger);
  }

  // On equal distances the earlier collider is kept. The index may choose the other one, which is
  // why the caller compares distances and not colliders.
  Answer BruteNearest(const glm::vec3& o, const glm::vec3& d, uint32_t mask,
                      QueryTriggers triggers) const {
    Answer best;
    for (const SphereCollider* c : colliders_) {
      float t;
      if (Visible(*c, mask, triggers) &&
          SphereBvh::RaySphere(o, d, c->worldCenter(), c->worldRadius(), t) && t < best.distance)
        best = Answer{c, t};
    }
    return best;
  }

  // Spheres that merely touch are left out, because the comparison is strict. Sorting by address
  // gives both sides one order, so the vectors can be compared directly.
  std::vector<const SphereCollider*> BruteOverlap(const glm::vec3& p, float r) const {
    std::vector<const SphereCollider*> out;
    for (const SphereCollider* c : colliders_) {
      glm::vec3 l = c->worldCenter() - p;
      float reach = c->worldRadius() + r;
      if (Visible(*c, kAllLayers, QueryTriggers::Collide) && glm::dot(l, l) < reach * reach)
        out.push_back(c);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  void ExpectQueriesMatch(std::mt19937& rng, int round) {
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (int r = 0; r < 40; ++r) {
      glm::vec3 o = glm::vec3(u(rng), u(rng), u(rng)) * 15.0f;
      // The small push along z keeps an all-zero draw from being normalised, which would give a
      // direction of NaNs.
      glm::vec3 d = glm::normalize(glm::vec3(u(rng), u(rng), u(rng)) + glm::vec3(0, 0, 1e-3f));
      for (uint32_t mask : {kAllLayers, LayerBit(3)}) {
        QueryTriggers triggers = r % 2 ? QueryTriggers::Ignore : QueryTriggers::Collide;
        Answer want = BruteNearest(o, d, mask, triggers);
        RaycastHit hit;
        bool got = Physics::Raycast(o, d, hit, Physics::kInfinity, mask, triggers);
        // A failed ASSERT returns from this helper only, so the calling test has to check for a
        // fatal failure itself.
        ASSERT_EQ(got, want.collider != nullptr) << "round " << round << " ray " << r;
        if (got) {
          EXPECT_NEAR(hit.distance, want.distance, 1e-4f) << "round " << round << " ray " << r;
        }
      }
      // Which spheres a ray enters, as the solvability test asks.
      std::vector<const SphereCollider*> entered, want;
      PhysicsWorld& world = *PhysicsWorld::Current();
      // The callback's return value sets how far the ray still reaches. Giving back the full 40
      // each time keeps it from shortening, so every sphere entered is reported and not just the
      // nearest.
      Physics::RaycastEntries(o, d, 40.0f, kAllLayers, [&](uint32_t id, float) {
        entered.push_back(world.ColliderOfId(id));
        return 40.0f;
      });
      for (const SphereCollider* c : colliders_) {
        float t;
        if (Visible(*c, kAllLayers, QueryTriggers::Collide) &&
            SphereBvh::RaySphere(o, d, c->worldCenter(), c->worldRadius(), t) && t <= 40.0f)
          want.push_back(c);
      }
      // Vectors are used here and not sets, so a sphere reported twice makes the comparison fail.
      std::sort(entered.begin(), entered.end());
      std::sort(want.begin(), want.end());
      EXPECT_EQ(entered, want) << "round " << round << " entries " << r;
      // With room for every collider the result can't be cut short; only the first n entries are
      // filled in and compared.
      std::vector<SphereCollider*> buffer(colliders_.size());
      int n = Physics::OverlapSphere(o * 0.5f, 3.0f, kAllLayers, buffer);
      std::vector<const SphereCollider*> got(buffer.begin(), buffer.begin() + n);
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, BruteOverlap(o * 0.5f, 3.0f)) << "round " << round << " overlap " << r;
    }
  }

  // The objects belong to the engine's scene; the two lists below hold plain pointers that the
  // fixture never deletes.
  Engine engine_{EngineConfig{1.0 / 60.0}};
  std::vector<GameObject*> parents_;
  std::vector<SphereCollider*> colliders_;
};

// The fixed seed lets a failing round be run again. Round -1 in a message means the comparison
// made before any edit.
TEST_F(SyncTest, QueriesAfterRandomChangesMatchABruteForceOverTheColliders) {
  std::mt19937 rng(2024);
  Build(rng);
  Physics::SyncTransforms();
  ExpectQueriesMatch(rng, -1);
  for (int round = 0; round < 60; ++round) {
    // Gives one to four edits per catch-up, so several changes may fall on the same collider
    // before the index hears of them: round 6 makes 3.
    int changes = 1 + round % 4;
    for (int i = 0; i < changes; ++i) RandomChange(rng);
    if (round % 3 == 0)
      engine_.Tick(0.02);  // through the physics step itself
    else
      Physics::SyncTransforms();
    ExpectQueriesMatch(rng, round);
    // Stops at the first broken round, since later rounds build on the same state and would only
    // repeat the failure.
    if (HasFatalFailure()) return;
  }
}

TEST_F(SyncTest, ACatchUpWithNothingChangedLeavesTheIndexAlone) {
  std::mt19937 rng(7);
  Build(rng);
  Physics::SyncTransforms();
  PhysicsWorld& world = *PhysicsWorld::Current();
  const int rebuilds = world.index().rebuildCount();
  const float sah = world.index().sahRatio();
  // Reading poses and assigning a field its own value report nothing that needs a refit.
  for (SphereCollider* c : colliders_) {
    (void)c->worldCenter();
    // The assignment still goes through the field's own type, so this checks that writing an equal
    // value doesn't count as a change.
    c->radius = c->radius.value();
  }
  Physics::SyncTransforms();
  EXPECT_EQ(world.index().rebuildCount(), rebuilds);
  // Compared exactly on purpose: an index nobody touched must give back the very same float.
  EXPECT_EQ(world.index().sahRatio(), sah);
}

TEST_F(SyncTest, AWorldGoneFirstLeavesNoWatcherOnTheTransforms) {
  GameObject* go = GameObject::Create("ball");
  go->AddComponent<SphereCollider>();
  // Without this check the null watcher expected below would prove nothing, as there might never
  // have been one.
  ASSERT_NE(go->transform().watcher(), nullptr);
  engine_.RemoveModule<PhysicsWorld>();
  EXPECT_EQ(go->transform().watcher(), nullptr);
  go->transform().SetPosition({1, 2, 3});  // must not reach the world that went
}

}  // namespace
