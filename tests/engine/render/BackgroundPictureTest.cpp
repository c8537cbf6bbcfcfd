/*
 * Draws a two-coloured picture behind the scene through the null renderer, then reads pixels or
 * the frame record back to see where it landed. The fixture tags its camera as the main one and
 * lets it clear with a solid colour, which is what makes its view take the picture. Settings show
 * up only once a frame has run, so each change is followed by RunFrames() before anything is read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"

using namespace engine;

namespace {

// A picture with a red left half and a blue right half, 40 x 80 (tall).
std::shared_ptr<Texture> HalfAndHalf() {
  auto t = std::make_shared<Texture>();
  t->image.Resize(40, 80);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 40; ++x) {
      // The green byte is not written here. The test relies on it reading 0, because green is what
      // tells the gradient from the picture.
      uint8_t* p = t->image.Pixel(x, y);
      p[0] = x < 20 ? 255 : 0;
      p[2] = x < 20 ? 0 : 255;
      p[3] = 255;
    }
  return t;
}

class BackgroundPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rs = &engine.AddModule<RenderSystem>();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
  }
  Engine engine{EngineConfig{1.0 / 60.0}};
  RenderSystem* rs = nullptr;
  Camera* camera = nullptr;
};

TEST_F(BackgroundPictureTest, ThePictureCoversTheMainViewUndistortedAboutItsMiddle) {
  // A wide screen shows the picture's full width: red on the left, blue on the right.
  Screen::SetSize(200, 100);
  rs->SetBackgroundGradient({0, 1, 0, 1}, {0, 1, 0, 1});
  rs->SetBackgroundPicture(HalfAndHalf());
  // Covering 200 x 100 takes the larger of 200 / 40 = 5 and 100 / 80 = 1.25, so the picture grows
  // to 200 x 400 and loses rows at the top and bottom. Screen column 190 shows picture column 38,
  // which is blue.
  engine.RunFrames(1);
  Image out;
  ASSERT_TRUE(rs->nullRenderer().ReadPixels(out));
  EXPECT_EQ(out.Pixel(10, 50)[0], 255);
  EXPECT_EQ(out.Pixel(190, 50)[2], 255);
  EXPECT_EQ(out.Pixel(190, 50)[1], 0) << "the picture is over the gradient";
  // A screen taller than the picture crops its sides: the middle columns fill it.
  Screen::SetSize(20, 200);
  // Now the height decides: the scale is 200 / 80 = 2.5, the picture is 100 pixels wide and only
  // its middle 20 show, picture columns 16 to 23. Screen column 2 falls on column 17 (red) and
  // column 17 on column 23 (blue).
  engine.RunFrames(1);
  ASSERT_TRUE(rs->nullRenderer().ReadPixels(out));
  EXPECT_EQ(out.Pixel(2, 100)[0], 255) << "left of the middle";
  EXPECT_EQ(out.Pixel(17, 100)[2], 255) << "right of the middle";

  rs->ClearBackgroundPicture();
  engine.RunFrames(1);
  ASSERT_TRUE(rs->nullRenderer().ReadPixels(out));
  EXPECT_EQ(out.Pixel(2, 100)[1], 255) << "the gradient again";
}

TEST_F(BackgroundPictureTest, OnlyTheMainCameraThatClearsWithAColourGetsIt) {
  Screen::SetSize(100, 100);
  rs->SetBackgroundPicture(HalfAndHalf());
  GameObject* other = GameObject::Create("Overlay");
  auto* overlay = other->AddComponent<Camera>();
  overlay->depth = 1.0f;
  overlay->clearFlags = CameraClearFlags::Depth;
  engine.RunFrames(1);
  const FrameRecord& frame = rs->nullRenderer().lastFrame();
  ASSERT_EQ(frame.views.size(), 2u);
  EXPECT_NE(frame.views[0].view.backgroundPicture, nullptr);
  EXPECT_EQ(frame.views[1].view.backgroundPicture, nullptr);
  // A new version of the picture is a changed frame.
  const uint64_t drawn = rs->framesDrawn();
  engine.RunFrames(1);
  EXPECT_EQ(rs->framesDrawn(), drawn) << "nothing changed";
  // An unchanged scene is not drawn again, so an edit to the pixels has to be announced to reach
  // the screen.
  rs->backgroundPicture()->MarkChanged();
  engine.RunFrames(1);
  EXPECT_EQ(rs->framesDrawn(), drawn + 1);
}

}  // namespace
