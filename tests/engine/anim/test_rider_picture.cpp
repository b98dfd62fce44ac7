// The procedural rider as a player sees it: seated on a bike-sized box, the animator's riding
// pose with both hands and both feet brought by IK onto four markers (grips and footrests), its
// ragdoll built and waiting, drawn by the GL renderer on SDL's offscreen driver. The picture is
// written to the test's temporary folder and copied to /tmp/rider.png for a person to look at.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/animator.h"
#include "engine/anim/humanoid_names.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/anim/ragdoll.h"
#include "engine/render/camera_component.h"
#include "engine/render/light_component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png_file.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"
#include "rig_dressing.h"
#include "tests/engine/render/render_test_support.h"

using namespace eng;

namespace {

constexpr float frameTime = 1.0f / 60.0f;
constexpr float seatTop = 0.86f;            // metres: the bike box's top, just under the seated pelvis
constexpr float pelvisHalfHeight = 0.08f;   // metres: half the rig's pelvis box

// Puts the rider's hands and feet on its four markers every animated frame, as the game's rider
// holds the grips and stands on the footrests.
struct HoldMarkers : Component, AnimatorIKListener {
    std::array<Ref<GameObject>, ikGoalCount> markers;   // by IkGoal
    void onAnimatorIK(Animator& a) override {
        for (int g = 0; g < ikGoalCount; ++g) {
            const GameObject* m = markers[static_cast<std::size_t>(g)].get();
            if (!m) continue;
            a.setIKPosition(static_cast<IkGoal>(g), m->transform().position());
            a.setIKPositionWeight(static_cast<IkGoal>(g), 1.0f);
        }
    }
};

struct Marker {
    IkGoal goal;
    std::string_view bone;
    Vec3 position;
};

// Footrests a little lower and further back than the riding pose puts the feet, grips a little
// wider and lower than its hands: the IK has real work to do.
const std::array<Marker, 4> markerPlaces{{
    {IkGoal::LeftFoot, bones::leftFoot, {-0.21f, 0.40f, 0.22f}},
    {IkGoal::RightFoot, bones::rightFoot, {0.21f, 0.40f, 0.22f}},
    {IkGoal::LeftHand, bones::leftHand, {-0.33f, 1.13f, 0.63f}},
    {IkGoal::RightHand, bones::rightHand, {0.33f, 1.13f, 0.63f}},
}};

class RiderPicture : public test::AnimWorldTest {
protected:
    void SetUp() override {
        AnimWorldTest::SetUp();
        registerRenderTypes();
        render.useRenderer(gl.get());
    }
    void TearDown() override { render.useRenderer(nullptr); }

    GameObject& box(const char* name, Vec3 position, Vec3 size, Color color) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(position);
        MeshRenderer& r = o.addComponent<MeshRenderer>();
        r.shape.shape = "box";
        r.shape.size = size;
        MaterialDesc paint;
        paint.color = color;
        r.setSharedMaterial(render.library().material(paint));
        return o;
    }

    GameObject& marker(Vec3 position) {
        GameObject& o = world.createObject("marker");
        o.transform().setPosition(position);
        MeshRenderer& r = o.addComponent<MeshRenderer>();
        r.shape.shape = "sphere";
        r.shape.radius = 0.03f;
        MaterialDesc glow;
        glow.shader = ShaderKind::UnlitColor;
        glow.color = Color{1, 0, 1, 1};
        r.setSharedMaterial(render.library().material(glow));
        return o;
    }

    void stage() {
        camera = &world.createObject("Main Camera");
        camera->setTag("MainCamera");
        view(-1.0f);
        Camera& c = camera->addComponent<Camera>();
        c.fieldOfView = 45.0f;
        c.backgroundColor = sky;
        GameObject& sun = world.createObject("sun");
        sun.transform().setRotation(eulerToQuat(Vec3(50, -30, 0)));
        sun.addComponent<Light>();
        world.createObject("lighting").addComponent<SceneLighting>();
        box("ground", Vec3(0, -0.05f, 0.3f), Vec3(6, 0.1f, 6), {0.45f, 0.47f, 0.42f, 1});
        // Long, narrow and as high as the seat: the rider straddles it.
        box("bike", Vec3(0, 0.5f * seatTop, 0.2f), Vec3(0.2f, seatTop, 1.9f), {0.85f, 0.62f, 0.15f, 1});

        // The rider as the game has it: rig, animator, IK onto the bike, and its ragdoll waiting.
        GameObject& player = world.createObject("Player");
        armature = &buildHumanoid(world, player.transform(), riderSize());
        test::dressRig(player, render);
        player.addComponent<Ragdoll>(riderRagdoll(riderSize()));
        animator = &player.addComponent<Animator>();
        animator->controller = AnimatorLibrary::instance().tryFind("rider");
        animator->setFloat("speed", 10.0f);   // riding along: the seated pose
        HoldMarkers& hold = player.addComponent<HoldMarkers>();
        for (const Marker& m : markerPlaces) hold.markers[static_cast<std::size_t>(m.goal)] = &marker(m.position);
    }

    // From in front of the rider and to one side (-1 its left, 1 its right), a little above.
    void view(float side) {
        camera->transform().setPosition(Vec3(side * 1.3f, 1.8f, 2.6f));
        camera->transform().setRotation(lookRotation(Vec3(0.0f, 0.85f, 0.25f) - camera->transform().position()));
    }

    Vec3 onScreen(Vec3 world) const { return render.mainCamera()->worldToScreenPoint(world); }

    static constexpr Color sky{0.55f, 0.7f, 0.9f, 1.0f};
    std::unique_ptr<Renderer> gl = test::makeGlRenderer(640, 480);
    RenderSystem& render = world.system<RenderSystem>();
    GameObject* camera = nullptr;
    GameObject* armature = nullptr;
    Animator* animator = nullptr;
};

// Pixels around `at` (screen) that the two pictures show differently.
int changedAround(const Image& a, const Image& b, Vec3 at, int reach) {
    const int cx = static_cast<int>(at.x);
    const int cy = static_cast<int>(at.y);
    int changed = 0;
    for (int y = std::max(cy - reach, 0); y <= std::min(cy + reach, a.height() - 1); ++y)
        for (int x = std::max(cx - reach, 0); x <= std::min(cx + reach, a.width() - 1); ++x)
            changed += std::abs(test::brightness(a.at(x, y)) - test::brightness(b.at(x, y))) > 30;
    return changed;
}

TEST_F(RiderPicture, SeatedRiderHoldsGripsAndFootrestsInThePicture) {
    ASSERT_TRUE(gl->drawsPixels());
    stage();
    for (int i = 0; i < 30; ++i) world.frame(frameTime);
    ASSERT_EQ(animator->currentState().name, "Riding");

    // The limbs end on the markers, and the rider sits on the box, not in it.
    for (const Marker& m : markerPlaces)
        EXPECT_LT(glm::length(animator->bone(m.bone)->position() - m.position), 0.01f) << m.bone;
    EXPECT_GT(animator->bone(bones::pelvis)->position().y - pelvisHalfHeight, seatTop - 0.01f);

    // Each side's hand and foot, seen from that side (the box hides the far foot), is drawn
    // around its marker: the picture differs there from the same view without the rider.
    constexpr int reach = 8;   // pixels around the marker's centre
    constexpr int enough = (2 * reach + 1) * (2 * reach + 1) / 5;
    for (const float side : {-1.0f, 1.0f}) {
        view(side);
        world.frame(frameTime);
        const Image withRider = gl->captureFrame();
        if (side < 0) {
            const std::string path = ::testing::TempDir() + "kaasu_rider_picture.png";
            render.saveScreenshot(path);
            EXPECT_EQ(readPng(path).at(320, 240), withRider.at(320, 240));
            // Only a copy for a person to look at: another user's old copy there must not fail the test.
            std::error_code notCopied;
            std::filesystem::copy_file(path, "/tmp/rider.png", std::filesystem::copy_options::overwrite_existing,
                                       notCopied);
        }
        armature->setActive(false);
        world.frame(frameTime);
        const Image withoutRider = gl->captureFrame();
        armature->setActive(true);
        for (const Marker& m : markerPlaces) {
            if ((m.position.x < 0) != (side < 0)) continue;
            const Vec3 s = onScreen(m.position);
            ASSERT_TRUE(s.x > reach && s.y > reach && s.x < 640 - reach && s.y < 480 - reach) << m.bone << " off the picture";
            EXPECT_GT(changedAround(withRider, withoutRider, s, reach), enough) << m.bone;
        }
    }
}

}  // namespace
