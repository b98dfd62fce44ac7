// The garage's small display pieces: the screen capture utility (sizes, offset, what lands in
// the texture), the mirror of the showroom picture and the random pick of one of two children.
#include <gtest/gtest.h>

#include "engine/render/camera_component.h"
#include "engine/render/render_list.h"
#include "engine/ui/ui_raw_image.h"
#include "game/garage/RTtest.h"
#include "game/garage/RenderTextureFree.h"
#include "game/garage/showmopot.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;

namespace {

TEST(RenderTextureFree, CapturesTheScreenOrAZoneAtAnOffset) {
    auto renderer = eng::test::makeGlRenderer(64, 48);
    eng::RenderList list;
    list.addCamera(eng::test::cameraLookingAt({0, 0, -5}, {0, 0, 0}, {1, 0, 0, 1}));
    renderer->render(list);

    RenderTextureFree capture(*renderer);
    const eng::TextureId whole = capture.Capture();
    EXPECT_EQ(renderer->textureSize(whole), glm::ivec2(64, 48));
    // 20.5 and 10.5 round to the even 20 and 10; the offset adds to the size.
    const eng::TextureId part = capture.Capture({4, 4, 20.5f, 10.5f}, 3, 2);
    ASSERT_EQ(renderer->textureSize(part), glm::ivec2(23, 12));

    // Shown over the whole of a black screen: the offset columns stay black, the rest is red.
    eng::RenderList show;
    show.addCamera(eng::test::cameraLookingAt({0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1}));
    show.overlay().drawImage({0, 0, 64, 48}, part);
    renderer->render(show);
    const eng::Image img = renderer->captureFrame();
    EXPECT_TRUE(eng::test::near(img.at(2, 30), {0, 0, 0, 1}, 8));
    EXPECT_TRUE(eng::test::near(img.at(40, 30), {1, 0, 0, 1}, 8));
    EXPECT_TRUE(eng::test::near(img.at(40, 2), {0, 0, 0, 1}, 8));
}

class ShowroomDisplay : public kaasu::testing::GameWorldTest {};

// The mirror takes the picture of "renderimage" (its camera's texture) at once and keeps it.
TEST_F(ShowroomDisplay, MirrorShowsTheShowroomPicture) {
    auto& cam = world.createObject("showroomcamera").addComponent<eng::Camera>();
    cam.setTargetSize({64, 32});
    ASSERT_TRUE(cam.targetTexture());
    world.createObject("renderimage").addComponent<eng::UiRawImage>().camera = &cam;
    eng::GameObject& mirror = world.createObject("paintpreview");
    auto& image = mirror.addComponent<eng::UiRawImage>();
    mirror.addComponent<RTtest>();
    frames(1);
    EXPECT_EQ(image.texture, cam.targetTexture());
    EXPECT_EQ(image.shownTexture(), cam.targetTexture());
}

// Each start shows one of the first two children; over many starts both come up.
TEST_F(ShowroomDisplay, OneOfTwoChildrenShows) {
    int shown[2] = {0, 0};
    for (int i = 0; i < 40; ++i) {
        eng::GameObject& o = world.createObject("mopot");
        eng::GameObject& a = world.createObject("a", &o.transform());
        eng::GameObject& b = world.createObject("b", &o.transform());
        a.setActive(false);
        b.setActive(false);
        o.addComponent<showmopot>();
        frames(1);
        EXPECT_NE(a.activeSelf(), b.activeSelf());
        ++shown[a.activeSelf() ? 0 : 1];
        world.destroy(o);
    }
    EXPECT_GT(shown[0], 0);
    EXPECT_GT(shown[1], 0);
}

}  // namespace
