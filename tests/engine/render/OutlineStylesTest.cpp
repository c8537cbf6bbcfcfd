// The outline's styles, its fill pass and the outlines that materials ask for,
// as the headless backend records them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

// Runs every case through a whole engine frame, with a camera at z = -10 and one sphere mesh
// shared by the spawned renderers, so that the recorded draws differ only in what the outline
// settings ask for.
class OutlineStylesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(540, 960);
    rs = &engine.AddModule<RenderSystem>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    mesh = MakeSphereMesh();
  }
  // Each renderer gets a material of its own, so a property set on one does not reach another.
  // Without a parent the object becomes a root.
  MeshRenderer* Spawn(const char* name, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    g->AddComponent<MeshFilter>(mesh);
    return g->AddComponent<MeshRenderer>(std::make_shared<Material>(ShaderKind::Lit, name));
  }
  // Every call advances the engine by one frame. The draws are copied out, so a result stays valid
  // when a later call renders a new frame.
  std::vector<RecordedDraw> Outlines() {
    engine.Tick();
    std::vector<RecordedDraw> out;
    for (const RecordedDraw& d : rs->nullRenderer().lastFrame().draws)
      if (d.pass == RecordedDraw::Pass::Outline) out.push_back(d);
    return out;
  }

  Engine engine{EngineConfig{1.0 / 60.0}};
  RenderSystem* rs = nullptr;
  std::shared_ptr<Mesh> mesh;
};

using Kind = OutlineDraw::Kind;

TEST_F(OutlineStylesTest, EachStyleDrawsItsPartsOverTheAddedRenderers) {
  GameObject* skin = GameObject::Create("Skin");
  Spawn("Body", skin);
  Spawn("Head", skin);
  auto* o = skin->AddComponent<Outline>();
  // The skin object has no renderer itself; the outline has to be given those of its children.
  for (MeshRenderer* r : skin->GetComponentsInChildren<MeshRenderer>()) o->AddRenderer(r);

  o->color = {0, 1, 0, 1};
  std::vector<RecordedDraw> d = Outlines();
  ASSERT_EQ(d.size(), 2u) << "single pass: one outline per renderer";
  EXPECT_EQ(d[0].outlineKind, Kind::Outline);
  EXPECT_EQ(d[0].color, glm::vec4(0, 1, 0, 1));

  o->renderStyle = OutlineRenderStyle::FrontAndBack;
  o->front.color = {1, 0, 0, 1};
  o->back.color = {0, 0, 1, 0.5f};
  d = Outlines();
  // Two parts for each of two renderers make 4. Kind::Hidden at d[1] shows that a renderer's
  // second part follows its first, instead of both front parts coming before the back ones.
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0].outlineKind, Kind::Outline);
  EXPECT_EQ(d[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(d[1].outlineKind, Kind::Hidden);
  EXPECT_EQ(d[1].color, glm::vec4(0, 0, 1, 0.5f));

  // Each part has its switch; the fill draws only with some alpha.
  o->back.enabled = false;
  // With the back part off, the two front outlines remain. The fill is switched on here but its
  // colour has no alpha yet, so the count stays at 2 until SetFillColor gives it 0.5.
  o->fill = true;
  EXPECT_EQ(Outlines().size(), 2u) << "a transparent fill draws nothing";
  o->SetFillColor({0.14f, 1, 0, 0.5f});
  EXPECT_EQ(o->FillMaterial().GetColor(Outline::kFillColorProperty), glm::vec4(0.14f, 1, 0, 0.5f));
  d = Outlines();
  // Now there are two front outlines and two fills, and the fill takes the place in the order that
  // the hidden part had.
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[1].outlineKind, Kind::Fill);
  EXPECT_EQ(d[1].color.a, 0.5f);

  o->SetEnabled(false);
  EXPECT_TRUE(Outlines().empty());
}

TEST_F(OutlineStylesTest, AMaterialWithAnOutlineWidthIsOutlinedInItsOwnColour) {
  MeshRenderer* r = Spawn("Worm");
  EXPECT_TRUE(Outlines().empty());
  // No Outline component exists in this test: a width above 0 on the material is enough, and the
  // renderer is picked up on the next frame.
  r->sharedMaterial()->SetFloat(Outline::kMaterialWidthProperty, 4.0f);
  r->sharedMaterial()->SetColor(Outline::kMaterialColorProperty, {0.2f, 0.1f, 0.0f, 1.0f});
  std::vector<RecordedDraw> d = Outlines();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].width, 4.0f);
  EXPECT_EQ(d[0].color, glm::vec4(0.2f, 0.1f, 0.0f, 1.0f));
  // The colour property stays set, so the width alone decides whether an outline is drawn.
  r->sharedMaterial()->SetFloat(Outline::kMaterialWidthProperty, 0.0f);
  EXPECT_TRUE(Outlines().empty()) << "0 switches it off";
}

}  // namespace
