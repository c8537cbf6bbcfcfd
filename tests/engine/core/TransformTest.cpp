/*
 * Checks the transform hierarchy and the object tree built on it: world and local poses,
 * reparenting, change stamps, sibling order, component lookups and cloning. Poses are set locally
 * and read back in world space, or the other way round, against values worked out by hand. The
 * clone tests rely on a component that refers into its own tree, to show that a copy points at its
 * own parts and wakes only when complete.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
// Compares with a small tolerance, since rotations by quaternion leave rounding errors.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}
}  // namespace

class TransformTest : public ::testing::Test {
 protected:
  Engine engine{EngineConfig{1.0 / 60.0}};
};

TEST_F(TransformTest, WorldPoseComposesThroughTheHierarchy) {
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", &p->transform());
  p->transform().SetLocalPosition({10, 0, 0});
  p->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  p->transform().SetLocalScale({2, 2, 2});
  c->transform().SetLocalPosition({0, 0, 1});
  // +z rotated 90 degrees about +y is +x; scaled by 2.
  ExpectNear(c->transform().position(), {12, 0, 0});
  ExpectNear(c->transform().forward(), {1, 0, 0});
  ExpectNear(c->transform().lossyScale(), {2, 2, 2});
  c->transform().SetPosition({10, 0, 4});
  // Relative to the parent the point is (0, 0, 4). Undoing the 90 degree turn gives (-4, 0, 0),
  // and undoing the scale of 2 gives (-2, 0, 0).
  ExpectNear(c->transform().localPosition(), {-2, 0, 0});
  ExpectNear(p->transform().InverseTransformPoint(c->transform().position()), {-2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseWhenAsked) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  b->transform().SetLocalPosition({5, 5, 5});
  a->transform().SetLocalPosition({1, 2, 3});
  a->transform().SetParent(&b->transform(), true);
  ExpectNear(a->transform().position(), {1, 2, 3});
  // The local position absorbs the new parent's offset: (1, 2, 3) minus (5, 5, 5).
  ExpectNear(a->transform().localPosition(), {-4, -3, -2});
  // Without keeping the world pose, the local values stay as they are and become the world
  // position once there is no parent.
  a->transform().SetParent(nullptr, false);
  ExpectNear(a->transform().position(), {-4, -3, -2});
  EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(TransformTest, ChangeStampMovesWithTheParent) {
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", &p->transform());
  (void)c->transform().position();
  // Stamps are compared for difference only, so nothing here relies on their growing.
  uint64_t before = c->transform().changeStamp();
  p->transform().SetLocalPosition({1, 0, 0});
  EXPECT_NE(c->transform().changeStamp(), before);
  ExpectNear(c->transform().position(), {1, 0, 0});
  // Taken after the pose was read again, so the next move of the parent must change the stamp a
  // second time.
  uint64_t mid = c->transform().changeStamp();
  p->transform().SetLocalPosition({2, 0, 0});
  EXPECT_NE(c->transform().changeStamp(), mid);
}

TEST_F(TransformTest, SiblingOrderFindAndNoCycles) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", &root->transform());
  GameObject* b = GameObject::Create("b", &root->transform());
  GameObject* leaf = GameObject::Create("leaf", &b->transform());
  // Paths are relative to the transform asked, with names separated by slashes, and a missing step
  // yields null.
  EXPECT_EQ(root->transform().Find("b/leaf"), &leaf->transform());
  EXPECT_EQ(root->transform().Find("b/none"), nullptr);
  b->transform().SetAsFirstSibling();
  EXPECT_EQ(root->transform().GetChild(0), &b->transform());
  EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
  root->transform().SetParent(&leaf->transform());  // refused: would make a cycle
  EXPECT_EQ(root->transform().parent(), nullptr);
}

namespace {
class Marker : public Component {};
// Does not derive from Component, so a lookup by this type has to go by what the component really
// is.
class IPing {
 public:
  virtual ~IPing() = default;
  virtual int Ping() = 0;
};
class Pinger : public Component, public IPing {
 public:
  int Ping() override { return 7; }
};
// Holds a reference into its own tree, which a clone must re-point.
class Linked : public Component {
 public:
  Ref<GameObject> target;
  int value = 0;
  int awakeSawValue = -1;
  void Awake() override { awakeSawValue = value; }
  // A copied Ref still points at the template's object until the map replaces it with the matching
  // copy.
  void OnCloned(const CloneMap& map) override { map.Remap(target); }
};
}  // namespace

TEST_F(TransformTest, LookupsByTypeAndInterface) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", &root->transform());
  GameObject* leaf = GameObject::Create("leaf", &mid->transform());
  leaf->AddComponent<Pinger>();
  root->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<IPing>()->Ping(), 7);
  EXPECT_NE(leaf->GetComponentInParent<Marker>(), nullptr);
  // Switching off the middle object hides the leaf below it from lookups, although the leaf's own
  // flag is untouched. Passing true includes inactive objects.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<IPing>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<IPing>(true), nullptr);
  EXPECT_EQ(FindObjectOfType<Pinger>(), nullptr);
  EXPECT_NE(FindObjectOfType<Pinger>(true), nullptr);
  EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
}

TEST_F(TransformTest, InstantiateClonesTheTreeAndRemapsReferences) {
  GameObject* tmpl = GameObject::Create("Worm");
  GameObject* head = GameObject::Create("Head", &tmpl->transform());
  head->transform().SetLocalPosition({0, 0, 3});
  auto* link = tmpl->AddComponent<Linked>();
  link->target = head;
  // Set after AddComponent, whose Awake already recorded 0 on the template. The 42 in the clone's
  // awakeSawValue can therefore only come from its own Awake, run after the fields were copied.
  link->value = 42;
  GameObject* clone = Instantiate(*tmpl);
  EXPECT_EQ(clone->name(), "Worm(Clone)");
  auto* cl = clone->GetComponent<Linked>();
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(cl->value, 42);
  EXPECT_EQ(cl->awakeSawValue, 42) << "Awake runs after the copy is complete";
  ASSERT_TRUE(cl->target);
  EXPECT_NE(cl->target.get(), head);
  // Find can return null, so the conditional turns a missing head into a failed comparison instead
  // of a null dereference.
  EXPECT_EQ(cl->target.get(), clone->transform().Find("Head")
                                  ? &clone->transform().Find("Head")->gameObject()
                                  : nullptr);
  EXPECT_EQ(clone->transform().GetChild(0)->localPosition(), glm::vec3(0, 0, 3));
  // Given a component, Instantiate returns the copy's component of the same type, with its field
  // values carried over.
  auto* typed = Instantiate(*link);
  EXPECT_NE(typed, link);
  EXPECT_EQ(typed->value, 42);
}

// Saved keys are formed from a copy's name, so the suffix is pinned: only the
// copied root gets it, once per copy, with no space.
TEST_F(TransformTest, CopiesAreNamedAfterTheirTemplate) {
  GameObject* tmpl = GameObject::Create("Sunflowers");
  GameObject::Create("Petal", &tmpl->transform());
  GameObject* copy = Instantiate(*tmpl);
  GameObject* copyOfCopy = Instantiate(*copy);
  EXPECT_EQ(tmpl->name(), "Sunflowers");
  EXPECT_EQ(copy->name(), "Sunflowers(Clone)");
  EXPECT_EQ(copyOfCopy->name(), "Sunflowers(Clone)(Clone)");
  EXPECT_EQ(copyOfCopy->transform().GetChild(0)->gameObject().name(), "Petal");
  EXPECT_EQ(Instantiate(*tmpl)->name(), "Sunflowers(Clone)");  // every copy of one template alike
}
