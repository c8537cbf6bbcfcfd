/*
 * Checks ray and sphere-overlap queries against a few sphere colliders whose hit distances can be
 * worked out by hand: the distance to the centre less half the chord at the ray's offset. Queries
 * answer from what the last physics step recorded, so tests that add, move or edit a collider call
 * Step() before they expect the change, and some also query before it to pin the delay. Disabling,
 * deactivating and DestroyImmediate take effect without a step, while Destroy waits for the end of
 * the frame. The query forms are also held against each other: nearest hit, sorted buffer,
 * callback, and bare ids with distances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;

namespace {

// A mask has one bit per layer number, so layer 6 is bit 6 and layer 0 is 1u.
constexpr uint32_t kLayer6 = 1u << 6;
constexpr uint32_t kLayer13 = 1u << 13;

// One query and its answer; distance is compared only when expected names an object.
struct RayCase {
  const char* what;
  glm::vec3 origin;
  glm::vec3 direction;
  float maxDistance;
  uint32_t mask;
  QueryTriggers triggers;
  const char* expected;  // "" for a miss
  float distance;
};

// Along +z: A (r 0.5, layer 0) at z 5, B (r 1, layer 6) at z 10, C (r 0.5, layer 13) at z 15.
// Beside them at x 3: trigger T at z 5, solid S at z 9.
class RaycastTest : public physicstest::PhysicsScene {
 protected:
  // The closing Step() registers the spheres; without it the queries in the tests would find none
  // of them.
  void SetUp() override {
    Sphere("A", {0, 0, 5}, 0.5f);
    Sphere("B", {0, 0, 10}, 1.0f, 6);
    Sphere("C", {0, 0, 15}, 0.5f, 13);
    Sphere("T", {3, 0, 5}, 0.5f, 0, true);
    Sphere("S", {3, 0, 9}, 0.5f);
    Step();
  }
};

TEST_F(RaycastTest, CaseTable) {
  const float inf = Physics::kInfinity;
  // Offsets a ten-thousandth either side of A's radius. At 0.4999 the half chord is only about
  // 0.01, so A is hit at about 4.99; at 0.5001 the ray slips past A and meets B at about 9.134.
  const float grazeIn = 0.5f - 1e-4f, grazeOut = 0.5f + 1e-4f;
  const QueryTriggers hitT = QueryTriggers::Collide, noT = QueryTriggers::Ignore;
  const RayCase cases[] = {
      {"miss above everything", {0, 5, 0}, {0, 0, 1}, inf, kAllLayers, hitT, "", 0},
      {"pointing away", {0, 0, 0}, {0, 0, -1}, inf, kAllLayers, hitT, "", 0},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, inf, kAllLayers, hitT, "", 0},
      {"graze just inside A",
       {grazeIn, 0, 0},
       {0, 0, 1},
       inf,
       kAllLayers,
       hitT,
       "A",
       5.0f - std::sqrt(0.25f - grazeIn * grazeIn)},
      {"graze just outside A reaches B",
       {grazeOut, 0, 0},
       {0, 0, 1},
       inf,
       kAllLayers,
       hitT,
       "B",
       10.0f - std::sqrt(1.0f - grazeOut * grazeOut)},
      {"graze from far away",
       {grazeIn, 0, -1000},
       {0, 0, 1},
       inf,
       kAllLayers,
       hitT,
       "A",
       1005.0f - std::sqrt(0.25f - grazeIn * grazeIn)},
      {"nearest of several", {0, 0, 0}, {0, 0, 1}, inf, kAllLayers, hitT, "A", 4.5f},
      {"direction need not be unit", {0, 0, 0}, {0, 0, 7}, inf, kAllLayers, hitT, "A", 4.5f},
      {"origin inside A: next along", {0, 0, 5}, {0, 0, 1}, inf, kAllLayers, hitT, "B", 4.0f},
      {"origin inside B, off centre", {0, 0.6f, 10.5f}, {0, 0, 1}, inf, kAllLayers, hitT, "", 0},
      {"from the far end", {0, 0, 20}, {0, 0, -1}, inf, kAllLayers, hitT, "C", 4.5f},
      {"short of A", {0, 0, 0}, {0, 0, 1}, 4.4f, kAllLayers, hitT, "", 0},
      {"reaches A", {0, 0, 0}, {0, 0, 1}, 4.6f, kAllLayers, hitT, "A", 4.5f},
      {"mask layer 6", {0, 0, 0}, {0, 0, 1}, inf, kLayer6, hitT, "B", 9.0f},
      {"mask layer 13", {0, 0, 0}, {0, 0, 1}, inf, kLayer13, hitT, "C", 14.5f},
      {"mask 6|13", {0, 0, 0}, {0, 0, 1}, inf, kLayer6 | kLayer13, hitT, "B", 9.0f},
      {"empty mask", {0, 0, 0}, {0, 0, 1}, inf, 0, hitT, "", 0},
      {"trigger hit by default", {3, 0, 0}, {0, 0, 1}, inf, kAllLayers, hitT, "T", 4.5f},
      {"trigger skipped on request", {3, 0, 0}, {0, 0, 1}, inf, kAllLayers, noT, "S", 8.5f},
      {"diagonal",
       {-4, 0, 1},
       glm::normalize(glm::vec3(1, 0, 1)),
       inf,
       kAllLayers,
       hitT,
       "A",
       4.0f * std::sqrt(2.0f) - 0.5f},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.what);
    // NearestName writes the distance only on a hit, so after a miss this stays at -1 and must not
    // be compared.
    float d = -1;
    EXPECT_EQ(NearestName(c.origin, c.direction, c.maxDistance, c.mask, c.triggers, &d),
              c.expected);
    // The tolerance has to allow for the graze from z -1000: near 1005 neighbouring floats are
    // about 6e-5 apart, so 2e-4 is some three steps.
    if (*c.expected) {
      EXPECT_NEAR(d, c.distance, 2e-4f);
    }
  }
}

TEST_F(RaycastTest, HitCarriesPointNormalAndCollider) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0.3f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "A");
  // The ray runs 0.3 above A's centre, so dz is sqrt(0.16) = 0.4 and the hit is at 4.6. The normal
  // is the offset from the centre over the radius: (0, 0.3, -0.4) / 0.5 = (0, 0.6, -0.8), hence
  // the factor of -2 on dz.
  float dz = std::sqrt(0.25f - 0.09f);
  EXPECT_NEAR(hit.distance, 5.0f - dz, 1e-5f);
  EXPECT_NEAR(glm::length(hit.point - glm::vec3(0, 0.3f, 5.0f - dz)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(hit.normal - glm::vec3(0, 0.6f, -2.0f * dz)), 0.0f, 1e-5f);
}

TEST_F(RaycastTest, AllHitsSortedAndBufferKeepsTheNearest) {
  RaycastHit buffer[8];
  // The return value is the number of entries written, and only those entries may be read.
  int n = Physics::RaycastAll({0, 0, -1}, {0, 0, 1}, Physics::kInfinity, kAllLayers, buffer);
  ASSERT_EQ(n, 3);
  const char* names[] = {"A", "B", "C"};
  // Front faces measured from z -1: 4.5 + 1, 9 + 1 and 14.5 + 1.
  const float distances[] = {5.5f, 10.0f, 15.5f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(buffer[i].collider->gameObject().name(), names[i]);
    EXPECT_NEAR(buffer[i].distance, distances[i], 1e-4f);
  }

  RaycastHit small[2];
  // Three spheres lie on the ray, but the count stops at the buffer's size, so it can't serve as a
  // total. The farthest hit is the one dropped.
  n = Physics::RaycastAll({0, 0, -1}, {0, 0, 1}, Physics::kInfinity, kAllLayers, small);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(small[0].collider->gameObject().name(), "A");
  EXPECT_EQ(small[1].collider->gameObject().name(), "B");

  // Seen from the far end, the nearest two are the other two.
  n = Physics::RaycastAll({0, 0, 30}, {0, 0, -1}, Physics::kInfinity, kAllLayers, small);
  // From z 30, C is 14.5 away, B 19 and A 24.5, so A is the one left out this time.
  ASSERT_EQ(n, 2);
  EXPECT_EQ(small[0].collider->gameObject().name(), "C");
  EXPECT_EQ(small[1].collider->gameObject().name(), "B");

  // Layers 0 and 6 within 11 units: A at 5.5 and B at 10 pass, while C fails on both layer and
  // distance.
  n = Physics::RaycastAll({0, 0, -1}, {0, 0, 1}, 11.0f, kLayer6 | 1u, buffer);
  EXPECT_EQ(n, 2);
  // An empty buffer is allowed and gives 0.
  EXPECT_EQ(Physics::RaycastAll({0, 0, -1}, {0, 0, 1}, 11.0f, kAllLayers, {}), 0);
}

TEST_F(RaycastTest, EachVisitsEveryHitAndCanStop) {
  std::set<std::string> seen;
  // A callback that returns nothing is run for each hit. The names go into a set because this
  // form's order is not relied on.
  int n = Physics::RaycastEach({0, 0, -1}, {0, 0, 1}, Physics::kInfinity, kAllLayers,
                               [&](const RaycastHit& h) {
                                 seen.insert(h.collider->gameObject().name());
                                 EXPECT_GT(h.distance, 0.0f);
                               });
  EXPECT_EQ(n, 3);
  EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));

  int visits = 0;
  // A callback that returns bool ends the search with false. The hit on which it says stop still
  // counts, so two visits give 2, not 1.
  n = Physics::RaycastEach({0, 0, -1}, {0, 0, 1}, Physics::kInfinity, kAllLayers,
                           [&](const RaycastHit&) { return ++visits < 2; });
  EXPECT_EQ(n, 2);
  EXPECT_EQ(visits, 2);

  // The trigger and the solid beside it, then without the trigger.
  EXPECT_EQ(Physics::RaycastEach({3, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, [](auto&) {}), 2);
  // Ignoring triggers drops T and leaves S.
  EXPECT_EQ(Physics::RaycastEach(
                {3, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, [](auto&) {}, QueryTriggers::Ignore),
            1);
}

// More hits than any buffer: the callback form still sees each of them once.
TEST_F(RaycastTest, EachIsNotLimitedByABuffer) {
  // The row sits at y 40, well away from the fixture's spheres, so a ray along it meets these 300
  // and nothing else.
  for (int i = 0; i < 300; ++i) Sphere("row", {0, 40, static_cast<float>(i)}, 0.5f);
  Step();
  std::vector<float> distances;
  Physics::RaycastEach({0, 40, -10}, {0, 0, 1}, Physics::kInfinity, kAllLayers,
                       [&](const RaycastHit& h) { distances.push_back(h.distance); });
  // Asserted rather than expected, because the loop below indexes up to 299.
  ASSERT_EQ(distances.size(), 300u);
  // Sorted first, since the callback may get the hits in another order. Sphere i has its front at
  // z i - 0.5, which is 9.5 + i from the origin at z -10.
  std::sort(distances.begin(), distances.end());
  for (int i = 0; i < 300; ++i) EXPECT_NEAR(distances[i], 9.5f + static_cast<float>(i), 1e-3f);

  RaycastHit buffer[16];
  // With far more hits than slots, the buffer must end up with the 16 nearest in order, not the
  // first 16 found.
  ASSERT_EQ(Physics::RaycastAll({0, 40, -10}, {0, 0, 1}, Physics::kInfinity, kAllLayers, buffer),
            16);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(buffer[i].distance, 9.5f + static_cast<float>(i), 1e-3f);
}

// The entries-only form sees what the full form sees, collider for collider
// and at the same distances, and stops when asked.
TEST_F(RaycastTest, EntriesAreTheHitsWithoutPointsOrNormals) {
  // A grid of 7 by 5 per layer, with spheres 0.8 wide set 0.6 and 0.7 apart so that neighbours
  // overlap and one ray meets several. For example i = 100 gives column 2, row 4, layer 2, so it
  // stands at (1.2, 2.8, 2.2).
  for (int i = 0; i < 200; ++i)
    Sphere("field",
           {static_cast<float>(i % 7) * 0.6f, static_cast<float>(i / 7 % 5) * 0.7f,
            static_cast<float>(i / 35) * 1.1f},
           0.4f);
  Step();
  PhysicsWorld* world = PhysicsWorld::Current();
  // The last two directions are not unit length, so both forms must treat length alike for their
  // distances to agree.
  for (const glm::vec3& d : {glm::vec3(0, 0, 1), glm::vec3(1, 0.3f, 2), glm::vec3(0.3f, 0.2f, 1)}) {
    // Distances are compared exactly, with no tolerance. A multiset keeps duplicates, so a
    // collider reported twice by one form would show up.
    std::multiset<std::pair<const SphereCollider*, float>> full, entries;
    Physics::RaycastEach({1, 1, -3}, d, 9.0f, kAllLayers, [&](const RaycastHit& h) {
      full.insert({h.collider, h.distance});
    });
    // This form hands over an id and a distance, and the id is turned into a collider through the
    // world. The callback's return value steers the search: 9.0f keeps the full range open, a
    // negative value ends it.
    Physics::RaycastEntries({1, 1, -3}, d, 9.0f, kAllLayers, [&](uint32_t id, float t) {
      entries.insert({world->ColliderOfId(id), t});
      return 9.0f;
    });
    // Two empty sets would compare equal and prove nothing.
    EXPECT_FALSE(full.empty());
    EXPECT_EQ(entries, full);
  }
  int visits = 0;
  Physics::RaycastEntries({1, 1, -3}, {0, 0, 1}, 9.0f, kAllLayers,
                          [&](uint32_t, float) { return ++visits < 2 ? 9.0f : -1.0f; });
  EXPECT_EQ(visits, 2);
}

TEST_F(RaycastTest, MovedColliderIsSeenFromTheNextStep) {
  SphereCollider* m = Sphere("M", {0, 3, 5}, 0.5f);
  EXPECT_EQ(NearestName({0, 3, 0}, {0, 0, 1}), "") << "added since the last step";
  Step();
  EXPECT_EQ(NearestName({0, 3, 0}, {0, 0, 1}), "M");

  // Setting the transform alone leaves the recorded sphere at z 5 until the next step.
  m->transform().SetPosition({0, 3, 50});
  float d = 0;
  EXPECT_EQ(NearestName({0, 3, 0}, {0, 0, 1}, 10.0f, kAllLayers, QueryTriggers::Collide, &d), "M");
  EXPECT_NEAR(d, 4.5f, 1e-5f) << "still where the last step saw it";
  Step();
  // The sphere's front is now at 49.5, beyond the limit of 10, and nothing is left at the old
  // place.
  EXPECT_EQ(NearestName({0, 3, 0}, {0, 0, 1}, 10.0f), "");
  EXPECT_EQ(
      NearestName({0, 3, 0}, {0, 0, 1}, Physics::kInfinity, kAllLayers, QueryTriggers::Collide, &d),
      "M");
  EXPECT_NEAR(d, 49.5f, 1e-4f);

  // Moving the parent moves the child's sphere.
  GameObject* parent = GameObject::Create("parent");
  m->transform().SetParent(&parent->transform());
  // M goes from (0, 3, 50) to (0, 0, 50), which puts it on the axis behind A, B and C. From the
  // origin A hides it; from z 40 its front is 9.5 away.
  parent->transform().SetPosition({0, -3, 0});
  Step();
  EXPECT_EQ(
      NearestName({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, kAllLayers, QueryTriggers::Collide, &d),
      "A");
  EXPECT_EQ(NearestName({0, 0, 40}, {0, 0, 1}, Physics::kInfinity, kAllLayers,
                        QueryTriggers::Collide, &d),
            "M");
  EXPECT_NEAR(d, 9.5f, 1e-4f);
}

TEST_F(RaycastTest, FieldEditsAreSeenFromTheNextStep) {
  SphereCollider* a = FindGameObject("A")->GetComponent<SphereCollider>();
  a->radius = 2.0f;
  a->gameObject().SetLayer(13);
  // Before the step A still has radius 0.5 and layer 0, so a ray at height 1.5 passes over it, and
  // the layer 0 mask still finds it.
  EXPECT_EQ(NearestName({0, 1.5f, 0}, {0, 0, 1}), "");
  EXPECT_EQ(NearestName({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, 1u), "A");
  Step();
  EXPECT_EQ(NearestName({0, 1.5f, 0}, {0, 0, 1}), "A");
  // The other layer 0 objects, T and S, stand at x 3, off this ray.
  EXPECT_EQ(NearestName({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, 1u), "") << "A left layer 0";
}

TEST_F(RaycastTest, ScaleAndCentreShapeTheSphere) {
  GameObject* root = GameObject::Create("root");
  root->transform().SetLocalScale({1, 3, 2});
  root->transform().SetPosition({20, 0, 0});
  auto* c = root->AddComponent<SphereCollider>();
  c->center = {0, 0, 1};  // local: two world units along +z
  c->radius = 0.5f;       // times the largest scale axis
  Step();
  float d = 0;
  EXPECT_EQ(NearestName({20, 0, -10}, {0, 0, 1}, Physics::kInfinity, kAllLayers,
                        QueryTriggers::Collide, &d),
            "root");
  // The centre lands at z 1 * 2 = 2 and the radius is 0.5 * 3 = 1.5, so the front is at z 0.5,
  // which is 10.5 from z -10.
  EXPECT_NEAR(d, 10.5f, 1e-4f);
}

TEST_F(RaycastTest, DisabledInactiveAndDestroyedAreNeverHit) {
  SphereCollider* a = FindGameObject("A")->GetComponent<SphereCollider>();
  // Removal and return are not symmetric: a disabled collider leaves queries at once, but an
  // enabled one comes back only with a step.
  a->SetEnabled(false);
  EXPECT_EQ(NearestName({0, 0, 0}, {0, 0, 1}), "B") << "gone at once, not at the next step";
  a->SetEnabled(true);
  EXPECT_EQ(NearestName({0, 0, 0}, {0, 0, 1}), "B") << "back from the next step";
  Step();
  EXPECT_EQ(NearestName({0, 0, 0}, {0, 0, 1}), "A");

  a->gameObject().SetActive(false);
  EXPECT_EQ(NearestName({0, 0, 0}, {0, 0, 1}), "B");
  a->gameObject().SetActive(true);
  Step();
  EXPECT_EQ(NearestName({0, 0, 0}, {0, 0, 1}), "A");

  Destroy(&a->gameObject());
  EXPECT_EQ(NearestName({0, 0, 0}, {0, 0, 1}), "A") << "Destroy acts at the end of the frame";
  // The step is a whole engine frame, and A goes at its end.
  Step();
  EXPECT_EQ(NearestName({0, 0, 0}, {0, 0, 1}), "B");

  // A destroyed parent takes its children's colliders with it.
  GameObject* parent = GameObject::Create("parent");
  // Its front at z 0.75 puts it ahead of B, so it is the nearest hit for as long as it exists.
  SphereCollider* child = Sphere("child", {0, 0, 1}, 0.25f);
  child->transform().SetParent(&parent->transform());
  Step();
  EXPECT_EQ(NearestName({0, 0, 0}, {0, 0, 1}), "child");
  DestroyImmediate(parent);
  EXPECT_EQ(NearestName({0, 0, 0}, {0, 0, 1}), "B");
  // A further step must not bring the destroyed child back.
  Step();
  EXPECT_EQ(NearestName({0, 0, 0}, {0, 0, 1}), "B");
}

TEST_F(RaycastTest, HitGivesObjectAndParent) {
  GameObject* worm = GameObject::Create("worm");
  SphereCollider* seg = Sphere("segment", {0, -7, 5}, 0.5f);
  seg->transform().SetParent(&worm->transform());
  Step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, -7, 0}, {0, 0, 1}, hit));
  // Addresses are compared, not names, so the hit must lead to this very object and, through its
  // transform, to the parent.
  EXPECT_EQ(&hit.collider->gameObject(), &seg->gameObject());
  EXPECT_EQ(hit.collider->transform().parent(), &worm->transform());
}

TEST_F(RaycastTest, OverlapSphere) {
  SphereCollider* out[8];
  // Reads only the first n slots of out, which the query has filled by the time the lambda runs. A
  // set is used so that order does not matter.
  auto names = [&](int n) {
    std::set<std::string> s;
    for (int i = 0; i < n; ++i) s.insert(out[i]->gameObject().name());
    return s;
  };
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 5}, 0.1f, kAllLayers, out)),
            (std::set<std::string>{"A"}));
  // Reaches A and T (3 away, r 0.5) but not S.
  EXPECT_EQ(names(Physics::OverlapSphere({1.5f, 0, 5}, 1.2f, kAllLayers, out)),
            (std::set<std::string>{"A", "T"}));
  EXPECT_EQ(
      names(Physics::OverlapSphere({1.5f, 0, 5}, 1.2f, kAllLayers, out, QueryTriggers::Ignore)),
      (std::set<std::string>{"A"}));
  // The sphere is big enough to take in all five objects; the mask cuts them down to two.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 10}, 20.0f, kLayer6 | kLayer13, out)),
            (std::set<std::string>{"B", "C"}));
  // Exactly touching A (distance 1 = 0.5 + 0.5) is not overlapping.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 4}, 0.5f, kAllLayers, out), 0);
  // A full buffer limits the count to 2, while the callback form below counts all five.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 10}, 100.0f, kAllLayers, std::span(out, 2)), 2);
  int each = Physics::OverlapSphereEach({0, 0, 10}, 100.0f, kAllLayers, [](SphereCollider&) {});
  EXPECT_EQ(each, 5);
}

// A plain TEST, so the fixture's engine is never built and both queries must report nothing.
TEST(PhysicsWithoutEngine, QueriesHitNothing) {
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  SphereCollider* out[1];
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f, kAllLayers, out), 0);
}

}  // namespace
