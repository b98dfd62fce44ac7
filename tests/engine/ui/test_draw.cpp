// What the canvases hand to the renderer: text styles and rects in pixels, image colours with
// their control's tint, gauge fills and sprites.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/ui/sprite_images.h"
#include "engine/ui/ui_fill.h"
#include "engine/ui/ui_raw_image.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_test_world.h"

using namespace eng;
using ui_test::UiWorld;

namespace {

TEST_F(UiWorld, TextIsDrawnInItsRectWithItsSizeScaledToTheScreen) {
    input.setScreenSize(1920, 1080);   // 1.5 pixels per design unit
    GameObject& o = rectObject("speedtext", {-100.0f, 200.0f}, {300.0f, 80.0f});
    UiText& t = o.addComponent<UiText>();
    t.text = "123\nkm/h";
    t.fontSize = 40.0f;
    t.color = {1.0f, 0.0f, 0.0f, 1.0f};
    t.alignment = TextAnchor::MiddleRight;
    t.effect = UiTextEffect::Shadow;
    t.effectDistance = {2.0f, -2.0f};
    frame();
    ASSERT_EQ(ui->overlay().commands().size(), 1u);
    const OverlayCommand& c = ui->overlay().commands()[0];
    EXPECT_EQ(c.kind, OverlayKind::Text);
    EXPECT_EQ(ui->overlay().text(c), "123\nkm/h");
    EXPECT_EQ(c.quad.rect, (ScreenRect{960.0f - 150.0f * 1.5f - 100.0f * 1.5f, 540.0f + 200.0f * 1.5f - 60.0f,
                                       450.0f, 120.0f}));
    EXPECT_EQ(c.style.size, 60.0f);
    EXPECT_EQ(c.style.color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(c.style.alignH, TextAlignH::Right);
    EXPECT_EQ(c.style.alignV, TextAlignV::Middle);
    EXPECT_EQ(c.style.effect, TextEffect::Shadow);
    EXPECT_EQ(c.style.effectDistance, Vec2(3.0f, -3.0f));
}

TEST_F(UiWorld, AFrameThatIsNotShownPaintsNothingWhileItsButtonsStillWork) {
    UiButton& b = button("b", {0.0f, 0.0f});
    b.onClick.add(probe->gameObject(), "clicked");
    rectObject("speedtext", {0.0f, 200.0f}, {300.0f, 80.0f}).addComponent<UiText>().text = "52";
    ui->overlay().shown = false;
    tap(0, screenAt({0.0f, 0.0f}));
    EXPECT_TRUE(ui->overlay().commands().empty());
    EXPECT_EQ(probe->count("clicked"), 1);
    ui->overlay().shown = true;
    frame();
    EXPECT_EQ(ui->overlay().commands().size(), 2u);
}

TEST_F(UiWorld, PressedButtonTintsItsGraphicWhileHeld) {
    UiButton& b = button("b", {0.0f, 0.0f});
    b.gameObject().component<UiImage>().color = {1.0f, 1.0f, 0.0f, 1.0f};
    b.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    touch(0, TouchPhase::Began, screenAt({0.0f, 0.0f}));
    EXPECT_EQ(ui->overlay().commands().at(0).quad.color, (Color{0.5f, 0.5f, 0.0f, 1.0f}));
    touch(0, TouchPhase::Ended, screenAt({0.0f, 0.0f}));
    EXPECT_EQ(ui->overlay().commands().at(0).quad.color, (Color{1.0f, 1.0f, 0.0f, 1.0f}));
    b.interactable = false;
    frame();
    EXPECT_EQ(ui->overlay().commands().at(0).quad.color.a, b.disabledColor.a);
}

TEST_F(UiWorld, ImagesDrawTheirSpriteOrTheirColourAndRawImagesTheirTexture) {
    ui->sprites().add("yellow", UiSprite{TextureId{7}, {0.5f, 0.0f, 0.5f, 0.5f}});
    GameObject& a = rectObject("primarybackbutton", {0.0f, 0.0f}, {50.0f, 50.0f});
    a.addComponent<UiImage>().sprite = "yellow";
    GameObject& b = rectObject("plain", {100.0f, 0.0f}, {50.0f, 50.0f});
    b.addComponent<UiImage>().sprite = "nosuchsprite";
    GameObject& c = rectObject("renderimage", {-100.0f, 0.0f}, {50.0f, 50.0f});
    c.addComponent<UiRawImage>().texture = TextureId{9};
    LogCapture log;
    frame();
    frame();
    const auto& cmds = ui->overlay().commands();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].quad.texture, TextureId{7});
    EXPECT_EQ(cmds[0].quad.uv, (ScreenRect{0.5f, 0.0f, 0.5f, 0.5f}));
    EXPECT_FALSE(cmds[1].quad.texture);
    EXPECT_EQ(cmds[2].quad.texture, TextureId{9});
    EXPECT_EQ(log.lines().size(), 1u);   // the missing sprite is reported once
}

// Pictures drawn by code are made into a texture of the UI's renderer once, on first use, quietly
// shown as plain colour while there is no renderer, and made again for a new renderer.
TEST_F(UiWorld, PicturesMadeByCodeBecomeTexturesOfTheRenderer) {
    int painted = 0;
    SpriteImages::instance().add("testpicture", [&painted] {
        ++painted;
        return Image(8, 4, Rgba8{255, 0, 0, 255});
    });
    GameObject& a = rectObject("picture", {0.0f, 0.0f}, {50.0f, 50.0f});
    a.addComponent<UiImage>().sprite = "testpicture";
    LogCapture log;
    frame();
    EXPECT_FALSE(ui->overlay().commands().at(0).quad.texture);
    EXPECT_TRUE(log.lines().empty());

    RenderSettings settings;
    settings.headless = true;
    std::unique_ptr<Renderer> first = createRenderer(settings);
    ui->useRenderer(first.get());
    frame();
    frame();
    const TextureId texture = ui->overlay().commands().at(0).quad.texture;
    ASSERT_TRUE(texture);
    EXPECT_EQ(first->textureSize(texture), glm::ivec2(8, 4));
    EXPECT_EQ(painted, 2) << "once without a renderer, once for it";

    std::unique_ptr<Renderer> second = createRenderer(settings);
    ui->useRenderer(second.get());
    frame();
    const TextureId again = ui->overlay().commands().at(0).quad.texture;
    ASSERT_TRUE(again);
    EXPECT_EQ(second->textureSize(again), glm::ivec2(8, 4));
    EXPECT_EQ(painted, 3);
    ui->useRenderer(nullptr);
    SpriteImages::instance().clear();
}

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    std::vector<ScreenRect> rects;   // the pieces (for radial, the last one is clipped to its quarter)
};

class GaugeFill : public ::testing::TestWithParam<FillCase> {};

// A 100 x 50 image at (10, 20).
TEST_P(GaugeFill, PiecesCoverTheFilledPart) {
    const FillCase& c = GetParam();
    const ScreenRect box{10.0f, 20.0f, 100.0f, 50.0f};
    const FillPieces p = fillPieces(box, {0.0f, 0.0f, 1.0f, 1.0f}, c.method, c.origin, c.amount, c.clockwise);
    ASSERT_EQ(p.count, static_cast<int>(c.rects.size()));
    for (int i = 0; i < p.count; ++i) {
        const FillPiece& piece = p.pieces[i];
        EXPECT_EQ(piece.clipped ? piece.clip : piece.quad.rect, c.rects[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fills, GaugeFill,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", FillMethod::Horizontal, 0, 0.25f, true, {{10.0f, 20.0f, 25.0f, 50.0f}}},
        FillCase{"HorizontalFromRight", FillMethod::Horizontal, 1, 0.25f, true, {{85.0f, 20.0f, 25.0f, 50.0f}}},
        FillCase{"VerticalFromTop", FillMethod::Vertical, 1, 0.5f, true, {{10.0f, 45.0f, 100.0f, 25.0f}}},
        FillCase{"Empty", FillMethod::Horizontal, 0, 0.0f, true, {}},
        // From the top, clockwise: the upper right quarter, then part of the lower right one.
        FillCase{"RadialTopClockwise", FillMethod::Radial360, 2, 0.3f, true,
                 {{60.0f, 45.0f, 50.0f, 25.0f}, {60.0f, 20.0f, 50.0f, 25.0f}}},
        FillCase{"RadialFull", FillMethod::Radial360, 0, 1.0f, false,
                 {{60.0f, 20.0f, 50.0f, 25.0f}, {60.0f, 45.0f, 50.0f, 25.0f}, {10.0f, 45.0f, 50.0f, 25.0f},
                  {10.0f, 20.0f, 50.0f, 25.0f}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The turned piece of a radial fill: its edge lies on the ray where the fill ends.
TEST(GaugeFillEdge, PartQuarterEndsOnTheFillRay) {
    const ScreenRect box{0.0f, 0.0f, 100.0f, 100.0f};
    // Counter-clockwise from the right, 1/8: the ray at 45 degrees; the piece lies below it.
    const FillPieces p = fillPieces(box, {0.0f, 0.0f, 1.0f, 1.0f}, FillMethod::Radial360, 1, 0.125f, false);
    ASSERT_EQ(p.count, 1);
    EXPECT_TRUE(p.pieces[0].clipped);
    EXPECT_NEAR(p.pieces[0].quad.rotation, -135.0f, 1e-3f);
    // Clockwise from the top, 1/8 ends at 45 degrees too; the piece lies above the ray.
    const FillPieces q = fillPieces(box, {0.0f, 0.0f, 1.0f, 1.0f}, FillMethod::Radial360, 2, 0.125f, true);
    ASSERT_EQ(q.count, 1);
    EXPECT_NEAR(q.pieces[0].quad.rotation, 45.0f, 1e-3f);
}

}  // namespace
