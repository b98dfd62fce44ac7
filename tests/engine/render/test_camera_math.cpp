// Camera maths: the left-handed convention on screen, screen <-> world round trips, frustum
// culling and the fit of the sun's shadow box.
#include <gtest/gtest.h>

#include "engine/render/camera_math.h"
#include "engine/render/frustum.h"
#include "engine/render/shadow_fit.h"

namespace eng {
namespace {

// Tests projection, culling and shadow fitting against positions worked out by hand. The camera
// tests send points to this screen and back, the frustum tests place boxes around a view built
// from the same camera matrices, and the shadow test projects corners of the view into the sun's
// map. The centre (640, 360) and other expected pixels follow from this size, so they must change
// with it.
const glm::ivec2 screen(1280, 720);

// Sets the position alone; the tests rely on the default rotation facing +z.
CameraDesc lookingAlongZ() {
    CameraDesc c;
    c.position = {0, 0, 0};
    return c;
}

struct SideCase {
    const char* name;
    Vec3 world;
    int sideX;   // -1 left of centre, 0 centre, 1 right
    int sideY;   // -1 below, 0 centre, 1 above
};

TEST(CameraMath, LeftHandedAxesLandWhereTheyShould) {
    const SideCase cases[] = {
        {"ahead", {0, 0, 10}, 0, 0},
        {"plus x is right", {3, 0, 10}, 1, 0},
        {"minus x is left", {-3, 0, 10}, -1, 0},
        {"plus y is up", {0, 3, 10}, 0, 1},
        {"minus y is down", {0, -3, 10}, 0, -1},
    };
    const CameraDesc cam = lookingAlongZ();
    for (const SideCase& c : cases) {
        const Vec3 s = worldToScreen(cam, screen, c.world);
        // Within half a pixel of the middle counts as centred. Screen y grows upwards here, so a
        // point with plus y must come out above 360.
        const auto side = [](float v, float mid) { return std::abs(v - mid) < 0.5f ? 0 : (v > mid ? 1 : -1); };
        EXPECT_EQ(side(s.x, 640.0f), c.sideX) << c.name;
        EXPECT_EQ(side(s.y, 360.0f), c.sideY) << c.name;
        // Depth, not distance: {3, 0, 10} is about 10.44 m from the camera but must give 10.
        EXPECT_NEAR(s.z, 10.0f, 1e-4f) << c.name << ": z is metres along the view";
    }
    EXPECT_LT(worldToScreen(cam, screen, {0, 0, -5}).z, 0.0f) << "behind the camera";
}

TEST(CameraMath, VerticalFieldOfViewSpansTheScreenHeight) {
    CameraDesc cam = lookingAlongZ();
    cam.fieldOfView = 90.0f;   // at 10 m the view is 20 m tall
    // Half of 90 degrees has tangent 1, so at 10 m the top edge is at y = 10. The half width is
    // that times 1280/720, about 17.78.
    EXPECT_NEAR(worldToScreen(cam, screen, {0, 10, 10}).y, 720.0f, 0.01f);
    EXPECT_NEAR(worldToScreen(cam, screen, {10.0f * 1280 / 720, 0, 10}).x, 1280.0f, 0.01f);
}

TEST(CameraMath, ScreenToWorldAndBackRoundTrips) {
    CameraDesc turned;
    turned.position = {3, 2, -7};
    turned.rotation = glm::angleAxis(glm::radians(35.0f), glm::normalize(Vec3(0.2f, 1, 0.1f)));
    turned.fieldOfView = 50.0f;
    CameraDesc inset = turned;
    // Covers x 640 to 1280 and y 180 to 540, so the point at (0, 0) lies outside it; the round
    // trip must hold there too, without clamping.
    inset.viewport = {0.5f, 0.25f, 0.5f, 0.5f};
    CameraDesc ortho = turned;
    ortho.orthographic = true;
    ortho.orthographicSize = 4.0f;
    const Vec3 points[] = {{640, 360, 5}, {0, 0, 1}, {1279, 719, 250}, {900, 300, 12.5f}};
    for (const CameraDesc* cam : {&turned, &inset, &ortho}) {
        for (const Vec3& p : points) {
            const Vec3 world = screenToWorld(*cam, screen, p);
            const Vec3 back = worldToScreen(*cam, screen, world);
            EXPECT_NEAR(back.x, p.x, 1e-2f);
            EXPECT_NEAR(back.y, p.y, 1e-2f);
            EXPECT_NEAR(back.z, p.z, 1e-3f * p.z);
            // z is the distance along the camera's forward axis.
            const Vec3 forward = cam->rotation * Vec3(0, 0, 1);
            // The round trip alone would still pass if both functions shared the same wrong depth.
            EXPECT_NEAR(glm::dot(world - cam->position, forward), p.z, 1e-3f * p.z);
        }
    }
}

TEST(CameraMath, ViewportRectOffsetsScreenPoints) {
    CameraDesc cam = lookingAlongZ();
    cam.viewport = {0.5f, 0.0f, 0.5f, 1.0f};   // right half
    // The viewport is 640 wide and starts at 640, so its centre is 640 + 320 = 960.
    const Vec3 s = worldToScreen(cam, screen, {0, 0, 10});
    EXPECT_NEAR(s.x, 960.0f, 0.01f);
    EXPECT_NEAR(s.y, 360.0f, 0.01f);
    const PixelRect vp = viewportPixels(cam, screen);
    EXPECT_EQ(vp.x, 640);
    EXPECT_EQ(vp.width, 640);
    EXPECT_EQ(vp.height, 720);
}

TEST(CameraMath, RayThroughTheCentreRunsAlongForward) {
    CameraDesc cam;
    cam.position = {1, 2, 3};
    cam.rotation = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));   // turned to look along +x
    const Ray ray = screenPointToRay(cam, screen, {640, 360});
    EXPECT_NEAR(ray.direction.x, 1.0f, 1e-4f);
    // The ray starts on the near plane, not at the camera, hence the added nearClip.
    EXPECT_NEAR(ray.origin.x, 1.0f + cam.nearClip, 1e-4f);
}

TEST(Frustum, CullsOnlyBoxesWhollyOutside) {
    const CameraDesc cam = lookingAlongZ();
    const Frustum f(cameraMatrices(cam, screen).viewProjection);
    struct Case {
        const char* name;
        Bounds box;
        bool visible;
    };
    // The box from x 5 to 30 is kept for the part in view, and the one around the camera is kept
    // although half of it lies behind.
    const Case cases[] = {
        {"ahead", {{-1, -1, 9}, {1, 1, 11}}, true},
        {"behind", {{-1, -1, -11}, {1, 1, -9}}, false},
        {"far off to the right", {{50, -1, 9}, {52, 1, 11}}, false},
        {"straddling the edge", {{5, -1, 9}, {30, 1, 11}}, true},
        {"past the far clip", {{-1, -1, 1001}, {1, 1, 1003}}, false},
        {"around the camera", {{-1, -1, -1}, {1, 1, 1}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(f.intersects(c.box), c.visible) << c.name;
}

TEST(Frustum, ASweptBoxIsCulledOnlyWhenItsWholeSweepMissesTheView) {
    // The camera at the origin looks along +z; the sweep runs along +x.
    const CameraDesc cam = lookingAlongZ();
    const Frustum f(cameraMatrices(cam, screen).viewProjection);
    const Vec3 along(1, 0, 0);
    struct Case {
        const char* name;
        Bounds box;
        bool reaches;
    };
    // The vector gives a direction, not a length: the box at x -60 would hardly move in a 1 m
    // sweep, yet it must count as reaching the view. The box at x 50 shows that the sweep does not
    // run backwards.
    const Case cases[] = {
        {"in view", {{-1, -1, 9}, {1, 1, 11}}, true},
        {"off to the left, swept into view", {{-60, -1, 9}, {-58, 1, 11}}, true},
        {"off to the right, swept away", {{50, -1, 9}, {52, 1, 11}}, false},
        {"behind the camera", {{-1, -1, -11}, {1, 1, -9}}, false},
        {"straddling the right edge", {{5, -1, 9}, {30, 1, 11}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(f.intersectsSwept(c.box, along), c.reaches) << c.name;
}

TEST(ShadowFit, BoxHoldsTheViewOutToTheShadowDistance) {
    CameraDesc cam;
    cam.position = {10, 3, -4};
    cam.rotation = glm::angleAxis(glm::radians(-30.0f), Vec3(0, 1, 0));
    const float distance = 40.0f;
    const float aspect = 16.0f / 9.0f;
    // The straight-down light is parallel to the world's y axis, where a look-at built with y as
    // its up vector would break down.
    for (const Vec3 light : {Vec3(0.3f, -1, 0.5f), Vec3(0, -1, 0), Vec3(1, -0.2f, 0)}) {
        const SunShadowView v = fitSunShadow(cam, aspect, light, distance, 2048);
        EXPECT_GT(v.texelSize, 0.0f);
        // Three depths at the four screen corners give 12 points. The view out to the distance is
        // convex, so if its corners are inside the box, so is everything between them.
        for (const float d : {cam.nearClip, distance * 0.5f, distance}) {
            for (const Vec2 s : {Vec2(0, 0), Vec2(1280, 720), Vec2(0, 720), Vec2(1280, 0)}) {
                const Vec3 p = screenToWorld(cam, {1280, 720}, {s, d});
                const Vec4 clip = v.viewProjection * Vec4(p, 1.0f);
                for (int k = 0; k < 3; ++k) {
                    EXPECT_LE(std::abs(clip[k] / clip.w), 1.0f) << "distance " << d << " axis " << k;
                }
            }
        }
        // Casters between the box and the sun still land in the map's depth range.
        const Vec3 above = cam.position - glm::normalize(light) * 60.0f;
        // For the straight-down light this point is (10, 63, -4), farther out than the 40 m shadow
        // distance. Depth below -1 would clip such a caster and lose its shadow.
        const Vec4 clip = v.viewProjection * Vec4(above, 1.0f);
        EXPECT_GE(clip.z / clip.w, -1.0f);
    }
}

}  // namespace
}  // namespace eng
