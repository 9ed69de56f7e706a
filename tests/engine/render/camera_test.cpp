// Camera: the axes convention, screen/world conversions and picking the main camera.
#include "eng/render/camera.h"

#include <gtest/gtest.h>

#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/render/render_system.h"

namespace eng {
namespace {

class CameraSpaces : public ::testing::Test {
 protected:
  void SetUp() override {
    // The null renderer stands in for a 540 by 960 target, which puts the screen centre at (270,
    // 480), the numbers used throughout these tests.
    RenderSystem::Install(world, Renderer::CreateNull({540, 960}));
    cam = CreateObject("cam")->AddComponent<Camera>();
    // Placed 10 units behind the z = 0 plane and not turned, so (1, 2, 0) lies straight ahead at
    // depth 10.
    cam->GetTransform()->SetPosition({1, 2, -10});
  }
  World world;
  Camera* cam = nullptr;
};

TEST_F(CameraSpaces, RightIsRightAndUpIsUpOnScreen) {
  const Vec3 ahead = cam->WorldToScreenPoint({1, 2, 0});
  EXPECT_NEAR(ahead.x, 270, 1e-3f);
  EXPECT_NEAR(ahead.y, 480, 1e-3f);
  EXPECT_NEAR(ahead.z, 10, 1e-4f);
  EXPECT_GT(cam->WorldToScreenPoint({2, 2, 0}).x, 270);
  EXPECT_LT(cam->WorldToScreenPoint({1, 3, 0}).y, 480);  // y grows downwards
  EXPECT_LT(cam->WorldToScreenPoint({1, 2, -20}).z, 0);  // behind
  // Turned to face +X, a point further along +X is ahead of it.
  cam->GetTransform()->SetEulerAngles({0, 90, 0});
  // The point is 10 units along +X from the camera, so after the quarter turn it is centred again
  // at depth 10.
  EXPECT_NEAR(cam->WorldToScreenPoint({11, 2, -10}).x, 270, 1e-3f);
  EXPECT_NEAR(cam->WorldToScreenPoint({11, 2, -10}).z, 10, 1e-4f);
}

TEST_F(CameraSpaces, RaysAndScreenPointsRoundTrip) {
  // Turned about two axes, so a mixed-up axis or sign cannot cancel out as it might with a
  // straight view.
  cam->GetTransform()->SetEulerAngles({20, -15, 0});
  const Vec3 points[] = {{0, 0, 0}, {3, -1, 4}, {-5, 6, 20}};
  for (const Vec3& p : points) {
    const Vec3 s = cam->WorldToScreenPoint(p);
    // The ray needs the screen position alone, while the conversion back to the world below also
    // needs the depth kept in z.
    const ViewRay ray = cam->ScreenPointToRay({s.x, s.y});
    const Vec3 toPoint = Normalized(p - ray.origin);
    EXPECT_GT(Dot(toPoint, ray.direction), 0.99999f);
    const Vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(Distance(back, p), 0.0f, 1e-3f);
  }
  // The ray through the centre runs along the camera's forward axis.
  EXPECT_GT(Dot(cam->ScreenPointToRay({270, 480}).direction, cam->GetTransform()->Forward()), 0.99999f);
}

TEST_F(CameraSpaces, ViewportsAndOrthographicViews) {
  cam->SetViewport({0.5f, 0, 0.5f, 0.5f});
  // The viewport is given in fractions of the target: half of 540 is 270 and half of 960 is 480. A
  // centred point then lands at 270 + 135 = 405, so screen points count from the target's edge,
  // not the viewport's.
  EXPECT_EQ(cam->PixelRect(), Rect(270, 0, 270, 480));
  EXPECT_NEAR(cam->WorldToScreenPoint({1, 2, 0}).x, 405, 1e-3f);
  EXPECT_NEAR(cam->Aspect(), 270.0f / 480.0f, 1e-6f);
  cam->SetViewport({0, 0, 1, 1});
  cam->SetOrthographic(true);
  // The size is half the visible height: the camera is at y = 2, so the top edge is at 2 + 4 = 6.
  cam->SetOrthographicSize(4);
  EXPECT_NEAR(cam->WorldToScreenPoint({1, 6, 0}).y, 0, 1e-3f);   // 4 units up is the top edge
  EXPECT_NEAR(cam->WorldToScreenPoint({1, 6, 50}).y, 0, 1e-3f);  // whatever the distance
}

TEST_F(CameraSpaces, MainIsTheTaggedCameraElseTheFirst) {
  EXPECT_EQ(Camera::Main(), cam);
  Object* second = CreateObject("second");
  Camera* tagged = second->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), cam);
  // The tag outranks creation order, but just while its object is active: deactivating it below
  // brings back the first camera.
  second->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), tagged);
  second->SetActive(false);
  EXPECT_EQ(Camera::Main(), cam);
  // Disabling the component alone is enough to rule a camera out, and the tagged one is still
  // inactive, so none is left.
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace eng
