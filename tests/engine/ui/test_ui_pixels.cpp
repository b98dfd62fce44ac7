// The UI drawn by the GL renderer on SDL's offscreen driver: canvas text lands where its rect says,
// and the immediate GUI's glyphs come out the right way up.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/renderer.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_test_world.h"

using namespace eng;
using ui_test::UiWorld;

namespace {

constexpr int screenWidth = 320;
constexpr int screenHeight = 240;

struct GuiLabel : Component {
    GuiRect rect;
    void onGUI() override {
        GuiStyle style;
        style.fontSize = 40.0f;
        ImmediateGui::label(rect, "T", style);
    }
};

// Bright pixels inside and outside a box, and how those inside are spread over the top and the
// bottom quarter of their own height: a "T" has far more ink at the top (its bar) than at the
// bottom (the stem alone).
struct Ink {
    int inside = 0;
    int outside = 0;
    int topQuarter = 0;
    int bottomQuarter = 0;
};

Ink inkOf(const Image& img, const ScreenRect& box) {
    const auto bright = [&](int x, int y) {
        const Rgba8 p = img.at(x, y);
        return p.r + p.g + p.b >= 600;
    };
    Ink ink;
    int lowest = img.height();
    int highest = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (!bright(x, y)) continue;
            if (!box.contains({x + 0.5f, y + 0.5f})) {
                ++ink.outside;
                continue;
            }
            ++ink.inside;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
    const int quarter = (highest - lowest + 1) / 4;
    for (int y = lowest; y <= highest; ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (!bright(x, y) || !box.contains({x + 0.5f, y + 0.5f})) continue;
            if (y > highest - quarter) ++ink.topQuarter;
            if (y < lowest + quarter) ++ink.bottomQuarter;
        }
    return ink;
}

class UiPixels : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RenderSettings settings;
        settings.width = screenWidth;
        settings.height = screenHeight;
        settings.vsync = false;
        renderer = createRenderer(settings);
        input.setScreenSize(screenWidth, screenHeight);
        canvas->referenceResolution = {screenWidth, screenHeight};
        ui->useOverlay(&list.overlay());
        ui->useRenderer(renderer.get());
    }

    Image draw() {
        list.clear();
        CameraDesc camera;
        camera.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        list.addCamera(camera);
        frame();
        renderer->render(list);
        return renderer->captureFrame();
    }

    std::unique_ptr<Renderer> renderer;
    RenderList list;
};

TEST_F(UiPixels, FortyPixelTextIsDrawnWhereItsRectSays) {
    // A white "T" of 40 design units (= pixels here), centred in a 60 x 60 rect whose bottom-left
    // corner is at (200, 40).
    GameObject& o = world.createObject("speedtext", &canvas->transform());
    UiRect& r = o.addComponent<UiRect>();
    r.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    r.pivot = {0.0f, 0.0f};
    r.size = {60.0f, 60.0f};
    o.transform().setLocalPosition({200.0f, 40.0f, 0.0f});
    UiText& t = o.addComponent<UiText>();
    t.setText("T");
    t.fontSize = 40.0f;
    t.color = {1.0f, 1.0f, 1.0f, 1.0f};
    t.alignment = TextAnchor::MiddleCenter;

    const Ink ink = inkOf(draw(), {200.0f, 40.0f, 60.0f, 60.0f});
    EXPECT_GT(ink.inside, 100);          // a 40 px glyph has a few hundred pixels of ink
    EXPECT_EQ(ink.outside, 0);
    EXPECT_GT(ink.topQuarter, 2 * ink.bottomQuarter);   // the bar of the "T" is at the top
}

TEST_F(UiPixels, ImmediateGuiGlyphsComeOutTheRightWayUp) {
    // Top-left GUI rect (20, 30) 60 x 60 is screen rect (20, 150) 60 x 60 from the bottom.
    world.createObject("overlay").addComponent<GuiLabel>().rect = {20.0f, 30.0f, 60.0f, 60.0f};
    draw();   // bakes the 40 px font
    const Ink ink = inkOf(draw(), {20.0f, 150.0f, 60.0f, 60.0f});
    EXPECT_GT(ink.inside, 100);
    EXPECT_EQ(ink.outside, 0);
    EXPECT_GT(ink.topQuarter, 2 * ink.bottomQuarter);
}

}  // namespace
