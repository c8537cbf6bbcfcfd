/*
 * Checks the Camera's conversions between screen, viewport and world against hand-computed
 * geometry, against each other and against the camera's matrices. The conventions pinned here are
 * that an unrotated camera looks along +z with x to the right, that screen points start at the
 * bottom left in pixels, and that their z is the distance along the camera's forward axis. The
 * remaining tests cover the pixel rectangle, visibility of points and boxes, and the choice of the
 * main camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <random>

#include "engine/camera/Camera.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/camera/RenderTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

using namespace engine;

namespace {

void ExpectVecNear(const glm::vec3& a, const glm::vec3& b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps) << "x";
  EXPECT_NEAR(a.y, b.y, eps) << "y";
  EXPECT_NEAR(a.z, b.z, eps) << "z";
}

class CameraTest : public ::testing::Test {
 protected:
  // The screen size is shared by the whole process, so it is set before and restored after each
  // test. At 540 by 960 the centre is (270, 480).
  void SetUp() override { Screen::SetSize(540, 960); }
  void TearDown() override { Screen::SetSize(540, 960); }

  // The quaternion lists w first, so the default {1, 0, 0, 0} is no rotation.
  Camera* MakeCamera(const glm::vec3& position = {}, const glm::quat& rotation = {1, 0, 0, 0}) {
    GameObject* go = GameObject::Create("camera");
    go->transform().SetPositionAndRotation(position, rotation);
    return go->AddComponent<Camera>();
  }

  Engine engine{EngineConfig{1.0 / 60.0}};
  const float aspect = 540.0f / 960.0f;
  // The default vertical field of view is 60 degrees, so half the view's height at distance d is d
  // * tanHalf, about 0.577 d.
  const float tanHalf = std::tan(glm::radians(30.0f));
};

TEST_F(CameraTest, CentreRayLooksAlongForwardFromTheNearPlane) {
  Camera* cam = MakeCamera();
  Ray ray = cam->ScreenPointToRay({270, 480});
  ExpectVecNear(ray.origin, {0, 0, 0.3f}, 1e-6f);
  ExpectVecNear(ray.direction, {0, 0, 1}, 1e-6f);
}

TEST_F(CameraTest, CornerRayMatchesFieldOfViewAndAspect) {
  Camera* cam = MakeCamera();
  EXPECT_FLOAT_EQ(cam->aspect(), aspect);
  Ray ray = cam->ScreenPointToRay({540, 960});  // top right
  EXPECT_NEAR(glm::degrees(std::atan2(ray.direction.y, ray.direction.z)), 30.0f, 1e-4f);
  EXPECT_NEAR(ray.direction.x / ray.direction.z, tanHalf * aspect, 1e-6f);
  // Rays start on the near plane, not at the camera. With the near distance of 0.3 this corner is
  // about (0.097, 0.173, 0.3).
  ExpectVecNear(ray.origin, glm::vec3(tanHalf * aspect, tanHalf, 1.0f) * 0.3f, 1e-6f);

  ray = cam->ScreenPointToRay({0, 0});  // bottom left: left and down
  EXPECT_LT(ray.direction.x, 0.0f);
  EXPECT_LT(ray.direction.y, 0.0f);
}

TEST_F(CameraTest, HandednessOfScreenAxes) {
  // Turned 90 degrees about +y the camera faces +x; its right is then -z.
  Camera* cam = MakeCamera({0, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  ExpectVecNear(cam->WorldToScreenPoint({10, 0, 0}), {270, 480, 10}, 1e-3f);
  EXPECT_GT(cam->WorldToScreenPoint({10, 0, -1}).x, 270.0f);
  EXPECT_GT(cam->WorldToScreenPoint({10, 1, 0}).y, 480.0f);
  // A point behind the camera is recognised by its negative z; x and y alone would not show it.
  EXPECT_LT(cam->WorldToScreenPoint({-10, 0, 0}).z, 0.0f) << "behind";
}

TEST_F(CameraTest, ScreenWorldRoundTripAndMatrices) {
  Camera* cam = MakeCamera({3, -2, 7}, glm::normalize(glm::quat(0.9f, 0.2f, -0.3f, 0.1f)));
  // The fixed seed gives the same 50 points on each run.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  const glm::mat4 vp = cam->viewProjection();
  for (int i = 0; i < 50; ++i) {
    // Depth starts at the near distance of 0.3, so the points lie inside the view and the clip
    // depth checks below hold.
    glm::vec3 screen{u(rng) * 540.0f, u(rng) * 960.0f, 0.3f + u(rng) * 50.0f};
    glm::vec3 world = cam->ScreenToWorldPoint(screen);
    ExpectVecNear(cam->WorldToScreenPoint(world), screen, 2e-3f);
    glm::vec3 viewport = cam->ScreenToViewportPoint(screen);
    ExpectVecNear(cam->ViewportToScreenPoint(viewport), screen, 1e-3f);
    ExpectVecNear(cam->WorldToViewportPoint(world), viewport, 1e-5f);

    // What the renderer's matrices do to the point agrees with the conversions.
    glm::vec4 clip = vp * glm::vec4(world, 1.0f);
    // In perspective the clip w is the distance in front of the camera. Dividing by it gives -1 to
    // 1, which the lines below map to the viewport's 0 to 1.
    EXPECT_NEAR(clip.w, screen.z, 1e-3f);
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-5f);
    EXPECT_GE(clip.z / clip.w, -1.0f - 1e-5f);
    EXPECT_LE(clip.z / clip.w, 1.0f);

    // The ray through the point passes through the world point.
    Ray ray = cam->ScreenPointToRay(glm::vec2(screen));
    glm::vec3 toPoint = world - ray.origin;
    // The direction has unit length, so the cross product's length over the distance is the sine
    // of the angle between them. That makes the tolerance independent of how far away the point
    // is.
    EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction)) / glm::length(toPoint), 0.0f,
                1e-5f);
  }
  // The view matrix puts a point one unit in front at view z -1 (GL looks down -z).
  glm::vec3 ahead = cam->transform().position() + cam->transform().forward();
  // World forward is +z and view forward is -z, so the view matrix must flip z as well as move and
  // rotate.
  ExpectVecNear(glm::vec3(cam->viewMatrix() * glm::vec4(ahead, 1.0f)), {0, 0, -1}, 1e-5f);
}

TEST_F(CameraTest, NearAndFarMapToClipDepthEnds) {
  Camera* cam = MakeCamera();
  glm::mat4 p = cam->projectionMatrix();
  // The near plane must land on -1 and the far plane on +1 after the division by w; 0.3 and 1000
  // are the default distances.
  glm::vec4 n = p * glm::vec4(0, 0, -0.3f, 1);  // view space: in front is -z
  glm::vec4 f = p * glm::vec4(0, 0, -1000.0f, 1);
  EXPECT_NEAR(n.z / n.w, -1.0f, 1e-4f);
  EXPECT_NEAR(f.z / f.w, 1.0f, 1e-4f);
}

TEST_F(CameraTest, Orthographic) {
  Camera* cam = MakeCamera({0, 0, -10});
  cam->orthographic = true;
  // This is half the height of the view: the top edge is 5 units up and the right edge 5 * 0.5625
  // = 2.8125 across.
  cam->orthographicSize = 5.0f;
  Ray ray = cam->ScreenPointToRay({540, 960});
  // The origin moves across the near plane with the pixel, at z = -10 + 0.3 = -9.7, while the
  // direction stays the same.
  ExpectVecNear(ray.origin, {5.0f * aspect, 5.0f, -9.7f}, 1e-5f);
  ExpectVecNear(ray.direction, {0, 0, 1}, 1e-6f);
  // The bottom edge maps to y = 0, and the depth is counted from the camera: 20 - (-10) = 30.
  ExpectVecNear(cam->WorldToScreenPoint({5.0f * aspect, -5.0f, 20.0f}), {540, 0, 30}, 1e-3f);
  glm::vec3 world = cam->ScreenToWorldPoint({100, 200, 4});
  ExpectVecNear(cam->WorldToScreenPoint(world), {100, 200, 4}, 1e-3f);
  glm::vec4 clip = cam->viewProjection() * glm::vec4(5.0f * aspect, 5.0f, 0.0f, 1.0f);
  EXPECT_NEAR(clip.x / clip.w, 1.0f, 1e-5f);
  EXPECT_NEAR(clip.y / clip.w, 1.0f, 1e-5f);
}

TEST_F(CameraTest, PixelRectFromViewportAndTarget) {
  Camera* cam = MakeCamera();
  // The right half of the screen: 270 pixels wide, starting at x = 270. Its centre is therefore at
  // 270 + 135 = 405, since screen points stay relative to the whole screen.
  cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};
  EXPECT_EQ(cam->pixelWidth(), 270);
  EXPECT_EQ(cam->pixelHeight(), 960);
  EXPECT_FLOAT_EQ(cam->aspect(), 270.0f / 960.0f);
  ExpectVecNear(cam->WorldToScreenPoint({0, 0, 5}), {405, 480, 5}, 1e-3f);

  cam->rect = {0, 0, 1, 1};
  // A target replaces the screen as the basis for the pixel size, so the aspect becomes 256 / 128
  // = 2.
  cam->targetTexture = std::make_shared<RenderTarget>(256, 128);
  EXPECT_EQ(cam->pixelWidth(), 256);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  // A set aspect overrides the one derived from the pixel size until it is reset.
  cam->SetAspect(1.0f);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST_F(CameraTest, IsInView) {
  Camera* cam = MakeCamera();
  EXPECT_TRUE(cam->IsInView({0, 0, 10}));
  // At depth 10 the view reaches about 5.77 up; the two points lie one percent inside and outside
  // that edge.
  EXPECT_TRUE(cam->IsInView({0, 10 * tanHalf * 0.99f, 10}));
  EXPECT_FALSE(cam->IsInView({0, 10 * tanHalf * 1.01f, 10}));
  EXPECT_FALSE(cam->IsInView({0, 0, -10}));
}

TEST_F(CameraTest, FrustumTestOfBoxes) {
  Camera* cam = MakeCamera();
  // Brings the far plane in so that the boxes around z = 100 can lie across it or beyond it.
  cam->farClipPlane = 100.0f;
  auto planes = GeometryUtility::CalculateFrustumPlanes(*cam);
  // Every plane faces inwards: the point straight ahead is on the positive side of all six.
  for (const Plane& p : planes) EXPECT_GT(p.GetDistanceToPoint({0, 0, 10}), 0.0f);

  // The left edge is at about x = -2.9 for z = 9 and -3.6 for z = 11. The box from -5 to -2
  // therefore crosses it, while the one ending at -12 is clearly outside.
  struct Case {
    const char* what;
    glm::vec3 min, max;
    bool visible;
  } cases[] = {
      {"ahead", {-1, -1, 9}, {1, 1, 11}, true},
      {"containing the camera", {-1, -1, -1}, {1, 1, 1}, true},
      {"straddling the left plane", {-5, -1, 9}, {-2, 1, 11}, true},
      {"outside left", {-20, -1, 9}, {-12, 1, 11}, false},
      {"above", {-1, 30, 9}, {1, 32, 11}, false},
      {"behind", {-1, -1, -11}, {1, 1, -9}, false},
      {"before the near plane", {-0.01f, -0.01f, 0.0f}, {0.01f, 0.01f, 0.2f}, false},
      {"beyond far", {-1, -1, 101}, {1, 1, 103}, false},
      {"straddling far", {-1, -1, 99}, {1, 1, 103}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, c.min, c.max), c.visible) << c.what;
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera();
  Camera* tagged = MakeCamera();
  // Without a tagged camera the first one made is used.
  EXPECT_EQ(Camera::main(), first);
  tagged->gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  // A disabled camera drops out of both the list and the choice, even when it carries the tag.
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  EXPECT_EQ(Camera::allCameras().size(), 1u);
  // Takes effect without a tick. The tagged camera still exists but is disabled, so no main camera
  // is left.
  DestroyImmediate(&first->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
