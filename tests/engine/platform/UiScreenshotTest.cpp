// A real frame through every layer: a lit sphere seen by a camera, and an
// interface canvas with an image and a text on top, read back and probed.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIModule.h"
#include "tests/engine/platform/GlTestSupport.h"
#include "tests/support/NoGlWindow.h"

using namespace engine;
using namespace gltest;

TEST(UiScreenshotTest, LitSphereTextAndImageAtKnownPlaces) {
  std::string reason;
  Window* window = SharedWindow(reason);
  WG_NEED_GL_WINDOW(window, reason);
  const int w = window->width(), h = window->height();
  Screen::SetSize(w, h);

  Engine engine{EngineConfig{1.0 / 60.0}};
  RenderSystem& rs = engine.AddModule<RenderSystem>();
  rs.SetRenderer(&window->renderer());
  engine.AddModule<ui::UIModule>();

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 0, -4});
  Camera* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};

  GameObject* ball = GameObject::Create("Ball");
  ball->AddComponent<MeshFilter>(MakeSphereMesh(1.0f, 48, 32));
  auto red = std::make_shared<Material>(ShaderKind::Lit, "red");
  red->SetColor("_Color", {1.0f, 0.2f, 0.2f, 1.0f});
  ball->AddComponent<MeshRenderer>(red);

  GameObject* canvas = ui::UIFactory::CreateCanvas();
  auto* root = canvas->GetComponent<ui::RectTransform>();
  // A blue square in the lower-left corner.
  ui::Image* image = ui::UIFactory::CreateImage("Square", root, {200, 200}, "", {0, 0, 1, 1});
  auto* imageRt = image->GetComponent<ui::RectTransform>();
  imageRt->SetAnchors({0, 0}, {0, 0});
  imageRt->SetPivot({0, 0});
  imageRt->SetAnchoredPosition({0, 0});
  // White text across the top.
  ui::Text* text =
      ui::UIFactory::CreateText("Title", root, {1080, 300}, "WWWW", 260, ui::FontStyle::Bold);
  text->SetColor({1, 1, 1, 1});
  auto* textRt = text->GetComponent<ui::RectTransform>();
  textRt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  textRt->SetPivot({0.5f, 1.0f});
  textRt->SetAnchoredPosition({0, 0});

  engine.Tick();
  Image img;
  ASSERT_TRUE(window->renderer().ReadPixels(img));
  KeepForInspection(img, "ui-screenshot.png");

  // The sphere: red and lit at the centre.
  Rgb centre = At(img, w / 2, h / 2);
  EXPECT_GT(centre.r, 120);
  EXPECT_GT(centre.r, centre.g + 50);
  // The image covers the lower-left corner.
  EXPECT_TRUE(Near(At(img, 2, 2), {0, 0, 255}, 8));
  // The text: white glyph pixels in the top band, none below it outside the sphere.
  ui::Rect band = textRt->screenRect();
  int white = 0;
  for (int y = static_cast<int>(band.yMin()); y < static_cast<int>(band.yMax()); ++y)
    for (int x = 0; x < w; ++x) {
      if (y < 0 || y >= h) continue;
      Rgb p = At(img, x, y);
      if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
    }
  EXPECT_GT(white, 20) << "the text is drawn in its band";
  EXPECT_TRUE(Near(At(img, w - 2, h / 2 - h / 4), {0, 0, 0}, 8)) << "background elsewhere";
  rs.SetRenderer(nullptr);
}
