// The immediate GUI: widgets called from onGUI draw into the overlay over the canvases and take
// the pointer; rects are measured from the top-left.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/immediate_gui.h"
#include "tests/engine/ui/ui_test_world.h"

using namespace eng;
using ui_test::UiWorld;

namespace {

// Runs the test's drawing code in its onGUI.
struct GuiProbe : Component {
    std::function<void()> draw;
    void onGUI() override {
        if (draw) draw();
    }
};

// Every quad of the overlay lies inside `r` (top-left pixels) on a screen `height` tall.
::testing::AssertionResult allInside(const Overlay& overlay, const GuiRect& r, float height) {
    if (overlay.commands().empty()) return ::testing::AssertionFailure() << "nothing drawn";
    for (const OverlayCommand& c : overlay.commands()) {
        const ScreenRect q = c.quad.rect;
        const float top = height - q.top();
        if (q.x < r.x - 0.5f || q.right() > r.x + r.width + 0.5f || top < r.y - 0.5f ||
            height - q.y > r.y + r.height + 0.5f)
            return ::testing::AssertionFailure() << "quad at " << q.x << ", " << top << " outside";
    }
    return ::testing::AssertionSuccess();
}

class ImmediateGuiTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        gui = &world.createObject("FPSDisplay").addComponent<GuiProbe>();
    }
    // Window pixels (top-left) to the input's bottom-left touch positions.
    static Vec2 fromTop(float x, float y) { return {x, 719.0f - y}; }
    GuiProbe* gui = nullptr;
};

TEST_F(ImmediateGuiTest, LabelGlyphsLieInTheirRectAtTheSizeAskedFor) {
    const GuiRect rect{0.0f, 240.0f, 1280.0f, 60.0f};
    GuiStyle style;
    style.fontSize = 40.0f;
    style.color = {1.0f, 0.0f, 0.0f, 1.0f};
    gui->draw = [&] { ImmediateGui::label(rect, "16.7 ms (60 fps)", style); };
    frame();   // asks for 40 px: baked before the next frame
    frame();
    const std::vector<int>& sizes = ui->immediateGui().fonts().sizes();
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), 40), sizes.end());
    EXPECT_TRUE(allInside(ui->overlay(), rect, 720.0f));
    EXPECT_EQ(ui->guiStats().skippedTriangles, 0);
    // Glyph quads are red, and the tallest ("(" and ")") is close to the font size.
    float tallest = 0.0f;
    for (const OverlayCommand& c : ui->overlay().commands()) {
        EXPECT_EQ(c.quad.color, style.color);
        tallest = std::max(tallest, c.quad.rect.height);
    }
    EXPECT_GT(tallest, 30.0f);
    EXPECT_LT(tallest, 50.0f);
}

// The texts of the last closed frame's labels stay readable after it, for the run report; a
// frame that draws none leaves none.
TEST_F(ImmediateGuiTest, KeepsTheLabelTextsOfTheLastFrame) {
    const char* second = "20.0 ms (50 fps)";
    gui->draw = [&] {
        ImmediateGui::label({0.0f, 0.0f, 200.0f, 20.0f}, "first", 14.0f);
        ImmediateGui::label({0.0f, 30.0f, 200.0f, 20.0f}, "", 14.0f);   // nothing to show
        ImmediateGui::label({0.0f, 60.0f, 200.0f, 20.0f}, second, 14.0f);
    };
    frame();
    const ImmediateGui& g = ui->immediateGui();
    ASSERT_EQ(g.labelCount(), 2);
    EXPECT_EQ(g.labelText(0), "first");
    EXPECT_EQ(g.labelText(1), second);
    gui->draw = nullptr;
    frame();
    EXPECT_EQ(g.labelCount(), 0);
}

TEST_F(ImmediateGuiTest, CentredLabelIsCentredInItsRect) {
    GuiStyle style;
    style.fontSize = 20.0f;
    style.alignH = TextAlignH::Center;
    gui->draw = [&] { ImmediateGui::label({100.0f, 100.0f, 400.0f, 30.0f}, "RUN", style); };
    frame();
    frame();
    float lo = 1e9f;
    float hi = -1e9f;
    for (const OverlayCommand& c : ui->overlay().commands()) {
        lo = std::min(lo, c.quad.rect.x);
        hi = std::max(hi, c.quad.rect.right());
    }
    EXPECT_NEAR((lo + hi) * 0.5f, 300.0f, 2.0f);
}

TEST_F(ImmediateGuiTest, ButtonIsTrueInTheFrameThePointerIsReleasedOverIt) {
    int clicks = 0;
    gui->draw = [&] { clicks += ImmediateGui::button({100.0f, 100.0f, 200.0f, 60.0f}, "Endless") ? 1 : 0; };
    frame();
    touch(0, TouchPhase::Began, fromTop(150.0f, 120.0f));
    EXPECT_EQ(clicks, 0);
    touch(0, TouchPhase::Ended, fromTop(150.0f, 120.0f));
    EXPECT_EQ(clicks, 1);
    frame();
    // Pressed on it, released away from it: no click.
    touch(0, TouchPhase::Began, fromTop(150.0f, 120.0f));
    touch(0, TouchPhase::Moved, fromTop(600.0f, 500.0f));
    touch(0, TouchPhase::Ended, fromTop(600.0f, 500.0f));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ImmediateGuiTest, SlidersFollowThePointerBetweenTheirEndValues) {
    float across = 25.0f;
    float upDown = 25.0f;
    gui->draw = [&] {
        across = ImmediateGui::horizontalSlider({100.0f, 50.0f, 212.0f, 20.0f}, across, 0.0f, 100.0f);
        // Vertical sliders go from their top value at the top to the bottom value at the bottom.
        upDown = ImmediateGui::verticalSlider({900.0f, 90.0f, 20.0f, 162.0f}, upDown, 100.0f, 0.0f);
    };
    frame();
    // The thumb is 12 px: its centre runs from 106 to 306 across, so 256 is three quarters.
    touch(0, TouchPhase::Began, fromTop(256.0f, 60.0f));
    touch(0, TouchPhase::Moved, fromTop(256.0f, 60.0f));
    EXPECT_NEAR(across, 75.0f, 0.6f);
    touch(0, TouchPhase::Moved, fromTop(1000.0f, 60.0f));   // past the end while held
    EXPECT_EQ(across, 100.0f);
    touch(0, TouchPhase::Ended, fromTop(1000.0f, 60.0f));
    EXPECT_EQ(upDown, 25.0f);

    // 96 .. 246 along the vertical one; 121 is a sixth of the way down: 100 - 100/6.
    touch(0, TouchPhase::Began, fromTop(910.0f, 121.0f));
    touch(0, TouchPhase::Moved, fromTop(910.0f, 121.0f));
    EXPECT_NEAR(upDown, 100.0f - 100.0f / 6.0f, 0.6f);
    touch(0, TouchPhase::Ended, fromTop(910.0f, 121.0f));
    EXPECT_EQ(across, 100.0f);
}

TEST_F(ImmediateGuiTest, OutsideTheGuiPassWidgetsDoNothing) {
    EXPECT_EQ(ImmediateGui::current(), nullptr);
    EXPECT_FALSE(ImmediateGui::button({0.0f, 0.0f, 100.0f, 100.0f}, "x"));
    EXPECT_EQ(ImmediateGui::horizontalSlider({0.0f, 0.0f, 100.0f, 10.0f}, 0.3f, 0.0f, 1.0f), 0.3f);
    Vec2 during{0.0f};
    gui->draw = [&] { during = ImmediateGui::screenSize(); };
    frame();
    EXPECT_EQ(during, Vec2(1280.0f, 720.0f));
}

TEST_F(ImmediateGuiTest, GuiIsDrawnOverTheCanvases) {
    GameObject& panel = rectObject("panel", {0.0f, 0.0f}, {1280.0f, 720.0f});
    panel.addComponent<UiImage>();
    gui->draw = [&] { ImmediateGui::box({10.0f, 10.0f, 100.0f, 40.0f}); };
    frame();
    ASSERT_EQ(ui->overlay().commands().size(), 2u);
    EXPECT_EQ(ui->overlay().commands()[0].quad.rect.width, 1280.0f);
    EXPECT_EQ(ui->overlay().commands()[1].quad.rect, (ScreenRect{10.0f, 670.0f, 100.0f, 40.0f}));
}

}  // namespace
