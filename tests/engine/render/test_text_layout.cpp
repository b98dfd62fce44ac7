// Text: UTF-8 decoding, measuring, alignment inside a rect, line breaks, atlases per size.
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/font_library.h"
#include "engine/render/render_error.h"
#include "engine/render/text_layout.h"

namespace eng {
namespace {

// Checks text from bytes to pixels: decoding UTF-8, measuring and placing glyphs, and keeping
// their images on a page that all atlases of a font library share. Layout hands each placed glyph
// to a callback, and the tests collect the quads or their outer bounds and compare them with the
// rect and with the measured size. The library tests then make the shared page grow and fill up,
// and check that glyph metrics survive and that the revision tells users of the page about changed
// pixels.
struct Extent {
    // The bounds start inside out, so the first glyph sets all four. With no glyph at all left
    // stays greater than right.
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
    int glyphs = 0;
};

// Gathers the bounds of everything the layout places. The callback writes to a local by reference,
// which works because the glyphs are delivered before layoutText returns.
Extent layout(FontAtlas& atlas, std::string_view text, const ScreenRect& rect, const TextStyle& style) {
    Extent e;
    layoutText(atlas, text, rect, style, [&](const GlyphQuad& q) {
        e.left = std::min(e.left, q.rect.x);
        e.right = std::max(e.right, q.rect.right());
        e.bottom = std::min(e.bottom, q.rect.y);
        e.top = std::max(e.top, q.rect.top());
        ++e.glyphs;
    });
    return e;
}

// Well-formed sequences become one code point each: C3 A4 gives 3 * 64 + 0x24 = 0xE4. A stray
// continuation byte and a sequence cut off by the end of the text each give U+FFFD, and the letter
// beside them survives.
TEST(Utf8, DecodesCodePointsAndReplacesBrokenBytes) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"ascii", "Ab", {U'A', U'b'}},
        {"two bytes", "\xC3\xA4\xC3\xB6", {U'\u00E4', U'\u00F6'}},   // äö
        {"three bytes", "\xE2\x82\xAC", {U'\u20AC'}},                // euro
        {"four bytes", "\xF0\x9F\x8F\x8D", {U'\U0001F3CD'}},          // motorcycle
        {"lone continuation", "\x80" "a", {0xFFFD, U'a'}},
        {"cut short", "a\xC3", {U'a', 0xFFFD}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        // The loop has no step of its own: nextCodePoint moves i on, and it must do so for broken
        // bytes too, or the loop would not end.
        for (size_t i = 0; i < c.text.size();) got.push_back(nextCodePoint(c.text, i));
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

class TextLayout : public ::testing::Test {
protected:
    FontLibrary fonts;
    // Refers into fonts, so it must be declared after it.
    FontAtlas& atlas = fonts.atlas(FontStyle::Regular, 40.0f);
};

TEST_F(TextLayout, MeasureAddsAdvancesAndLines) {
    const float a = atlas.glyph(U'A').advance;
    ASSERT_GT(a, 10.0f);
    // Width is the plain sum of advances, with nothing added between equal letters.
    EXPECT_FLOAT_EQ(measureText(atlas, "AAA").x, 3.0f * a);
    const Vec2 one = measureText(atlas, "A");
    const Vec2 two = measureText(atlas, "AAAA\nA");
    EXPECT_FLOAT_EQ(two.x, 4.0f * a) << "widest line";
    EXPECT_NEAR(two.y - one.y, atlas.lineHeight(), 1e-4f);
    // The factor stretches the distance between lines, not the height of a line: two lines at 2.0
    // are one line plus two line heights.
    EXPECT_NEAR(measureText(atlas, "A\nA", 2.0f).y - one.y, 2.0f * atlas.lineHeight(), 1e-4f);
    EXPECT_GT(one.y, 30.0f);
    EXPECT_LT(one.y, 60.0f);
}

TEST_F(TextLayout, AlignmentPlacesTheTextAtTheRightSideOfItsRect) {
    const ScreenRect rect{100, 100, 400, 200};
    struct Case {
        TextAlignH h;
        TextAlignV v;
    };
    // This is the width by advances. The drawn shapes leave a little space at the sides, so the
    // inked width is allowed to differ by 6 pixels.
    const float width = measureText(atlas, "Kaasu").x;
    for (const TextAlignH h : {TextAlignH::Left, TextAlignH::Center, TextAlignH::Right}) {
        for (const TextAlignV v : {TextAlignV::Upper, TextAlignV::Middle, TextAlignV::Lower}) {
            TextStyle style;
            style.alignH = h;
            style.alignV = v;
            const Extent e = layout(atlas, "Kaasu", rect, style);
            ASSERT_EQ(e.glyphs, 5);
            const std::string name = std::to_string(static_cast<int>(h)) + "/" + std::to_string(static_cast<int>(v));
            EXPECT_GE(e.left, rect.x - 2) << name;
            EXPECT_LE(e.right, rect.right() + 2) << name;
            EXPECT_GE(e.bottom, rect.y) << name;
            EXPECT_LE(e.top, rect.top()) << name;
            // Vertical limits are on the ink, not on the line box, so they are looser: capitals do
            // not fill the line's full height. With y pointing up, Upper means ink above 300 - 15
            // = 285 and Lower means ink below 115.
            const float inkMidX = (e.left + e.right) * 0.5f;
            const float inkMidY = (e.bottom + e.top) * 0.5f;
            if (h == TextAlignH::Left) {
                EXPECT_NEAR(e.left, rect.x, 4.0f) << name;
            }
            if (h == TextAlignH::Center) {
                EXPECT_NEAR(inkMidX, rect.center().x, 4.0f) << name;
            }
            if (h == TextAlignH::Right) {
                EXPECT_NEAR(e.right, rect.right(), 4.0f) << name;
            }
            if (v == TextAlignV::Upper) {
                EXPECT_GT(e.top, rect.top() - 15.0f) << name;
            }
            if (v == TextAlignV::Middle) {
                EXPECT_NEAR(inkMidY, rect.center().y, 8.0f) << name;
            }
            if (v == TextAlignV::Lower) {
                EXPECT_LT(e.bottom, rect.y + 15.0f) << name;
            }
            EXPECT_NEAR(e.right - e.left, width, 6.0f) << name;
        }
    }
}

TEST_F(TextLayout, NewlineStartsALowerLineAndEachLineAlignsOnItsOwn) {
    TextStyle style;
    style.alignH = TextAlignH::Right;
    std::vector<ScreenRect> quads;
    layoutText(atlas, "WWWW\nI", ScreenRect{0, 0, 500, 300}, style,
               [&](const GlyphQuad& q) { quads.push_back(q.rect); });
    // Four W and one I: the newline yields no quad.
    ASSERT_EQ(quads.size(), 5u);
    const ScreenRect& i = quads.back();
    // Both letters are capitals of about equal height, so the distance between their tops is the
    // distance between the lines.
    EXPECT_NEAR(quads[0].top() - i.top(), atlas.lineHeight(), 2.0f) << "one line lower";
    EXPECT_NEAR(i.right(), 500.0f, 6.0f) << "the short line is right-aligned too";
    EXPECT_NEAR(quads[3].right(), 500.0f, 6.0f);
}

TEST_F(TextLayout, GlyphTexCoordsPointAtTheirPixelsInTheAtlas) {
    const Glyph& g = atlas.glyph(U'\u00E4');   // not in the ASCII set made up front
    ASSERT_GT(g.width, 0);
    // Counts the texels more than half covered inside the glyph's rectangle. The page is one byte
    // per texel, row by row, so y times the width plus x finds each one.
    int ink = 0;
    for (int y = g.y; y < g.y + g.height; ++y)
        for (int x = g.x; x < g.x + g.width; ++x) ink += atlas.pixels()[static_cast<size_t>(y) * atlas.width() + x] > 128;
    EXPECT_GT(ink, 20);
    const std::uint32_t revision = atlas.revision();
    atlas.glyph(U'\u00E4');
    EXPECT_EQ(atlas.revision(), revision) << "a known glyph changes nothing";
}

TEST(FontLibrary, GlyphsKeepTheirPixelsWhileOtherFontsGrowThePage) {
    FontLibrary fonts;
    FontAtlas& small = fonts.atlas(FontStyle::Regular, 14.0f);
    // A copy, so that the old place can be compared with what the atlas reports after the page has
    // grown.
    const Glyph g = small.glyph(U'\u00E5');
    // Asks for the pixels and the width anew on each call, since growing may replace both.
    const auto pixelsOf = [&](const Glyph& glyph) {
        std::vector<std::uint8_t> out;
        for (int y = glyph.y; y < glyph.y + glyph.height; ++y)
            for (int x = glyph.x; x < glyph.x + glyph.width; ++x)
                out.push_back(small.pixels()[static_cast<size_t>(y) * small.width() + x]);
        return out;
    };
    const std::vector<std::uint8_t> before = pixelsOf(g);
    const int height = small.height();
    const std::uint32_t revision = small.revision();
    fonts.atlas(FontStyle::Bold, 160.0f);   // big glyphs: the page grows
    EXPECT_GT(small.height(), height);
    EXPECT_GT(small.revision(), revision);
    const Glyph& again = small.glyph(U'\u00E5');
    EXPECT_EQ(again.x, g.x);
    EXPECT_EQ(again.y, g.y);
    EXPECT_EQ(pixelsOf(again), before) << "the glyph's pixels stay where they were";
    const Vec2 solid = fonts.page().solidUv();
    const int sx = static_cast<int>(solid.x * static_cast<float>(fonts.page().width()));
    const int sy = static_cast<int>(solid.y * static_cast<float>(fonts.page().height()));
    // The solid point lies on the corner between four texels. All four must be full, because
    // linear filtering there mixes them.
    for (int dy = -1; dy <= 0; ++dy)
        for (int dx = -1; dx <= 0; ++dx)
            EXPECT_EQ(fonts.page().pixels()[static_cast<size_t>(sy + dy) * fonts.page().width() + sx + dx], 255)
                << "plain colour reads full coverage round the solid point";
}

TEST(FontLibrary, AFullPageStartsAfreshAndTheGlyphsComeBackWithTheirMetrics) {
    FontLibrary fonts;
    FontAtlas& small = fonts.atlas(FontStyle::Regular, 14.0f);
    // Copied as well, since the fresh start places the glyphs again.
    const Glyph before = small.glyph(U'K');
    EXPECT_FALSE(fonts.startAfreshIfFull()) << "room left: nothing goes";
    EXPECT_EQ(small.glyph(U'K').x, before.x);

    // Every size keeps its printable letters on the page: sizes enough fill it.
    int size = 150;
    while (!fonts.page().full() && size < 400) fonts.atlas(FontStyle::Bold, static_cast<float>(size++));
    // The loop also ends at size 400, so a page that never fills fails here instead of running on.
    ASSERT_TRUE(fonts.page().full());
    FontAtlas& late = fonts.atlas(FontStyle::Regular, 19.0f);
    EXPECT_EQ(late.glyph(U'K').width, 0) << "no room: a gap";
    EXPECT_GT(late.glyph(U'K').advance, 0.0f) << "a gap still measures";
    // Kept from the time without an image: the advance must not depend on whether the glyph found
    // room, or text would shift after the fresh start.
    const float lateAdvance = late.glyph(U'K').advance;
    const std::uint32_t revision = fonts.page().revision();

    EXPECT_TRUE(fonts.startAfreshIfFull());
    EXPECT_FALSE(fonts.page().full());
    EXPECT_GT(fonts.page().revision(), revision) << "uploaders see the change";
    // The glyph is asked for again instead of using an earlier result, as its place and size on
    // the page are new.
    const Glyph& placed = late.glyph(U'K');
    EXPECT_GT(placed.width, 0);
    EXPECT_EQ(placed.advance, lateAdvance);
    const Glyph& again = small.glyph(U'K');
    EXPECT_EQ(again.advance, before.advance) << "text measures the same after the fresh start";
    EXPECT_EQ(again.width, before.width);
    int ink = 0;
    for (int y = again.y; y < again.y + again.height; ++y)
        for (int x = again.x; x < again.x + again.width; ++x) ink += small.pixels()[static_cast<size_t>(y) * small.width() + x];
    EXPECT_GT(ink, 0) << "rasterised again";
    const Vec2 solid = fonts.page().solidUv();
    const int sx = static_cast<int>(solid.x * static_cast<float>(fonts.page().width()));
    const int sy = static_cast<int>(solid.y * static_cast<float>(fonts.page().height()));
    EXPECT_EQ(fonts.page().pixels()[static_cast<size_t>(sy) * fonts.page().width() + sx], 255) << "the full block stays";
}

TEST(FontLibrary, OneAtlasPerStyleAndSizeAndMissingFilesAreNamed) {
    FontLibrary fonts;
    FontAtlas& a = fonts.atlas(FontStyle::Regular, 20.0f);
    EXPECT_EQ(&fonts.atlas(FontStyle::Regular, 20.2f), &a) << "sizes round to whole pixels";
    EXPECT_NE(&fonts.atlas(FontStyle::Bold, 20.0f), &a);
    EXPECT_NE(&fonts.atlas(FontStyle::Regular, 40.0f), &a);
    // About twice the height is expected; 1.8 leaves room for rounding to whole pixels.
    EXPECT_GT(fonts.atlas(FontStyle::Regular, 40.0f).lineHeight(), 1.8f * a.lineHeight());
    EXPECT_GT(measureText(fonts.atlas(FontStyle::Bold, 20.0f), "Kaasu").x, measureText(a, "Kaasu").x);

    EXPECT_EQ(&fonts.atlas(FontStyle::Bold, 20.0f).page(), &a.page()) << "one glyph page for all";

    // Built outside the try block: a wrong path must not throw here, only when an atlas first
    // needs the font.
    FontLibrary broken({.regular = "/nonexistent/font.ttf"});
    try {
        broken.atlas(FontStyle::Regular, 12.0f);
        FAIL() << "expected RenderError";
    } catch (const RenderError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/font.ttf"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace eng
