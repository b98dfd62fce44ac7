// The GL renderer's 2D overlay, effects and screen effects, read back as pixels.
#include <gtest/gtest.h>

#include "engine/render/camera_math.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/skid_mark_buffer.h"
#include "engine/render/world_text.h"
#include "engine/render/trail.h"
#include "render_test_support.h"

namespace eng {
namespace {

using test::at;
using test::cameraLookingAt;
using test::countPixels;
using test::near;

// Draws overlay commands, world-space effects and full-screen effects with the GL renderer and
// checks the picture that comes back. A test fills the shared list with a camera and commands,
// calls frame() to render and read the result, then samples single pixels or counts those that
// match a colour rule. Pixel (0, 0) is the bottom left, in overlay rects and captured images
// alike. The list keeps its contents after a frame, so a test can change one setting and call
// frame() again to compare.
class GlOverlay : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the renderer has to stand before the
    // box mesh it creates. GoogleTest makes a new fixture for each test, so the list starts empty.
    std::unique_ptr<Renderer> renderer = test::makeGlRenderer();
    MeshId box = renderer->createMesh(makeBox());
    RenderList list;

    Image frame() {
        renderer->render(list);
        return renderer->captureFrame();
    }
};

TEST_F(GlOverlay, RenderTextureShowsInAnOverlayImageTheRightWayUp) {
    const RenderTargetId target = renderer->createRenderTarget({64, 64});
    ASSERT_TRUE(target);
    EXPECT_EQ(renderer->renderTargetSize(target), glm::ivec2(64, 64));
    const TextureId picture = renderer->renderTargetTexture(target);
    ASSERT_TRUE(picture);

    CameraDesc toTexture = cameraLookingAt({0, 0, -5}, {0, 0, 0}, {0, 1, 0, 1});
    toTexture.target = target;
    toTexture.depth = 10.0f;   // still drawn before the screen: render targets come first
    const Material magenta{.shader = ShaderKind::UnlitColor, .color = {1, 0, 1, 1}};
    list.addMesh(box, magenta, at({0, 1.5f, 0}));   // in the upper part of the texture's picture
    list.addCamera(toTexture);
    CameraDesc screen = cameraLookingAt({0, 0, -5}, {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1});
    screen.cullingMask = 0;   // sees none of the meshes
    list.addCamera(screen);
    // The 64 by 64 texture is stretched to 128 by 128 pixels with its middle at (164, 124). A
    // point 40 pixels above the middle shows texture row 32 + 20 = 52, where the box is. Drawn
    // upside down, the picture would swap the colours sampled above and below.
    list.overlay().drawImage({100, 60, 128, 128}, picture);
    const Image img = frame();

    EXPECT_TRUE(near(img.at(104, 64), {0, 1, 0, 1}, 2)) << "the texture's clear colour";
    EXPECT_TRUE(near(img.at(164, 124 + 40), {1, 0, 1, 1}, 2)) << "the box, above the middle";
    EXPECT_TRUE(near(img.at(164, 124 - 40), {0, 1, 0, 1}, 2)) << "nothing below the middle";
    EXPECT_TRUE(near(img.at(50, 120), {0.5f, 0.5f, 0.5f, 1}, 2)) << "the screen camera around it";

    renderer->destroyRenderTarget(target);
    EXPECT_FALSE(renderer->renderTargetTexture(target));
    EXPECT_EQ(renderer->textureSize(picture), glm::ivec2(0, 0));
    renderer->render(list);   // a camera whose target is gone is skipped
    EXPECT_EQ(renderer->stats().cameras, 1);
}

TEST_F(GlOverlay, TextOf40PixelsIsDrawnInsideItsRect) {
    list.addCamera(cameraLookingAt({0, 0, -5}, {0, 0, 0}, {1, 1, 1, 1}));
    // The count bounds include both ends, so this rect is columns 40 to 279 (40 + 240 - 1) and
    // rows 90 to 149.
    const ScreenRect rect{40, 90, 240, 60};
    TextStyle style;
    style.size = 40.0f;
    style.color = {0, 0, 0, 1};
    style.alignH = TextAlignH::Center;
    style.alignV = TextAlignV::Middle;
    list.overlay().drawText("Kaasu", rect, style);
    const Image img = frame();
    const auto dark = [](Rgba8 p) { return test::brightness(p) < 200; };
    const int inside = countPixels(img, 40, 90, 279, 149, dark);
    const int all = countPixels(img, 0, 0, 319, 239, dark);
    EXPECT_GT(inside, 600) << "five 40 px letters";
    EXPECT_EQ(all, inside) << "no ink outside the rect";
    // Centred: ink on both halves of the rect, about as much on each.
    const int left = countPixels(img, 40, 90, 159, 149, dark);
    // Each half is 120 pixels wide and the word measures 90 to 130, so left-aligned text would put
    // nearly all its ink in the left half and break the upper limit.
    EXPECT_GT(left, inside / 3);
    EXPECT_LT(left, inside * 2 / 3);
    const Vec2 measured = renderer->measureText("Kaasu", style);
    EXPECT_GT(measured.x, 90.0f);
    EXPECT_LT(measured.x, 130.0f);
}

TEST_F(GlOverlay, OutlineAndShadowDrawAroundTheLetters) {
    list.addCamera(cameraLookingAt({0, 0, -5}, {0, 0, 0}, {1, 1, 1, 1}));
    TextStyle plain;
    plain.size = 40.0f;
    plain.color = {1, 1, 1, 1};   // white on white: only the effect shows
    TextStyle outlined = plain;
    outlined.effect = TextEffect::Outline;
    outlined.effectColor = {1, 0, 0, 1};
    outlined.effectDistance = {2, -2};
    TextStyle shadowed = plain;
    shadowed.effect = TextEffect::Shadow;
    shadowed.effectColor = {0, 0, 1, 1};
    list.overlay().drawText("A", {20, 100, 100, 60}, plain);
    list.overlay().drawText("A", {120, 100, 100, 60}, outlined);
    list.overlay().drawText("A", {220, 100, 100, 60}, shadowed);
    const Image img = frame();
    const auto red = [](Rgba8 p) { return p.r > 200 && p.g < 100; };
    const auto blue = [](Rgba8 p) { return p.b > 200 && p.r < 100; };
    // The count stops at column 110, ten short of the next letter's rect, so an outline that
    // spills over to the left is not taken for a trace of the plain letter.
    EXPECT_EQ(countPixels(img, 0, 0, 110, 239, [](Rgba8 p) { return test::brightness(p) < 700; }), 0)
        << "white on white leaves no trace";
    EXPECT_GT(countPixels(img, 120, 0, 219, 239, red), 60);
    EXPECT_GT(countPixels(img, 220, 0, 319, 239, blue), 20);
}

TEST_F(GlOverlay, QuadsClipRotateAndPaintInOrder) {
    list.addCamera(cameraLookingAt({0, 0, -5}, {0, 0, 0}));
    Overlay& o = list.overlay();
    o.pushClip({20, 20, 60, 60});
    // The first clip limits the rows to 20..80, so the full-screen red rect leaves 40 * 60 = 2400
    // pixels.
    o.pushClip({40, 0, 200, 200});   // nested: the overlap, x 40..80
    o.drawRect({0, 0, 320, 240}, {1, 0, 0, 1});
    o.popClip();
    o.popClip();
    OverlayQuad bar;
    bar.rect = {200, 110, 100, 20};   // a flat bar turned upright about its centre
    bar.color = {0, 1, 0, 1};
    // The centre (250, 120) stays put, so the 100 by 20 bar now covers x 240..260 and y 70..170.
    // The point (290, 120) was inside the flat bar and is outside the upright one.
    bar.rotation = 90.0f;
    o.drawQuad(bar);
    o.drawRect({240, 40, 40, 40}, {0, 0, 1, 1});
    // Column 270 lies in both squares: half white over blue gives 0.5 in red and green and leaves
    // blue at 1. Row 60 keeps clear of the bar, which starts at row 70.
    o.drawRect({260, 40, 40, 40}, {1, 1, 1, 0.5f});   // half over the blue
    const Image img = frame();
    EXPECT_EQ(countPixels(img, 0, 0, 199, 239, [](Rgba8 p) { return p.r > 200; }), 40 * 60);
    EXPECT_TRUE(near(img.at(60, 50), {1, 0, 0, 1}, 1));
    EXPECT_TRUE(near(img.at(250, 160), {0, 1, 0, 1}, 1)) << "the bar now reaches up";
    EXPECT_TRUE(near(img.at(290, 120), {0, 0, 0, 1}, 1)) << "and no longer sideways";
    EXPECT_TRUE(near(img.at(250, 60), {0, 0, 1, 1}, 1));
    EXPECT_TRUE(near(img.at(270, 60), {0.5f, 0.5f, 1, 1}, 3)) << "later commands paint over earlier ones";
}

TEST_F(GlOverlay, EffectsPutPixelsWhereTheyAre) {
    const CameraDesc cam = cameraLookingAt({0, 4, -8}, {0, 0, 0});
    const glm::ivec2 size = renderer->screenSize();
    const auto lit = [](Rgba8 p) { return test::brightness(p) > 150; };
    // Counts lit pixels in a square of side 2r + 1 about the pixel where a world point lands, so r
    // = 10 searches 21 * 21 = 441 pixels. The projection uses the camera that draws the list.
    const auto around = [&](const Image& img, Vec3 world, int r) {
        const Vec3 s = worldToScreen(cam, size, world);
        const int x = static_cast<int>(s.x);
        const int y = static_cast<int>(s.y);
        return countPixels(img, x - r, y - r, x + r, y + r, lit);
    };

    ParticleEmitter smoke({.rate = 200.0f, .startSpeed = 0.5f, .startSize = 0.5f, .startLifetime = 2.0f});
    smoke.play();
    // Thirty steps of 1/60 s make half a second, about 100 particles at 200 per second. With a
    // lifetime of 2 s none of them has died yet.
    for (int i = 0; i < 30; ++i) smoke.update(1.0f / 60.0f, glm::translate(Mat4(1.0f), Vec3(-3, 1, 0)));
    Trail trail({.startWidth = 0.4f, .endWidth = 0.4f, .endColor = {1, 1, 1, 1}});
    // The trail climbs from y = 1 to y = 3, so the point (3, 2, 0) sampled below is halfway along
    // it. Equal widths keep it from tapering.
    for (int i = 0; i <= 20; ++i) trail.update(1.0f / 60.0f, {3, 1 + i * 0.1f, 0});
    WorldText text{.text = "88", .fontSize = 48.0f, .characterSize = 0.2f};

    list.addCamera(cam);
    list.addParticles(smoke);
    list.addTrail(trail);
    list.addWorldText(text, at({0, 2, 0}));
    Image img = frame();
    EXPECT_GT(renderer->stats().particles, 50);
    EXPECT_GT(around(img, {-3, 1, 0}, 10), 20) << "particles";
    EXPECT_GT(around(img, {3, 2, 0}, 6), 20) << "trail";
    EXPECT_GT(around(img, {0, 2, 0}, 12), 20) << "text mesh";
    EXPECT_EQ(around(img, {0, -2, 0}, 12), 0) << "nothing where nothing is";

    // Skid marks darken a white road.
    SkidMarkBuffer marks({.color = {0, 0, 0, 1}});
    SkidTrack track;
    // The marks run along z from -2 to 1.8 at x = 0 and pass the origin at step 10, where black is
    // expected. One unit to the side the road must still be white.
    for (int i = 0; i < 20; ++i) track.update(marks, true, {0, 0, -2 + i * 0.2f}, {0, 1, 0});
    const MeshId road = renderer->createMesh(makePlane({20, 20}));
    const Material white{.shader = ShaderKind::UnlitColor};
    list.clear();
    list.addCamera(cam);
    list.addMesh(road, white, Mat4(1.0f));
    list.addSkidMarks(marks);
    img = frame();
    const Vec3 mark = worldToScreen(cam, size, {0, 0, 0});
    EXPECT_TRUE(near(img.at(static_cast<int>(mark.x), static_cast<int>(mark.y)), {0, 0, 0, 1}, 8));
    const Vec3 road2 = worldToScreen(cam, size, {1, 0, 0});
    EXPECT_TRUE(near(img.at(static_cast<int>(road2.x), static_cast<int>(road2.y)), {1, 1, 1, 1}, 2));
}

TEST_F(GlOverlay, TunnelVisionDarkensTheEdgesAndKeepsTheMiddle) {
    list.addCamera(cameraLookingAt({0, 0, -5}, {0, 0, 0}, {1, 1, 1, 1}));
    list.effects.tunnelVision.enabled = true;
    Image img = frame();
    for (const glm::ivec2 corner : {glm::ivec2(1, 1), glm::ivec2(318, 238)})
        EXPECT_LT(test::brightness(img.at(corner.x, corner.y)), 60) << corner.x;
    EXPECT_TRUE(near(img.at(160, 120), {1, 1, 1, 1}, 1));
    list.effects.tunnelVision.intensity = 0.0f;
    img = frame();
    EXPECT_TRUE(near(img.at(1, 1), {1, 1, 1, 1}, 1)) << "no intensity, no darkening";
}

TEST_F(GlOverlay, RadialBlurAndBrokenGlassChangeThePictureOnlyWhileEnabled) {
    // Black left of x = 240, white right of it: an edge away from the blur's centre.
    const CameraDesc cam = cameraLookingAt({0, 0, -5}, {0, 0, 0}, {1, 1, 1, 1});
    list.addCamera(cam);
    // The third coordinate is the distance from the camera. The camera stands 5 away and the box
    // is 0.1 thick, so 4.95 reaches its front face, whose border is the edge seen on screen.
    const float edge = screenToWorld(cam, renderer->screenSize(), {240, 120, 4.95f}).x;
    const Material black{.shader = ShaderKind::UnlitColor, .color = {0, 0, 0, 1}};
    // The box runs from x = -10 to the edge. If the edge were at 2, the centre would be -4 and the
    // width 12, which spans -10 to 2.
    list.addMesh(box, black, at({(edge - 10) * 0.5f, 0, 0}, Vec3(edge + 10, 10, 0.1f)));
    const Image plain = frame();
    ASSERT_TRUE(near(plain.at(236, 120), {0, 0, 0, 1}, 1));
    ASSERT_TRUE(near(plain.at(250, 120), {1, 1, 1, 1}, 1));

    list.effects.radialBlur.enabled = true;
    list.effects.radialBlur.strength = 0.2f;
    Image img = frame();
    const Rgba8 smeared = img.at(250, 120);   // its smear towards the centre crosses the edge
    // Pixel 250 is only 10 pixels from the edge, so its smear mixes both colours and must come out
    // grey, neither black nor white.
    EXPECT_GT(smeared.r, 40);
    EXPECT_LT(smeared.r, 240);
    EXPECT_TRUE(near(img.at(314, 120), {1, 1, 1, 1}, 2)) << "only white lies between it and its smear's end";
    EXPECT_TRUE(near(img.at(160, 120), {0, 0, 0, 1}, 2)) << "the centre does not move";
    list.effects.radialBlur.enabled = false;

    list.effects.brokenGlass.enabled = true;
    img = frame();
    EXPECT_GT(countPixels(img, 0, 0, 230, 239, [](Rgba8 p) { return test::brightness(p) > 300; }), 200)
        << "light cracks over the black part";
    list.effects.brokenGlass.enabled = false;

    img = frame();
    // The match is exact, with no tolerance: once switched off, the effects must leave nothing
    // behind.
    for (const int x : {2, 100, 236, 250, 318}) EXPECT_EQ(img.at(x, 120), plain.at(x, 120)) << x;
}

int channelGap(Rgba8 a, Rgba8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// 64 x 64 texels: four coloured quarters inside a 16-texel blue frame, so a lookup at its edge
// reads the same whether the texture clamps or wraps there, at every detail level down to 4 x 4.
Image framedPicture() {
    Image img(64, 64, {0, 0, 255, 255});
    const Rgba8 quarters[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}};
    for (int y = 16; y < 48; ++y)
        for (int x = 16; x < 48; ++x) img.set(x, y, quarters[(x >= 32 ? 1 : 0) + (y >= 32 ? 2 : 0)]);
    return img;
}

TEST_F(GlOverlay, TextOfTwoSizesRectsAndPicturesDrawInOneCallAndLookAsFromTheirOwnTextures) {
    list.addCamera(cameraLookingAt({0, 0, -5}, {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1}));
    renderer->render(list);
    const int cameraDraws = renderer->stats().drawCalls;

    const Image picture = framedPicture();
    // Smoothed and clamped like a UI picture: shares the atlas. The wrapping copy keeps a texture
    // of its own, and reads the same texels, so it shows what the picture must look like.
    const TextureId shared = renderer->createTexture(picture, {.repeat = false, .filtered = true});
    const TextureId own = renderer->createTexture(picture, {.repeat = true, .filtered = true});
    // Its neighbour in the atlas: magenta must not bleed into the blue frame.
    const TextureId neighbour = renderer->createTexture(Image(32, 32, {255, 0, 255, 255}), {false, true});

    TextStyle small;
    small.size = 16.0f;
    small.color = {0, 0, 0, 1};
    TextStyle big = small;
    big.size = 44.0f;
    big.font = FontStyle::Bold;
    const auto paint = [&](TextureId p) {
        Overlay& o = list.overlay();
        o.clear();
        o.drawText("Kaasu", {4, 190, 150, 40}, small);
        o.drawImage({4, 4, 128, 128}, p);       // twice the picture's size
        o.drawText("Kaasu", {150, 180, 170, 60}, big);
        o.drawImage({140, 4, 40, 40}, p);       // 1.6 texels a pixel: between its first two levels
        o.drawImage({190, 4, 20, 20}, p);       // 3.2: between levels 1 and 2
        o.drawRect({200, 60, 60, 30}, {1, 1, 0, 0.5f});   // translucent, over the text below
        o.drawImage({230, 4, 30, 30}, neighbour);
        o.drawImage({270, 100, 40, 40}, p, {1, 1, 1, 0.5f}, {0.25f, 0.25f, 0.5f, 0.5f});   // its middle, tinted
        return frame();
    };
    const Image fromAtlas = paint(shared);
    EXPECT_EQ(renderer->stats().drawCalls, cameraDraws + 1) << "one overlay draw";
    const Image reference = paint(own);
    EXPECT_GT(renderer->stats().drawCalls, cameraDraws + 1) << "a texture of its own breaks the batch";

    int differing = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (channelGap(fromAtlas.at(x, y), reference.at(x, y)) > 1) ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(near(fromAtlas.at(5, 5), {0, 0, 1, 1}, 1)) << "the frame's corner: clamped, no bleed";
    EXPECT_TRUE(near(fromAtlas.at(50, 50), {1, 0, 0, 1}, 1));
    EXPECT_TRUE(near(fromAtlas.at(80, 80), {0, 0, 0, 1}, 1));
    EXPECT_TRUE(near(fromAtlas.at(245, 19), {1, 0, 1, 1}, 1));
    const auto ink = [](Rgba8 p) { return test::brightness(p) < 200; };
    EXPECT_GT(countPixels(fromAtlas, 4, 190, 150, 239, ink), 100) << "the small text";
    EXPECT_GT(countPixels(fromAtlas, 150, 180, 319, 239, ink), 600) << "the big text";
}

TEST_F(GlOverlay, TextKeepsItsLookWhenLaterTextGrowsTheSharedGlyphPage) {
    list.addCamera(cameraLookingAt({0, 0, -5}, {0, 0, 0}, {1, 1, 1, 1}));
    TextStyle small;
    small.size = 18.0f;
    small.color = {0, 0, 0, 1};
    list.overlay().drawText("Kaasu", {10, 200, 200, 40}, small);
    const Image before = frame();
    const int pageHeight = renderer->fonts().page().height();

    // Glyphs this big fill more than a band of the page: it grows, the big letters land in a
    // later band, and the small text already placed in this frame is drawn from the grown page
    // all the same.
    TextStyle huge = small;
    huge.size = 150.0f;
    huge.font = FontStyle::Bold;
    const ScreenRect hugeRect{0, 0, 320, 190};
    TextStyle filler = huge;
    filler.size = 200.0f;
    filler.color = {0, 0, 0, 0};   // shows nothing: only fills the page
    list.overlay().drawText("x", hugeRect, filler);
    list.overlay().drawText("\u00C4\u00D6", hugeRect, huge);
    const Image after = frame();
    EXPECT_GT(renderer->fonts().page().height(), pageHeight);
    EXPECT_GE(renderer->fonts().atlas(FontStyle::Bold, 150.0f).glyph(U'\u00D6').y, GlyphPage::bandRows);
    for (int y = 195; y < 240; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(after.at(x, y), before.at(x, y)) << x << "," << y;

    // The same letters on a page of their own (so in its first band) look the same.
    auto alone = test::makeGlRenderer();
    RenderList aloneList;
    aloneList.addCamera(cameraLookingAt({0, 0, -5}, {0, 0, 0}, {1, 1, 1, 1}));
    aloneList.overlay().drawText("\u00C4\u00D6", hugeRect, huge);
    alone->render(aloneList);
    const Image reference = alone->captureFrame();
    int ink = 0;
    for (int y = 0; y < 190; ++y)
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(after.at(x, y), reference.at(x, y)) << x << "," << y;
            ink += test::brightness(after.at(x, y)) < 200 ? 1 : 0;
        }
    EXPECT_GT(ink, 3000) << "two 150 px letters";
}

TEST_F(GlOverlay, TextOfANewSizeShowsAfterManySizesHaveFilledTheGlyphPage) {
    // Frames of big letters, each frame a size not drawn before, as a window resized through
    // many sizes makes them: each size's printable letters stay on the shared page, until it has
    // no room for more.
    TextStyle filler;
    filler.font = FontStyle::Bold;
    filler.color = {0, 0, 0, 1};
    for (int size = 150; size < 180; ++size) {
        RenderList big;
        big.addCamera(cameraLookingAt({0, 0, -5}, {0, 0, 0}, {1, 1, 1, 1}));
        filler.size = static_cast<float>(size);
        big.overlay().drawText("x", {0, 0, 320, 240}, filler);
        renderer->render(big);
    }
    list.addCamera(cameraLookingAt({0, 0, -5}, {0, 0, 0}, {1, 1, 1, 1}));
    TextStyle small;
    small.size = 18.0f;
    small.color = {0, 0, 0, 1};
    list.overlay().drawText("Kaasu", {10, 200, 200, 40}, small);
    const Image img = frame();

    auto fresh = test::makeGlRenderer();
    fresh->render(list);
    const Image reference = fresh->captureFrame();
    int ink = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(img.at(x, y), reference.at(x, y)) << x << "," << y;
            ink += test::brightness(img.at(x, y)) < 200 ? 1 : 0;
        }
    EXPECT_GT(ink, 100) << "the new size's letters are drawn, not left as gaps";
}

}  // namespace
}  // namespace eng
