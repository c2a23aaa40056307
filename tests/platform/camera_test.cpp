/*
 * Checks where a camera puts world points on the screen, and how CameraBrain moves the main camera
 * between virtual ones. The projection tests share TopDownCamera for the pose and compare points
 * with each other, or the matrix with one built afresh. The brain test steps the world in fixed
 * frames, so each height it reads belongs to a known moment of the blend.
 */
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

using namespace platform;

namespace {

// The game's view: high above and behind the player, looking down at 68°.
Camera* TopDownCamera(World& world) {
  // No fixture resets the engine for these tests, so the clock is put back by hand.
  Time::Reset();
  GameObject* go = world.CreateObject("cam");
  auto* cam = go->AddComponent<Camera>();
  go->transform.localPosition = {0, 30, -12};
  go->transform.SetEulerAngles({68, 0, 0});
  return cam;
}

TEST(CameraTest, TopDownScreenFollowsWorldXAndZ) {
  World world;
  Camera* cam = TopDownCamera(world);
  GameObject* go = cam->gameObject();
  Vector3 c = cam->WorldToScreenPoint({0, 0, 0});
  Vector3 right = cam->WorldToScreenPoint({5, 0, 0});
  Vector3 ahead = cam->WorldToScreenPoint({0, 0, 5});
  EXPECT_GT(c.z, 0.0f) << "the origin is in front of the camera";
  EXPECT_GT(right.x, c.x);
  EXPECT_NEAR(right.y, c.y, 1.0f);
  EXPECT_GT(ahead.y, c.y);
  EXPECT_NEAR(ahead.x, c.x, 1e-3f);
  // A point straight along the view axis lands on the screen centre.
  Vector3 onAxis = go->transform.position() + go->transform.forward() * 20.0f;
  Vector3 p = cam->WorldToScreenPoint(onAxis);
  // Half of a 720 by 1280 view is (360, 640).
  EXPECT_NEAR(p.x, 360.0f, 0.5f);
  EXPECT_NEAR(p.y, 640.0f, 0.5f);
}

TEST(CameraTest, ALensChangeShowsInTheNextProjection) {
  World world;
  Camera* cam = TopDownCamera(world);
  const Vector3 point{6, 0, 4};
  // Projecting once before the change means that a matrix kept from this call would show up as
  // stale below.
  const float wideX = cam->WorldToScreenPoint(point).x;
  cam->fieldOfView = 20.0f;  // a zoom: the point moves away from the centre
  EXPECT_GT(cam->WorldToScreenPoint(point).x, wideX + 10.0f);
  cam->pixelSize = {1280, 720};  // the screen turned: a new aspect
  cam->nearClip = 0.5f;
  cam->farClip = 120.0f;
  const Matrix4x4 fresh = Matrix4x4::Perspective(20.0f, 1280.0f / 720.0f, 0.5f, 120.0f);
  const Matrix4x4 used = cam->projectionMatrix();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(used.m[i], fresh.m[i]) << "element " << i;
}

TEST(CameraTest, BrainBlendsToTheHigherPriorityCamera) {
  Time::Reset();
  World world;
  GameObject* camObj = world.CreateObject("main");
  camObj->AddComponent<Camera>();
  auto* brain = camObj->AddComponent<CameraBrain>();
  brain->blendTime = 1.0f;
  auto* a = world.CreateObject("normal")->AddComponent<VirtualCamera>();
  a->transform()->localPosition = {0, 10, 0};
  // Created inactive, so the first step goes to the camera at height 10 in spite of the higher
  // priority here.
  auto* b = world.CreateObject("boss", nullptr, false)->AddComponent<VirtualCamera>();
  b->priority = 20;
  b->transform()->localPosition = {0, 40, 0};
  brain->cameras = {a, b};
  world.Step(1.0f / 60);
  EXPECT_NEAR(camObj->transform.position().y, 10.0f, 1e-4f);
  b->gameObject()->SetActive(true);
  // 30 frames are half of the 1 second blend. The bounds are wide enough for an eased curve as
  // well as a straight one, which would give 25.
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  float half = camObj->transform.position().y;
  EXPECT_GT(half, 15.0f);
  EXPECT_LT(half, 35.0f);
  // 70 frames in all are about 1.17 seconds, past the end of the blend.
  for (int i = 0; i < 40; ++i) world.Step(1.0f / 60);
  EXPECT_NEAR(camObj->transform.position().y, 40.0f, 1e-3f);
  EXPECT_EQ(brain->live(), b);
}

}  // namespace
