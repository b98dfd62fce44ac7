// Canvas scaling, anchors and pivots, and what is on screen: parked panels and inactive objects
// are neither drawn nor hit.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/render/overlay.h"
#include "engine/ui/ui_layout.h"
#include "tests/engine/ui/ui_test_world.h"

using namespace eng;
using ui_test::UiWorld;

namespace {

struct ScaleCase {
    const char* name;
    Vec2 screen;
    float match;
    float pixelsPerUnit;
    CanvasScaleMode mode = CanvasScaleMode::ScaleWithScreenSize;
};

class CanvasScaling : public UiWorld, public ::testing::WithParamInterface<ScaleCase> {};

// A 200 x 100 rect pinned 40 units from the canvas's top-right corner, pivot at its own top-right:
// wherever the screen, it keeps 40 design units from that corner and scales by pixels per unit.
TEST_P(CanvasScaling, MapsDesignUnitsToThePixelsOfTheScreen) {
    const ScaleCase& c = GetParam();
    input.setScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    canvas->referenceResolution = {1280.0f, 720.0f};
    canvas->matchWidthOrHeight = c.match;
    canvas->scaleMode = c.mode;
    EXPECT_NEAR(canvas->pixelsPerUnit(c.screen), c.pixelsPerUnit, 1e-4f);

    GameObject& o = rectObject("corner", {-40.0f, -40.0f}, {200.0f, 100.0f});
    UiRect& r = o.component<UiRect>();
    r.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    r.pivot = {1.0f, 1.0f};
    const UiNode* n = ui->relayout().tryNode(r);
    ASSERT_NE(n, nullptr);
    const float s = c.pixelsPerUnit;
    EXPECT_NEAR(n->box.right(), c.screen.x - 40.0f * s, 1e-2f);
    EXPECT_NEAR(n->box.top(), c.screen.y - 40.0f * s, 1e-2f);
    EXPECT_NEAR(n->box.width, 200.0f * s, 1e-2f);
    EXPECT_NEAR(n->box.height, 100.0f * s, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaling,
    ::testing::Values(ScaleCase{"FullHdMatchWidth", {1920, 1080}, 0.0f, 1.5f},
                      ScaleCase{"FullHdMatchHeight", {1920, 1080}, 1.0f, 1.5f},
                      ScaleCase{"Svga800MatchWidth", {800, 600}, 0.0f, 0.625f},
                      ScaleCase{"Svga800MatchHeight", {800, 600}, 1.0f, 600.0f / 720.0f},
                      // Half way blends the two in log space: sqrt(0.625 * 0.8333).
                      ScaleCase{"Svga800Halfway", {800, 600}, 0.5f, 0.7216878f},
                      // Expanding takes the smaller of the two ratios whatever the match says, so
                      // a 16:9 design fits uncut on 4:3 (width decides) and on 21:9 (height decides).
                      ScaleCase{"Svga800Expand", {800, 600}, 1.0f, 0.625f, CanvasScaleMode::ExpandToScreen},
                      ScaleCase{"UltraWideExpand", {2560, 1080}, 0.0f, 1.5f, CanvasScaleMode::ExpandToScreen},
                      ScaleCase{"FullHdExpand", {1920, 1080}, 0.5f, 1.5f, CanvasScaleMode::ExpandToScreen}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiWorld, StretchedRectFollowsItsParentWithMarginsAndPivotOffset) {
    // A full-width bar 100 units tall along the bottom, 20 units in from each side.
    GameObject& bar = rectObject("bar", {0.0f, 0.0f}, {-40.0f, 100.0f});
    UiRect& r = bar.component<UiRect>();
    r.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    r.pivot = {0.5f, 0.0f};
    // A child pinned at the bar's left middle, 10 units right.
    GameObject& dot = rectObject("dot", {10.0f, 0.0f}, {20.0f, 20.0f}, &bar);
    dot.component<UiRect>().setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});

    const UiLayout& layout = ui->relayout();
    const UiNode* b = layout.tryNode(r);
    const UiNode* d = layout.tryNode(dot.component<UiRect>());
    ASSERT_TRUE(b && d);
    EXPECT_EQ(b->box, (ScreenRect{20.0f, 0.0f, 1240.0f, 100.0f}));
    EXPECT_EQ(d->box, (ScreenRect{20.0f, 40.0f, 20.0f, 20.0f}));
}

TEST_F(UiWorld, TurnedAndScaledRectIsHitInItsOwnShape) {
    // A 200 x 20 bar turned 90 degrees stands upright: hit above the centre, not beside it.
    UiButton& b = button("needle", {0.0f, 0.0f}, {200.0f, 20.0f});
    b.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
    const UiLayout& layout = ui->relayout();
    EXPECT_EQ(layout.hitTest(screenAt({0.0f, 90.0f})).handler, &b);
    EXPECT_EQ(layout.hitTest(screenAt({90.0f, 0.0f})).handler, nullptr);

    b.transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    b.transform().setLocalScale({0.5f, 1.0f, 1.0f});   // now 100 wide
    ui->relayout();
    EXPECT_EQ(ui->layout().hitTest(screenAt({45.0f, 0.0f})).handler, &b);
    EXPECT_EQ(ui->layout().hitTest(screenAt({55.0f, 0.0f})).handler, nullptr);
}

// Panels are shown at the local origin and hidden by parking them far outside the view.
TEST_F(UiWorld, ParkedPanelIsNeitherDrawnNorHit) {
    GameObject& panel = rectObject("gamemenu", {0.0f, 0.0f}, {1280.0f, 720.0f});
    panel.addComponent<UiImage>().color = {0.0f, 0.0f, 0.0f, 0.8f};
    UiButton& restart = button("restart", {0.0f, 0.0f}, {200.0f, 80.0f}, &panel);
    restart.onClick.add(probe->gameObject(), "clicked");

    for (const Vec3 park : {Vec3(9990.0f, 0.0f, 0.0f), Vec3(99990.0f, 150.0f, 0.0f)}) {
        SCOPED_TRACE(park.x);
        panel.transform().setLocalPosition(park);
        probe->heard.clear();
        tap(0, screenAt({0.0f, 0.0f}));
        EXPECT_TRUE(ui->overlay().commands().empty());
        EXPECT_EQ(probe->count("clicked"), 0);
    }

    panel.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    tap(0, screenAt({0.0f, 0.0f}));
    EXPECT_EQ(ui->overlay().commands().size(), 2u);   // the panel and the button
    EXPECT_EQ(probe->count("clicked"), 1);
}

TEST_F(UiWorld, InactiveObjectsAndDisabledGraphicsAreNotDrawnOrHit) {
    UiButton& b = button("b", {0.0f, 0.0f});
    b.onClick.add(probe->gameObject(), "clicked");
    b.gameObject().setActive(false);
    tap(0, screenAt({0.0f, 0.0f}));
    EXPECT_TRUE(ui->overlay().commands().empty());
    EXPECT_EQ(probe->count("clicked"), 0);

    b.gameObject().setActive(true);
    b.gameObject().component<UiImage>().enabled = false;
    frame();
    EXPECT_TRUE(ui->overlay().commands().empty());
    b.interactable = false;   // shown or not, a control that is not interactable does nothing
    tap(0, screenAt({0.0f, 0.0f}));
    EXPECT_EQ(probe->count("clicked"), 0);
}

TEST_F(UiWorld, LaterSiblingsAndHigherCanvasesAreOnTop) {
    UiButton& below = button("below", {0.0f, 0.0f});
    UiButton& above = button("above", {30.0f, 0.0f});
    EXPECT_EQ(ui->relayout().hitTest(screenAt({15.0f, 0.0f})).handler, &above);
    EXPECT_EQ(ui->layout().hitTest(screenAt({-40.0f, 0.0f})).handler, &below);

    // A background image on a second canvas with a higher sort order blocks both.
    GameObject& front = world.createObject("front");
    front.addComponent<Canvas>().sortOrder = 1;
    GameObject& cover = world.createObject("cover", &front.transform());
    UiRect& coverRect = cover.addComponent<UiRect>();
    coverRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    coverRect.size = {0.0f, 0.0f};
    cover.addComponent<UiImage>();
    const UiLayout::Hit hit = ui->relayout().hitTest(screenAt({15.0f, 0.0f}));
    EXPECT_GE(hit.node, 0);
    EXPECT_EQ(hit.handler, nullptr);
    // Draw order follows: the cover is the last quad.
    frame();
    ASSERT_EQ(ui->overlay().commands().size(), 3u);
    EXPECT_EQ(ui->overlay().commands().back().quad.rect, (ScreenRect{0.0f, 0.0f, 1280.0f, 720.0f}));
}

// Many scripts of many classes on UI objects: the layout keeps what it learnt of each class in a
// small table, and classes that share a place in it must still read as what they are.
template <int N>
struct Script : Component {};

template <int... N>
void addScripts(GameObject& o, std::integer_sequence<int, N...>) {
    (o.addComponent<Script<N>>(), ...);
}

TEST_F(UiWorld, NodesFindTheirRolesAmongManyClassesOfScript) {
    std::vector<UiButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        GameObject& o = rectObject("b", {150.0f * static_cast<float>(i), 0.0f}, {100.0f, 100.0f});
        addScripts(o, std::make_integer_sequence<int, 300>{});
        buttons.push_back(&o.addComponent<UiButton>());
        o.addComponent<UiImage>();
    }
    for (int pass = 0; pass < 2; ++pass) {
        const UiLayout& layout = ui->relayout();
        for (UiButton* b : buttons) {
            const UiNode* n = layout.tryNode(*b);
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->selectable, b);
            EXPECT_EQ(n->graphic, &b->gameObject().component<UiImage>());
            EXPECT_EQ(n->rect, &b->gameObject().component<UiRect>());
        }
    }
}

// A node carries its object's first enabled graphic and first enabled control, and its rect
// whether or not the rect is enabled.
TEST_F(UiWorld, NodeTakesTheFirstEnabledGraphicAndControlAndItsRect) {
    GameObject& o = rectObject("stack", {0.0f, 0.0f}, {100.0f, 100.0f});
    UiRect& rect = o.component<UiRect>();
    rect.enabled = false;
    o.addComponent<UiImage>().enabled = false;
    UiImage& shown = o.addComponent<UiImage>();
    o.addComponent<UiButton>().enabled = false;
    UiButton& live = o.addComponent<UiButton>();
    o.addComponent<UiImage>();
    const UiNode* n = ui->relayout().tryNode(rect);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->rect, &rect);
    EXPECT_EQ(n->graphic, &shown);
    EXPECT_EQ(n->selectable, &live);

    // A plain object under the canvas has no rect and fills its parent.
    GameObject& plain = world.createObject("plain", &canvas->transform());
    UiImage& image = plain.addComponent<UiImage>();
    const UiLayout& layout = ui->relayout();
    const UiNode* p = nullptr;
    for (const UiNode& node : layout.nodes())
        if (node.object == &plain) p = &node;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->rect, nullptr);
    EXPECT_EQ(p->graphic, &image);
    EXPECT_EQ(p->selectable, nullptr);
}

}  // namespace

// A frame without a display or a pointer lays nothing out for itself; asking for its layout
// still gives this frame's rects, not an empty or an older pass.
TEST_F(UiWorld, LayoutOfAFrameWithoutPointersIsMadeWhenAskedFor) {
    ui->overlay().shown = false;
    UiButton& b = button("b", {100.0f, 50.0f});
    frame();
    const UiNode* n = ui->layout().tryNode(b);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->bounds.center(), screenAt({100.0f, 50.0f}));

    b.transform().setLocalPosition({-200.0f, 0.0f, 0.0f});
    frame();
    n = ui->layout().tryNode(b);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->bounds.center(), screenAt({-200.0f, 0.0f}));
    EXPECT_EQ(ui->layout().hitTest(screenAt({-200.0f, 0.0f})).handler, &b);

    b.gameObject().setActive(false);
    frame();
    EXPECT_EQ(ui->layout().tryNode(b), nullptr);
}
