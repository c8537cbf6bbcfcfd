// Instanced draws and the meta games' material properties on the null backend.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/InstancedRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

// Each test gets its own engine, with a RenderSystem module and a camera 10 units behind the
// origin, looking along +z. The rs pointer is borrowed from the engine module and means nothing
// before SetUp has run. The grass material is shared by the fields a test spawns, so setting a
// property on it changes them all.
class MetaRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(540, 960);
    rs = &engine.AddModule<RenderSystem>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    foliage = std::make_shared<Material>(ShaderKind::Foliage, "grass");
  }

  // Positions repeat after 256 records, so x stays within 0 to 255: record 300 lands on x = 44, on
  // top of record 44. A count of 0 leaves the component in the scene with an empty list, which is
  // a case of its own.
  InstancedRenderer* SpawnField(size_t count) {
    GameObject* g = GameObject::Create("Field");
    auto* r = g->AddComponent<InstancedRenderer>(MakeBladeMesh(), foliage);
    std::vector<InstanceRecord>& records = r->EditInstances();
    records.resize(count);
    for (size_t i = 0; i < count; ++i) records[i].position = {static_cast<float>(i % 256), 0, 0};
    return r;
  }

  MeshRenderer* SpawnCube(const char* name, std::shared_ptr<Material> m, glm::vec3 at) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(at);
    g->AddComponent<MeshFilter>(MakeCubeMesh());
    return g->AddComponent<MeshRenderer>(std::move(m));
  }

  // Returns the last frame that was really rendered. After a Tick that changed nothing it is still
  // the older one.
  const FrameRecord& frame() const { return rs->nullRenderer().lastFrame(); }

  Engine engine{EngineConfig{1.0 / 60.0}};
  RenderSystem* rs = nullptr;
  std::shared_ptr<Material> foliage;
};

TEST_F(MetaRenderTest, InstancesOfAFieldAreOneDrawCall) {
  // The largest count, 65536, has to fit in one call just as a single blade does; the empty field
  // is the only one with no call at all.
  for (size_t count : {size_t{0}, size_t{1}, size_t{65536}}) {
    SCOPED_TRACE(count);
    InstancedRenderer* r = SpawnField(count);
    engine.Tick();
    const FrameRecord& f = frame();
    EXPECT_TRUE(f.draws.empty());
    if (count == 0) {
      EXPECT_TRUE(f.instancedDraws.empty()) << "no instances draw nothing";
      EXPECT_EQ(f.stats.drawCalls, 0);
    } else {
      ASSERT_EQ(f.instancedDraws.size(), 1u);
      EXPECT_EQ(f.instancedDraws[0].instances, static_cast<int>(count));
      EXPECT_EQ(f.instancedDraws[0].mesh, r->mesh.get());
      EXPECT_EQ(f.instancedDraws[0].shader, ShaderKind::Foliage);
      EXPECT_EQ(f.stats.drawCalls, 1);
    }
    EXPECT_EQ(f.stats.instances, static_cast<int>(count));
    EXPECT_EQ(f.stats.instanceBytesUploaded, static_cast<int64_t>(count * sizeof(InstanceRecord)));
    // The loop keeps one engine, so a field left behind would be drawn again in the next round and
    // spoil its counts.
    DestroyImmediate(&r->gameObject());
  }
}

TEST_F(MetaRenderTest, RecordsAreSentAgainOnlyAfterAChange) {
  InstancedRenderer* r = SpawnField(100);
  engine.Tick();
  EXPECT_EQ(frame().stats.instanceBytesUploaded, 100 * int64_t{sizeof(InstanceRecord)});
  engine.Tick();
  EXPECT_FALSE(rs->FrameChanged()) << "nothing moved, no wind";
  // Without this request the unchanged frame would not be rendered, and frame() would still show
  // the first one with its 100 uploaded records.
  rs->RequestRedraw();
  engine.Tick();
  ASSERT_EQ(frame().instancedDraws.size(), 1u);
  EXPECT_FALSE(frame().instancedDraws[0].uploaded);
  EXPECT_EQ(frame().stats.instanceBytesUploaded, 0);
  // One edited record out of 100 is enough for the draw to count as uploaded again.
  r->EditInstances()[7].height = 2.0f;
  engine.Tick();
  EXPECT_TRUE(rs->FrameChanged());
  EXPECT_TRUE(frame().instancedDraws[0].uploaded);

  // Wind sways the blades with time: every frame is a new one.
  foliage->SetFloat("_WindStrength", 0.2f);
  // The first Tick may count as new because the property was just set. At the second only time has
  // moved on, so a changed frame there comes from the wind.
  engine.Tick();
  engine.Tick();
  EXPECT_TRUE(rs->FrameChanged());
  EXPECT_EQ(frame().stats.instanceBytesUploaded, 0) << "the records did not change";
}

TEST_F(MetaRenderTest, APropertySetOnARendererReachesWhatItDraws) {
  auto red = std::make_shared<Material>(ShaderKind::Lit, "red");
  MeshRenderer* locked = SpawnCube("locked", red, {-2, 0, 0});
  MeshRenderer* plain = SpawnCube("plain", red, {2, 0, 0});
  locked->SetFloat("_IsLocked", 1.0f);
  locked->SetColor("_BlendRect", {0, 0, 4, 4});
  engine.Tick();
  ASSERT_EQ(frame().draws.size(), 2u);
  for (const RecordedDraw& d : frame().draws) {
    // The order of the two draws is not assumed; each is recognised by its material. The locked
    // renderer draws with a material other than red, since its properties were set on the
    // renderer.
    const bool isLocked = d.material == locked->renderMaterial();
    // A property that was never set reads as 0, so HasColor in the next check is what tells unset
    // from zero.
    EXPECT_EQ(d.material->GetFloat("_IsLocked"), isLocked ? 1.0f : 0.0f);
    EXPECT_EQ(d.material->HasColor("_BlendRect"), isLocked);
  }
  EXPECT_EQ(plain->renderMaterial(), red.get()) << "the shared material is untouched";
  EXPECT_FALSE(red->HasFloat("_IsLocked"));
}

TEST_F(MetaRenderTest, AnAlwaysDepthTestIsDrawnAfterEverything) {
  auto always = std::make_shared<Material>(ShaderKind::Lit, "always");
  // The value 8 moves the material to the overlay queue although SetRenderQueue has not been
  // called.
  always->SetFloat("_ZTest", 8);
  auto glass = std::make_shared<Material>(ShaderKind::UnlitTransparent, "glass");
  // The overlay cube is the nearest; without its depth test it would still draw last.
  MeshRenderer* over = SpawnCube("over", always, {0, 0, -5});
  SpawnCube("far", std::make_shared<Material>(ShaderKind::Lit, "far"), {0, 0, 5});
  SpawnCube("glass", glass, {0, 0, 2});
  SpawnField(10);
  engine.Tick();
  const FrameRecord& f = frame();
  // The field adds nothing here, as instanced draws are recorded in a list apart. What is left is
  // the far cube, the glass and the overlay cube, in that order.
  ASSERT_EQ(f.draws.size(), 3u);
  EXPECT_EQ(f.draws.back().material, over->renderMaterial());
  EXPECT_EQ(f.draws[1].material, glass.get());
  EXPECT_EQ(always->renderQueue(), RenderQueue::kOverlay);
  // The _ZTest property is still 8 at this point, so the queue now comes from the explicit call
  // and no longer from the property.
  always->SetRenderQueue(RenderQueue::kGeometry);
  EXPECT_EQ(always->renderQueue(), RenderQueue::kGeometry) << "a queue set by hand wins";
}

TEST(MaterialZTest, ReadsAsACompareFunctionOrLessEqual) {
  // Values from 1 to 8 are kept as they are. What lies outside, such as 0, 9 and -3, falls back to
  // 4, and so do NaN and infinity, which have no integer to convert to.
  struct Case {
    float value;
    int want;
  } cases[] = {{8, 8},
               {2, 2},
               {1, 1},
               {0, 4},
               {9, 4},
               {-3, 4},
               {std::numeric_limits<float>::quiet_NaN(), 4},
               {std::numeric_limits<float>::infinity(), 4}};
  for (const Case& c : cases) {
    Material m;
    m.SetFloat("_ZTest", c.value);
    EXPECT_EQ(m.zTest(), c.want) << c.value;
    // Only 8 changes the queue; the fallback value leaves the material among the ordinary
    // geometry.
    EXPECT_EQ(m.renderQueue(), c.want == 8 ? RenderQueue::kOverlay : RenderQueue::kGeometry);
  }
  EXPECT_EQ(Material().zTest(), ZTest::kLessEqual);
}

TEST(InstanceRecord, PacksItsColourIntoFourBytes) {
  // Red sits in the lowest byte and alpha in the highest, so opaque red is FF at both ends with
  // zeros between.
  EXPECT_EQ(InstanceRecord::PackColor({1, 0, 0, 1}), 0xFF0000FFu);
  // Channels are clamped to 0..1 and rounded: 0.5 becomes 127.5 and then 0x80, 2.0 becomes 0xFF,
  // and an alpha of -1 becomes 0.
  EXPECT_EQ(InstanceRecord::PackColor({0, 0.5f, 2.0f, -1}), 0x00FF8000u);
  EXPECT_EQ(InstanceRecord::PackColor({std::nanf(""), 0, 0, 0}), 0u);
}

TEST(BladeMesh, RedRunsUpTheBladeAndItNarrowsToThePoint) {
  auto blade = MakeBladeMesh(4);
  // Validate returns a text that is empty for a sound mesh. It is asserted first because the loop
  // below indexes positions and colours together.
  ASSERT_TRUE(blade->Validate().empty()) << blade->Validate();
  EXPECT_EQ(blade->vertexCount(), 10u);
  for (size_t i = 0; i < blade->vertexCount(); ++i) {
    const glm::vec3 p = blade->data.positions[i];
    EXPECT_FLOAT_EQ(blade->data.colors[i].r, p.y);
    // The half width shrinks linearly with height: 0.5 at y = 0, 0.25 at y = 0.5, and 0 at the
    // point.
    EXPECT_NEAR(std::abs(p.x), 0.5f * (1.0f - p.y), 1e-6f);
  }
}

}  // namespace
