// The GL renderer's 3D picture, read back as pixels: colours, the left-handed view, shadows,
// fog, blending, textures, lights, culling, batching and several cameras.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/camera_math.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/png_file.h"
#include "render_test_support.h"

namespace eng {
namespace {

using test::at;
using test::cameraLookingAt;
using test::near;

// Renders small 3D scenes with the GL renderer and checks the pixels and counters that come back.
// A test puts cameras, lights and meshes in the list, calls frame() and samples the picture. Where
// a world point matters, worldToScreen with the same camera gives the pixel to look at, counted
// from the bottom left. Draws and cameras pile up in the list, so tests with several cases clear
// it before each one. Unlit materials are used where the colour read back should be the material's
// own.
class GlScene : public ::testing::Test {
protected:
    std::unique_ptr<Renderer> renderer = test::makeGlRenderer();
    glm::ivec2 size = renderer->screenSize();
    MeshId box = renderer->createMesh(makeBox());
    MeshId plane = renderer->createMesh(makePlane({20, 20}));
    RenderList list;

    Image frame() {
        renderer->render(list);
        return renderer->captureFrame();
    }
    static Material unlit(Color c) { return {.shader = ShaderKind::UnlitColor, .color = c}; }
};

TEST_F(GlScene, RedBoxInFrontOfTheCameraFillsTheCentreAndTheScreenshotSaysSo) {
    ASSERT_TRUE(renderer->drawsPixels());
    EXPECT_EQ(size, glm::ivec2(320, 240));
    const Color clear{0.2f, 0.4f, 0.6f, 1.0f};
    list.addCamera(cameraLookingAt({0, 0, -4}, {0, 0, 0}, clear));
    // The light travels mostly along +z, away from the camera, so it falls on the face the camera
    // sees. The shade of a lit surface depends on that angle, so the centre is checked with limits
    // instead of an exact colour.
    list.setSun({.direction = {0.2f, -0.3f, 1.0f}, .shadows = ShadowType::None});
    const Material red{.color = {1, 0, 0, 1}};
    list.addMesh(box, red, Mat4(1.0f));
    renderer->render(list);

    const std::string path = (std::filesystem::temp_directory_path() / "kaasu_render_redbox.png").string();
    renderer->saveScreenshot(path);
    const Image shot = readPng(path);
    // Removed before the size checks, because a failed ASSERT leaves the test at once and the file
    // would stay behind.
    std::filesystem::remove(path);
    ASSERT_EQ(shot.width(), 320);
    ASSERT_EQ(shot.height(), 240);
    const Rgba8 centre = shot.at(160, 120);
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    for (const glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(319, 0), glm::ivec2(0, 239), glm::ivec2(319, 239)})
        EXPECT_TRUE(near(shot.at(corner.x, corner.y), clear, 2)) << corner.x << "," << corner.y;
    EXPECT_EQ(shot.at(160, 120), renderer->captureFrame().at(160, 120)) << "file and frame agree";
}

TEST_F(GlScene, LeftHandedViewPutsPlusXOnTheRightAndPlusYUp) {
    const CameraDesc cam = cameraLookingAt({0, 0, -10}, {0, 0, 0});
    list.addCamera(cam);
    const Material red = unlit({1, 0, 0, 1});
    const Material blue = unlit({0, 0, 1, 1});
    const Material green = unlit({0, 1, 0, 1});
    list.addMesh(box, red, at({3, 0, 0}));
    list.addMesh(box, blue, at({-3, 0, 0}));
    list.addMesh(box, green, at({0, 3, 0}));
    // A box placed with screenToWorld lands on the pixel it was asked for.
    const Material white = unlit({1, 1, 1, 1});
    // The camera is 10 away from the origin, so a distance of 10 puts the box on the plane z = 0.
    // Row 200 of 240 is near the top; with y upside down the box would show at row 40 instead.
    const Vec3 placed = screenToWorld(cam, size, {60, 200, 10});
    list.addMesh(box, white, at(placed, Vec3(0.3f)));
    const Image img = frame();

    const Vec3 r = worldToScreen(cam, size, {3, 0, 0});
    EXPECT_GT(r.x, 200.0f);
    EXPECT_TRUE(near(img.at(static_cast<int>(r.x), static_cast<int>(r.y)), {1, 0, 0, 1}));
    // The red and blue boxes lie mirrored about column 160, so 320 - x finds the blue one: red at
    // column 220 means blue at 100. A mirrored view would swap them.
    EXPECT_TRUE(near(img.at(320 - static_cast<int>(r.x), static_cast<int>(r.y)), {0, 0, 1, 1}));
    const Vec3 g = worldToScreen(cam, size, {0, 3, 0});
    EXPECT_GT(g.y, 160.0f);
    EXPECT_TRUE(near(img.at(static_cast<int>(g.x), static_cast<int>(g.y)), {0, 1, 0, 1}));
    EXPECT_TRUE(near(img.at(60, 200), {1, 1, 1, 1}));
}

// A mirrored camera shows a box above the plane where its reflection would be: below the plane
// on screen, and drawn whole although every triangle of the reflection winds the other way.
TEST_F(GlScene, AMirroredCameraShowsTheReflectionBelowItsPlane) {
    CameraDesc cam = cameraLookingAt({0, 0, -10}, {0, 0, 0});
    cam.mirrored = true;
    cam.mirrorHeight = 0.0f;
    list.addCamera(cam);
    const Material red = unlit({1, 0, 0, 1});   // the list keeps a pointer to it until the frame
    list.addMesh(box, red, at({0, 3, 0}));
    const Image img = frame();
    const Vec3 reflected = worldToScreen(cam, size, {0, 3, 0});
    CameraDesc plain = cam;
    plain.mirrored = false;
    const Vec3 real = worldToScreen(plain, size, {0, -3, 0});
    EXPECT_NEAR(reflected.y, real.y, 0.01f) << "y 3 reflects to y -3";
    EXPECT_LT(reflected.y, 100.0f);
    EXPECT_TRUE(near(img.at(static_cast<int>(reflected.x), static_cast<int>(reflected.y)), {1, 0, 0, 1}));
    EXPECT_FALSE(near(img.at(160, 240 - static_cast<int>(reflected.y)), {1, 0, 0, 1})) << "nothing above";
}

// A floor that reflects shows the mirrored camera's picture only where the floor itself is drawn,
// and only where that picture has something in it: a box standing in front of the floor hides the
// reflection behind it, and the background above the floor never shows it.
TEST_F(GlScene, AReflectiveFloorShowsTheMirroredPictureOnlyWhereItIsDrawn) {
    const RenderTargetId mirrorTarget = renderer->createRenderTarget(size);
    CameraDesc mirror = cameraLookingAt({0, 3, -8}, {0, 0, 0}, {0, 0, 0, 0});   // see-through clear
    mirror.target = mirrorTarget;
    mirror.mirrored = true;
    mirror.cullingMask = 1u << 1;   // sees only the red box on layer 1
    CameraDesc cam = cameraLookingAt({0, 3, -8}, {0, 0, 0}, {0, 0, 1, 1});
    cam.reflection = renderer->renderTargetTexture(mirrorTarget);
    cam.cullingMask = 1u;           // layer 0 only: the floor and the blocker
    list.environment.ambient = {1, 1, 1, 1};   // no sun: a lit surface shows its own colour
    const Material floor{.color = {0, 1, 0, 1}, .smoothness = 0.0f, .reflectivity = 0.5f};
    const Material blocker{.color = {1, 1, 1, 1}, .smoothness = 0.0f};
    const Material red = unlit({1, 0, 0, 1});
    list.addMesh(plane, floor, Mat4(1.0f));
    list.addMesh(box, red, at({0, 1, 0}, Vec3(4, 1, 1)), {.layer = 1});
    // On the line of sight to the reflection of the box's left end (the floor under it is at x -0.5).
    list.addMesh(box, blocker, at({-0.625f, 0.5f, -3}, Vec3(0.6f, 0.6f, 0.2f)));
    list.addCamera(mirror);
    list.addCamera(cam);
    const Image img = frame();

    const Vec3 reflected = worldToScreen(mirror, size, {1, 1, 0});   // the box's right end, on the floor
    const Vec3 hidden = worldToScreen(mirror, size, {-1, 1, 0});     // its left end, behind the blocker
    const Vec3 bare = worldToScreen(cam, size, {3.5f, 0, -3});       // floor with nothing reflected
    const Vec3 sky = worldToScreen(cam, size, {0, 3, 6});            // above the floor: no surface
    EXPECT_TRUE(near(img.at(int(reflected.x), int(reflected.y)), {0.5f, 0.5f, 0, 1}, 6)) << "half floor, half box";
    EXPECT_TRUE(near(img.at(int(hidden.x), int(hidden.y)), {1, 1, 1, 1}, 4)) << "the blocker stays in front";
    EXPECT_TRUE(near(img.at(int(bare.x), int(bare.y)), {0, 1, 0, 1}, 4)) << "a see-through picture leaves it";
    EXPECT_TRUE(near(img.at(int(sky.x), int(sky.y)), {0, 0, 1, 1}, 2)) << "never laid over the background";

    // Without a picture (none, or its target gone) the reflective floor is its own colour.
    for (const bool gone : {false, true}) {
        list.clear();
        cam.reflection = gone ? renderer->renderTargetTexture(mirrorTarget) : TextureId{};
        if (gone) renderer->destroyRenderTarget(mirrorTarget);
        list.addMesh(plane, floor, Mat4(1.0f));
        list.addCamera(cam);
        const Image plain = frame();
        EXPECT_TRUE(near(plain.at(int(reflected.x), int(reflected.y)), {0, 1, 0, 1}, 4)) << gone;
    }
}

TEST_F(GlScene, SunShadowDarkensTheGroundUnderACaster) {
    // The sun straight down; a box hangs 2 m over the ground point at the origin.
    const CameraDesc cam = cameraLookingAt({0, 6, -6}, {0, 0, 0});
    const Vec3 spot = worldToScreen(cam, size, {0, 0, 0});
    const Vec3 open = worldToScreen(cam, size, {3, 0, 0});
    const Material ground{.color = {0.8f, 0.8f, 0.8f, 1}};
    const Material grey{.color = {0.5f, 0.5f, 0.5f, 1}};
    struct Case {
        const char* name;
        ShadowType type;
        bool casts;
        bool receives;
        bool darker;
        ShadowResolution resolution = ShadowResolution::High;
    };
    // The resolutions run low, high, low: the map is made again at each change and still works.
    const Case cases[] = {
        {"soft", ShadowType::Soft, true, true, true},
        {"hard", ShadowType::Hard, true, true, true},
        {"soft on a low-resolution map", ShadowType::Soft, true, true, true, ShadowResolution::Low},
        {"hard on a very high one", ShadowType::Hard, true, true, true, ShadowResolution::VeryHigh},
        {"soft on a low one again", ShadowType::Soft, true, true, true, ShadowResolution::Low},
        {"no shadows", ShadowType::None, true, true, false},
        {"caster does not cast", ShadowType::Soft, false, true, false},
        {"ground does not receive", ShadowType::Soft, true, false, false},
    };
    for (const Case& c : cases) {
        list.clear();
        list.addCamera(cam);
        list.setSun({.direction = {0, -1, 0}, .shadows = c.type, .shadowStrength = 1.0f, .shadowResolution = c.resolution});
        list.addMesh(plane, ground, Mat4(1.0f), {.receiveShadows = c.receives});
        list.addMesh(box, grey, at({0, 2, 0}), {.castShadows = c.casts});
        const Image img = frame();
        const int under = test::brightness(img.at(static_cast<int>(spot.x), static_cast<int>(spot.y)));
        const int lit = test::brightness(img.at(static_cast<int>(open.x), static_cast<int>(open.y)));
        if (c.darker)
            EXPECT_LT(under, lit * 0.6) << c.name;
        else
            EXPECT_NEAR(under, lit, 6) << c.name;
    }
}

TEST_F(GlScene, ShadowPassDrawsOnlyCastersWhoseShadowCanReachTheView) {
    // The sun slants down towards +x; the ground itself casts nothing, so the count is the box's.
    // Every box below lies inside the shadow map's box, which is a sphere around the view.
    const CameraDesc cam = cameraLookingAt({0, 6, -6}, {0, 0, 0});
    const Material ground{.color = {0.8f, 0.8f, 0.8f, 1}};
    const Material grey{.color = {0.5f, 0.5f, 0.5f, 1}};
    const auto onScreen = [&](Vec3 p) {
        const Vec3 s = worldToScreen(cam, size, p);
        return s.z > 0.0f && s.x >= 0.0f && s.x < static_cast<float>(size.x) && s.y >= 0.0f &&
               s.y < static_cast<float>(size.y);
    };
    struct Case {
        const char* name;
        Mat4 world;
        bool drawn;
    };
    const Case cases[] = {
        {"in view", at({0, 1, 0}), true},
        {"off to the left, its shadow falls into view", at({-14, 12, 0}), true},
        {"off to the right, its shadow falls further away", at({14, 1, 0}), false},
        {"behind the camera", at({0, 1, -12}), false},
        {"straddling the right edge", at({9, 0.5f, 0}, {10, 1, 1}), true},
    };
    ASSERT_FALSE(onScreen({-14, 12, 0}));
    ASSERT_FALSE(onScreen({14, 1, 0}));
    ASSERT_TRUE(onScreen({5, 0.5f, 0}));
    ASSERT_FALSE(onScreen({13, 0.5f, 0}));
    for (const ShadowType type : {ShadowType::Hard, ShadowType::Soft}) {
        for (const Case& c : cases) {
            list.clear();
            list.addCamera(cam);
            list.setSun({.direction = {1, -1, 0}, .shadows = type, .shadowStrength = 1.0f});
            list.addMesh(plane, ground, Mat4(1.0f), {.castShadows = false});
            list.addMesh(box, grey, c.world);
            const Image img = frame();
            EXPECT_EQ(renderer->stats().shadowCasters, c.drawn ? 1 : 0) << c.name;
            if (c.world == at({-14, 12, 0})) {
                // Its shadow is on the ground near (-2, 0, 0), well inside the picture.
                const Vec3 spot = worldToScreen(cam, size, {-2, 0, 0});
                const Vec3 open = worldToScreen(cam, size, {3, 0, 0});
                EXPECT_LT(test::brightness(img.at(static_cast<int>(spot.x), static_cast<int>(spot.y))),
                          test::brightness(img.at(static_cast<int>(open.x), static_cast<int>(open.y))) * 0.6)
                    << c.name;
            }
        }
    }
}

TEST_F(GlScene, AMeshOfSeveralPartsInSeveralPlacesGoesIntoTheShadowMapAsOneDraw) {
    // Two balls of two colours in one mesh (one part each), hung over the ground in three places,
    // the sun slanting down towards +x. The balls are fine enough that the mesh is no small caster
    // (those share a draw whatever their mesh). Shadow draws are the calls a frame with shadows
    // makes beyond one without.
    const MeshData ball = makeSphere(0.5f, 24, 16);
    ASSERT_GT(ball.vertices.size(), 256u);
    const MeshPart pieces[] = {{&ball, at({0, 1, 0}), 0}, {&ball, at({0, 1, 2}), 1}};
    const MeshId pair = renderer->createMesh(mergeMeshes(pieces));
    const CameraDesc cam = cameraLookingAt({0, 10, -6}, {0, 0, 1});
    const Material ground{.color = {0.8f, 0.8f, 0.8f, 1}};
    const Material red{.color = {0.8f, 0.2f, 0.2f, 1}};
    const Material blue{.color = {0.2f, 0.2f, 0.8f, 1}};
    const Material* both[] = {&red, &blue};
    const Material* firstOnly[] = {&red, nullptr};
    const float xs[] = {-4, 0, 4};
    const auto draws = [&](ShadowType type, bool lastHasBoth) {
        list.clear();
        list.addCamera(cam);
        list.setSun({.direction = {1, -1, 0}, .shadows = type, .shadowStrength = 1.0f});
        list.addMesh(plane, ground, Mat4(1.0f), {.castShadows = false});
        for (const float x : xs) list.addMesh(pair, x == xs[2] && !lastHasBoth ? firstOnly : both, at({x, 0, 0}));
        Image img = frame();
        return std::pair{renderer->stats().drawCalls, std::move(img)};
    };
    const auto [withShadows, img] = draws(ShadowType::Hard, true);
    EXPECT_EQ(withShadows - draws(ShadowType::None, true).first, 1);
    // Each place's balls both cast: the ground just beside each ball on the far side from the sun
    // is dark, the ground between the places is lit.
    const auto at2 = [&](Vec3 p) {
        const Vec3 s = worldToScreen(cam, size, p);
        return test::brightness(img.at(static_cast<int>(s.x), static_cast<int>(s.y)));
    };
    const int open = at2({-6, 0, 1});
    for (const float x : xs) {
        EXPECT_LT(at2({x + 1.1f, 0, 0}), open * 0.6) << "first part at " << x;
        EXPECT_LT(at2({x + 1.1f, 0, 2}), open * 0.6) << "second part at " << x;
    }
    // One place without its second part: the parts' places differ, so they go in one by one.
    EXPECT_EQ(draws(ShadowType::Hard, false).first - draws(ShadowType::None, false).first, 2);
}

// A merged mesh cut into pieces, one ball each (see MeshData::pieces): each frame sends only the
// balls the view sees, and into the shadow map those whose shadow can reach it, and draws the
// same picture as the mesh sent whole.
TEST_F(GlScene, AMeshCutIntoPiecesSendsOnlyThePiecesInViewOrShadowingItAndLooksAsWhole) {
    const MeshData ball = makeSphere(0.5f, 24, 16);
    const auto ballVertices = static_cast<int>(ball.vertices.size());
    ASSERT_GT(ballVertices, 384) << "each ball costs more than a draw, so gaps between sent balls stay out";
    // The sun slants down towards +x (the fixture of the shadow culling test above).
    struct Ball {
        const char* name;
        Vec3 place;
        bool inView;
        bool shadowInView;
    };
    const Ball balls[] = {
        {"in view", {0, 1, 0}, true, true},
        {"off to the left, its shadow falls into view", {-14, 12, 0}, false, true},
        {"behind the camera", {0, 1, -12}, false, false},
        {"in view again", {2, 1, 2}, true, true},
        {"off to the right, its shadow falls further away", {14, 1, 0}, false, false},
    };
    std::vector<MeshPart> parts;
    for (const Ball& b : balls) parts.push_back({&ball, at(b.place), 0});
    MeshData merged = mergeMeshes(parts);
    const MeshId whole = renderer->createMesh(merged);
    const auto perBall = static_cast<std::uint32_t>(ball.indices.size());
    ASSERT_EQ(merged.indices.size(), perBall * std::size(balls));
    for (std::uint32_t k = 0; k < std::size(balls); ++k) {
        MeshPiece piece{k * perBall, perBall, static_cast<std::uint32_t>(ballVertices), {Vec3(1e9f), Vec3(-1e9f)}};
        for (std::uint32_t i = piece.firstIndex; i < piece.firstIndex + perBall; ++i) {
            piece.bounds.min = glm::min(piece.bounds.min, merged.vertices[merged.indices[i]].position);
            piece.bounds.max = glm::max(piece.bounds.max, merged.vertices[merged.indices[i]].position);
        }
        merged.pieces.push_back(piece);
    }
    const MeshId cut = renderer->createMesh(merged);

    const CameraDesc cam = cameraLookingAt({0, 6, -6}, {0, 0, 0});
    const Material ground{.color = {0.8f, 0.8f, 0.8f, 1}};
    const Material grey{.color = {0.5f, 0.5f, 0.5f, 1}};
    const int groundVertices = static_cast<int>(makePlane({20, 20}).vertices.size());
    for (const ShadowType type : {ShadowType::None, ShadowType::Hard, ShadowType::Soft}) {
        const auto draw = [&](MeshId mesh) {
            list.clear();
            list.addCamera(cam);
            list.setSun({.direction = {1, -1, 0}, .shadows = type, .shadowStrength = 1.0f});
            list.addMesh(plane, ground, Mat4(1.0f), {.castShadows = false});
            list.addMesh(mesh, grey, Mat4(1.0f));
            return frame();
        };
        const Image expected = draw(whole);
        const Image got = draw(cut);
        int sent = groundVertices;
        for (const Ball& b : balls) {
            if (b.inView) sent += ballVertices;
            if (type != ShadowType::None && b.shadowInView) sent += ballVertices;
        }
        EXPECT_EQ(renderer->stats().vertices, sent) << "shadow type " << static_cast<int>(type);
        // The two balls in view are apart in the index buffer: two draws in the view, and the
        // first two balls follow each other into the shadow map in one.
        EXPECT_EQ(renderer->stats().drawCalls, 1 + 2 + (type != ShadowType::None ? 2 : 0));
        ASSERT_EQ(got.width(), expected.width());
        int differing = 0;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x) differing += got.at(x, y) == expected.at(x, y) ? 0 : 1;
        EXPECT_EQ(differing, 0) << "shadow type " << static_cast<int>(type);
    }
    // The shadow thrown into view by the ball off to the left is in the picture.
    const Image img = frame();
    const Vec3 spot = worldToScreen(cam, size, {-2, 0, 0});
    const Vec3 open = worldToScreen(cam, size, {-4, 0, 3});
    EXPECT_LT(test::brightness(img.at(static_cast<int>(spot.x), static_cast<int>(spot.y))),
              test::brightness(img.at(static_cast<int>(open.x), static_cast<int>(open.y))) * 0.6);
}

TEST_F(GlScene, SmallCastersOfSeveralMeshesGoIntoTheShadowMapInOneDraw) {
    // The sun slants down towards +x, so a caster hung 1 m up darkens the ground about 1 m to its
    // +x side. Small casters: a box in two places (one turned and stretched), a short cylinder,
    // and a two-part mesh of which only the first part is drawn. Each mesh alone would cost a
    // shadow draw; together they cost one. A fine ball keeps its own draw, and so does a row of
    // many boxes (one instanced draw is cheaper than copying them all).
    const CameraDesc cam = cameraLookingAt({0, 10, -6}, {0, 0, 1});
    const MeshId drum = renderer->createMesh(makeCylinder(0.5f, 1.0f, 8));
    const MeshData cube = makeBox();
    const MeshPart pieces[] = {{&cube, at({0, 1, 0}), 0}, {&cube, at({0, 1, 2}), 1}};
    const MeshId pair = renderer->createMesh(mergeMeshes(pieces));
    const MeshData ballData = makeSphere(0.5f, 24, 16);
    ASSERT_GT(ballData.vertices.size(), 256u);
    const MeshId ball = renderer->createMesh(ballData);
    const Material ground{.color = {0.8f, 0.8f, 0.8f, 1}};
    const Material grey{.color = {0.5f, 0.5f, 0.5f, 1}};
    const Material* firstOnly[] = {&grey, nullptr};
    // Thinned to 0.2 m along its own x, then turned a quarter about y: thin along the world's z.
    const Mat4 turned = glm::rotate(at({-4, 1, 3}), glm::radians(90.0f), Vec3(0, 1, 0)) *
                        glm::scale(Mat4(1.0f), Vec3(0.2f, 1.0f, 1.0f));
    const auto draws = [&](ShadowType type, bool withRow) {
        list.clear();
        list.addCamera(cam);
        list.setSun({.direction = {1, -1, 0}, .shadows = type, .shadowStrength = 1.0f});
        list.addMesh(plane, ground, Mat4(1.0f), {.castShadows = false});
        list.addMesh(box, grey, at({-4, 1, 0}));
        list.addMesh(box, grey, turned);
        list.addMesh(drum, grey, at({0, 1, 0}));
        list.addMesh(pair, firstOnly, at({4, 0, 0}));
        list.addMesh(ball, grey, at({0, 1, 3}));
        if (withRow)
            for (int k = 0; k < 50; ++k) list.addMesh(box, grey, at({-5.0f + 0.2f * static_cast<float>(k), 0.1f, 5}, Vec3(0.1f)));
        Image img = frame();
        return std::pair{renderer->stats().drawCalls, std::move(img)};
    };
    // Small casters in one draw, the ball in its own.
    const auto [withShadows, img] = draws(ShadowType::Hard, false);
    EXPECT_EQ(withShadows - draws(ShadowType::None, false).first, 2);
    const auto at2 = [&](Vec3 p) {
        const Vec3 s = worldToScreen(cam, size, p);
        return test::brightness(img.at(static_cast<int>(s.x), static_cast<int>(s.y)));
    };
    const int open = at2({-6, 0, 1.5f});
    struct Spot {
        const char* name;
        Vec3 ground;
        bool dark;
    };
    const Spot spots[] = {
        {"box", {-2.9f, 0, 0}, true},
        {"turned box", {-2.9f, 0, 3}, true},
        {"cylinder", {1.1f, 0, 0}, true},
        {"drawn part", {5.1f, 0, 0}, true},
        {"part without a material", {5.1f, 0, 2}, false},
        {"ball", {1.1f, 0, 3}, true},
        {"between the boxes", {-2.9f, 0, 1.5f}, false},
        {"between box and cylinder", {-1.5f, 0, 0}, false},
    };
    for (const Spot& s : spots) {
        if (s.dark)
            EXPECT_LT(at2(s.ground), open * 0.6) << s.name;
        else
            EXPECT_GT(at2(s.ground), open * 0.95) << s.name;
    }
    // The turned box's shadow is thin along the world's z (its own place, not the first box's):
    // 0.3 m off its centre line the ground is lit, where an unturned box would shade it.
    EXPECT_GT(at2({-2.9f, 0, 3.3f}), open * 0.95) << "beside the turned box";
    // The row of fifty boxes is one instanced draw of its own.
    EXPECT_EQ(draws(ShadowType::Hard, true).first - draws(ShadowType::None, true).first, 3);
    // A frame with fewer casters leaves nothing of the last frame's in the shared draw.
    list.clear();
    list.addCamera(cam);
    list.setSun({.direction = {1, -1, 0}, .shadows = ShadowType::Hard, .shadowStrength = 1.0f});
    list.addMesh(plane, ground, Mat4(1.0f), {.castShadows = false});
    list.addMesh(drum, grey, at({0, 1, 0}));
    const Image fewer = frame();
    const auto at3 = [&](Vec3 p) {
        const Vec3 s = worldToScreen(cam, size, p);
        return test::brightness(fewer.at(static_cast<int>(s.x), static_cast<int>(s.y)));
    };
    EXPECT_LT(at3({1.1f, 0, 0}), open * 0.6) << "cylinder";
    EXPECT_GT(at3({-2.9f, 0, 0}), open * 0.95) << "box no longer drawn";
}

TEST_F(GlScene, FogBlendsTowardsItsColourAsTheShaderFormulaSays) {
    const Color fogColor{0.0f, 0.0f, 1.0f, 1.0f};
    struct Case {
        const char* name;
        FogSettings fog;
    };
    const Case cases[] = {
        {"linear", {.enabled = true, .mode = FogMode::Linear, .color = fogColor, .start = 10.0f, .end = 60.0f}},
        {"exponential", {.enabled = true, .mode = FogMode::Exponential, .color = fogColor, .density = 0.03f}},
        {"squared", {.enabled = true, .mode = FogMode::ExponentialSquared, .color = fogColor, .density = 0.02f}},
        {"off", {.enabled = false, .color = fogColor}},
    };
    const Material white = unlit({1, 1, 1, 1});
    for (const Case& c : cases) {
        list.clear();
        list.addCamera(cameraLookingAt({0, 0, 0}, {0, 0, 1}));
        list.environment.fog = c.fog;
        list.addMesh(box, white, at({0, 0, 30.5f}, Vec3(10.0f, 10.0f, 1.0f)));   // front face 30 m away
        const Image img = frame();
        // The factor f is the fog's share: white * (1 - f) + blue * f = (1 - f, 1 - f, 1). For the
        // linear row f = (30 - 10) / (60 - 10) = 0.4, which gives (0.6, 0.6, 1). Blue stays full
        // in all rows because the surface and the fog both have it.
        const float f = fogFactor(c.fog, 30.0f);
        EXPECT_TRUE(near(img.at(160, 120), {1 - f, 1 - f, 1, 1}, 4)) << c.name << " factor " << f;
    }
}

TEST_F(GlScene, TransparentSurfacesBlendOverWhatIsBehindThem) {
    list.addCamera(cameraLookingAt({0, 0, -5}, {0, 0, 0}));
    list.environment.ambient = {1, 1, 1, 1};   // no sun: lit colour is the material colour
    const Material red = unlit({1, 0, 0, 1});
    // The expected pixel is half glass and half red. Drawn before the red box, the glass would
    // blend with the black background instead, so the order in the list must not decide the order
    // of drawing.
    const Material glass{.shader = ShaderKind::Transparent, .color = {0, 0, 1, 0.5f}};
    list.addMesh(box, glass, at({0, 0, -1}, Vec3(2, 2, 0.1f)));   // added first, drawn after opaque
    list.addMesh(box, red, at({0, 0, 1}, Vec3(4, 4, 0.1f)));
    const Image img = frame();
    EXPECT_TRUE(near(img.at(160, 120), {0.5f, 0, 0.5f, 1}, 4));
}

TEST_F(GlScene, TexturesShowUprightAndUnmirrored) {
    // Bottom-left red, bottom-right green, top-left blue, top-right white.
    Image tex(2, 2);
    tex.set(0, 0, {255, 0, 0, 255});
    tex.set(1, 0, {0, 255, 0, 255});
    tex.set(0, 1, {0, 0, 255, 255});
    tex.set(1, 1, {255, 255, 255, 255});
    // Without filtering each texel keeps one flat colour, so a sample 20 pixels from the middle
    // reads that colour and not a mix with its neighbours.
    const TextureId id = renderer->createTexture(tex, {.repeat = false, .filtered = false});
    EXPECT_EQ(renderer->textureSize(id), glm::ivec2(2, 2));
    const Material textured{.shader = ShaderKind::UnlitTexture, .texture = id};
    list.addCamera(cameraLookingAt({0, 0, -3}, {0, 0, 0}));
    list.addMesh(box, textured, at({0, 0, 0}, Vec3(2, 2, 2)));   // the -z face looks at the camera
    const Image img = frame();
    EXPECT_TRUE(near(img.at(140, 100), {1, 0, 0, 1}));
    EXPECT_TRUE(near(img.at(180, 100), {0, 1, 0, 1}));
    EXPECT_TRUE(near(img.at(140, 140), {0, 0, 1, 1}));
    EXPECT_TRUE(near(img.at(180, 140), {1, 1, 1, 1}));

    // Unlit/Color ignores the texture; tiling repeats it.
    list.clear();
    list.addCamera(cameraLookingAt({0, 0, -3}, {0, 0, 0}));
    const Material plain{.shader = ShaderKind::UnlitColor, .color = {1, 1, 0, 1}, .texture = id};
    list.addMesh(box, plain, at({0, 0, 0}, Vec3(2, 2, 2)));
    EXPECT_TRUE(near(frame().at(140, 100), {1, 1, 0, 1}));
}

TEST_F(GlScene, PointLightsLightWhatIsNearThem) {
    list.addCamera(cameraLookingAt({0, 8, -4}, {0, 0, 0}));   // looking down at the ground
    list.environment.ambient = {0.05f, 0.05f, 0.05f, 1};
    const Material ground{.color = {1, 1, 1, 1}, .smoothness = 0.0f};
    list.addMesh(plane, ground, Mat4(1.0f));
    // The first point is 0.5 below the light. The second is sqrt(4 * 4 + 0.5 * 0.5), about 4.03,
    // away and so past the range of 3. Only ambient light is left there, about 0.05 * 765 = 38,
    // under the limit of 50.
    list.addPointLight({.position = {-2, 0.5f, 0}, .color = {1, 0.5f, 0, 1}, .intensity = 1.5f, .range = 3});
    const Image img = frame();
    const Vec3 nearLight = worldToScreen(list.cameras()[0], size, {-2, 0, 0});
    const Vec3 farAway = worldToScreen(list.cameras()[0], size, {2, 0, 0});
    const Rgba8 lit = img.at(static_cast<int>(nearLight.x), static_cast<int>(nearLight.y));
    EXPECT_GT(lit.r, 150);
    EXPECT_GT(lit.r, lit.b + 100) << "the light's own colour";
    EXPECT_LT(test::brightness(img.at(static_cast<int>(farAway.x), static_cast<int>(farAway.y))), 50);
}

TEST_F(GlScene, CullingSkipsWhatNoCameraCanSee) {
    CameraDesc cam = cameraLookingAt({0, 0, -5}, {0, 0, 0});
    // All bits are set except bit 3, so the camera sees all layers but that one.
    cam.cullingMask = ~(1u << 3);
    list.addCamera(cam);
    const Material m = unlit({1, 1, 1, 1});
    list.addMesh(box, m, Mat4(1.0f));                           // seen
    list.addMesh(box, m, at({0, 0, -20}));                      // behind the camera
    list.addMesh(box, m, at({0, 0, 2000}));                     // past the far clip
    list.addMesh(box, m, at({0, 2, 0}), {.layer = 3});          // layer masked out
    // The id outlives its mesh. A draw that uses it is accepted and counted as culled, along with
    // the box behind the camera, the one past the far clip and the masked one: 4 in all.
    const MeshId gone = renderer->createMesh(makeBox());
    renderer->destroyMesh(gone);
    EXPECT_EQ(renderer->tryMeshBounds(gone), nullptr);
    list.addMesh(gone, m, Mat4(1.0f));                          // destroyed mesh
    const Image img = frame();
    EXPECT_EQ(renderer->stats().visibleItems, 1);
    EXPECT_EQ(renderer->stats().culledItems, 4);
    // This box is inside the view, so the layer mask alone keeps it off the picture.
    const Vec3 masked = worldToScreen(cam, size, {0, 2, 0});
    EXPECT_EQ(test::brightness(img.at(static_cast<int>(masked.x), static_cast<int>(masked.y))), 0)
        << "the masked box is not drawn";
    EXPECT_EQ(test::brightness(img.at(160, 120)), 765);
}

TEST_F(GlScene, DrawsSharingShaderTextureAndMeshBecomeOneInstancedCall) {
    const TextureId checker = renderer->createTexture(Image(2, 2, {255, 255, 255, 255}));
    const TextureId stripes = renderer->createTexture(Image(4, 1, {200, 200, 200, 255}));
    const MeshId ball = renderer->createMesh(makeSphere(0.5f, 12, 8));
    const Material red = unlit({1, 0, 0, 1});
    const Material green = unlit({0, 1, 0, 1});
    const Material litRed{.color = {1, 0, 0, 1}};
    const Material checkered{.shader = ShaderKind::UnlitTexture, .texture = checker};
    const Material striped{.shader = ShaderKind::UnlitTexture, .texture = stripes};
    struct Case {
        const char* name;
        const Material* a;
        const Material* b;
        bool twoMeshes;
        int calls;
    };
    // Colour does not split a call, since each instance carries its own. A second shader, texture
    // or mesh costs a second call.
    const Case cases[] = {
        {"one material", &red, &red, false, 1},
        {"two colours of one shader", &red, &green, false, 1},
        {"lit and unlit", &red, &litRed, false, 2},
        {"two textures", &checkered, &striped, false, 2},
        {"two meshes", &red, &red, true, 2},
    };
    for (const Case& c : cases) {
        list.clear();
        list.addCamera(cameraLookingAt({0, 10, -30}, {0, 0, 0}));
        for (int i = 0; i < 100; ++i) {
            // A grid of ten by ten, 2 units apart and centred on the origin: i = 37 is column 7,
            // row 3, so x = 5 and z = -3.
            const Mat4 where = at({static_cast<float>(i % 10) * 2 - 9, 0, static_cast<float>(i / 10) * 2 - 9}, Vec3(0.5f));
            // The condition reads as (twoMeshes && i % 2). Even and odd draws alternate in the
            // list, so two calls for 100 draws are possible only if the renderer gathers draws
            // that are not neighbours.
            list.addMesh(c.twoMeshes && i % 2 ? ball : box, i % 2 ? *c.b : *c.a, where);
        }
        const Image img = frame();
        EXPECT_EQ(renderer->stats().visibleItems, 100) << c.name;
        EXPECT_EQ(renderer->stats().drawCalls, c.calls) << c.name;
        if (c.b == &green) {   // each instance kept its own colour
            EXPECT_GT(test::countPixels(img, 0, 0, 319, 239, [](Rgba8 p) { return p.r > 200 && p.g < 50; }), 50);
            EXPECT_GT(test::countPixels(img, 0, 0, 319, 239, [](Rgba8 p) { return p.g > 200 && p.r < 50; }), 50);
        }
    }
}

TEST_F(GlScene, SmallMeshesDrawnOneAfterAnotherInOneStateShareOneDraw) {
    // Boxes in three places, a short cylinder, and a second box mesh exactly where the red box is:
    // small meshes of one program and texture, one after another nearest first, go in one draw
    // that keeps each instance's colour and place. A textured box between them in that order
    // splits them into a draw before it and one after.
    const CameraDesc cam = cameraLookingAt({0, 0, -10}, {0, 0, 0});
    const MeshId drum = renderer->createMesh(makeCylinder(0.5f, 1.0f, 8));
    const MeshId twin = renderer->createMesh(makeBox());
    const TextureId white = renderer->createTexture(Image(2, 2, {255, 255, 255, 255}));
    const Material red = unlit({1, 0, 0, 1});
    const Material green = unlit({0, 1, 0, 1});
    const Material yellow = unlit({1, 1, 0, 1});
    const Material cyan = unlit({0, 1, 1, 1});
    const Material magenta = unlit({1, 0, 1, 1});
    const Material textured{.shader = ShaderKind::UnlitTexture, .color = {0, 0, 1, 1}, .texture = white};
    struct Case {
        const char* name;
        bool texturedBetween;
        int calls;
    };
    const Case cases[] = {{"one state", false, 1}, {"a textured box between", true, 3}};
    for (const Case& c : cases) {
        list.clear();
        list.addCamera(cam);
        list.addMesh(box, red, at({-3, 0, 0}));
        list.addMesh(twin, magenta, at({-3, 0, 0}));   // the same faces, listed and made later
        list.addMesh(drum, green, at({-1, 0, 1}));
        list.addMesh(box, yellow, at({1, 0, 2}));
        list.addMesh(box, cyan, at({3, 0, 3}));
        if (c.texturedBetween) list.addMesh(box, textured, at({0, 2.5f, 0.5f}));
        const Image img = frame();
        EXPECT_EQ(renderer->stats().drawCalls, c.calls) << c.name;
        const auto pixel = [&](Vec3 p) {
            const Vec3 s = worldToScreen(cam, size, p);
            return img.at(static_cast<int>(s.x), static_cast<int>(s.y));
        };
        // The depth test passes equal depths, so the later of the two boxes shows, as it did when
        // each mesh had a draw of its own.
        EXPECT_TRUE(near(pixel({-3, 0, -0.5f}), {1, 0, 1, 1})) << c.name << ": equal depths go to the later one";
        EXPECT_TRUE(near(pixel({-1, 0, 0.5f}), {0, 1, 0, 1})) << c.name;
        EXPECT_TRUE(near(pixel({1, 0, 1.5f}), {1, 1, 0, 1})) << c.name;
        EXPECT_TRUE(near(pixel({3, 0, 2.5f}), {0, 1, 1, 1})) << c.name;
        EXPECT_EQ(test::brightness(pixel({-2, 0, 0.5f})), 0) << c.name << ": nothing between the places";
        if (c.texturedBetween) {
            EXPECT_TRUE(near(pixel({0, 2.5f, 0}), {0, 0, 1, 1})) << c.name;
        }
    }
}

// A ground under a whole map, drawn with a depth offset: a map's layer on the same height, or a
// few centimetres under it, shows instead, whichever of the two is listed first.
TEST_F(GlScene, ADepthOffsetBaseStaysBehindLayersOnItOrJustUnderIt) {
    const MeshId field = renderer->createMesh(makePlane({400, 400}));
    const CameraDesc cam = cameraLookingAt({0, 2.6f, -6}, {0, 0, 10});
    const Material base{.shader = ShaderKind::UnlitColor, .color = {0, 1, 0, 1}, .depthOffset = 8.0f};
    const Material pad = unlit({1, 0, 0, 1});
    for (const float layerY : {0.0f, -0.04f}) {
        for (const bool baseFirst : {true, false}) {
            SCOPED_TRACE("layer at " + std::to_string(layerY) + (baseFirst ? ", base listed first" : ", base listed last"));
            list.clear();
            list.addCamera(cam);
            if (baseFirst) list.addMesh(field, base, Mat4(1.0f));
            list.addMesh(field, pad, at({0, layerY, 0}));
            if (!baseFirst) list.addMesh(field, base, Mat4(1.0f));
            const Image img = frame();
            for (const float z : {2.0f, 10.0f, 40.0f, 150.0f}) {
                const Vec3 p = worldToScreen(cam, size, {0.0f, layerY, z});
                EXPECT_TRUE(near(img.at(static_cast<int>(p.x), static_cast<int>(p.y)), {1, 0, 0, 1})) << z << " m ahead";
            }
        }
    }
}

TEST_F(GlScene, CamerasDrawInDepthOrderIntoTheirViewports) {
    CameraDesc whole = cameraLookingAt({0, 0, -5}, {0, 0, 0}, {1, 0, 0, 1});
    CameraDesc right = cameraLookingAt({0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1});
    // The right half is columns 160 to 319, so column 280 is covered by both cameras and column 40
    // by the whole-screen one alone.
    right.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    right.depth = 1.0f;
    list.addCamera(right);   // list order does not matter, depth does
    list.addCamera(whole);
    Image img = frame();
    EXPECT_EQ(renderer->stats().cameras, 2);
    EXPECT_TRUE(near(img.at(40, 120), {1, 0, 0, 1}, 1));
    EXPECT_TRUE(near(img.at(280, 120), {0, 0, 1, 1}, 1));

    list.clear();
    right.depth = -1.0f;   // now the whole-screen camera draws last, over it
    list.addCamera(right);
    list.addCamera(whole);
    img = frame();
    EXPECT_TRUE(near(img.at(280, 120), {1, 0, 0, 1}, 1));

    // Depth-only clearing keeps the picture of the camera before it.
    list.clear();
    right.depth = 1.0f;
    // This camera draws no mesh, so it should leave no trace. If it cleared colour as well, column
    // 280 would turn blue.
    right.clear = ClearMode::DepthOnly;
    list.addCamera(whole);
    list.addCamera(right);
    img = frame();
    EXPECT_TRUE(near(img.at(280, 120), {1, 0, 0, 1}, 1));
}

}  // namespace
}  // namespace eng
