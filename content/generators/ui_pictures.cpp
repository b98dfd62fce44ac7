#include "content/generators/ui_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/generators/picture_kit.h"
#include "content/generators/town_generator.h"
#include "engine/ui/sprite_images.h"

namespace kaasu {

using eng::Color;
using eng::Vec2;
using namespace pictures;

namespace {

struct PlateColour {
    std::string_view name;
    Color fill;
};

constexpr std::array<PlateColour, 10> plates{{
    {"green", {0.16f, 0.68f, 0.28f, 1.0f}},
    {"red", {0.84f, 0.22f, 0.18f, 1.0f}},
    {"blue", {0.2f, 0.42f, 0.82f, 1.0f}},
    {"grey", {0.34f, 0.35f, 0.4f, 1.0f}},
    {"orange", {0.94f, 0.52f, 0.1f, 1.0f}},
    {"purple", {0.56f, 0.3f, 0.78f, 1.0f}},
    {"teal", {0.1f, 0.6f, 0.64f, 1.0f}},
    {"dark", {0.12f, 0.13f, 0.16f, 1.0f}},
    {"white", {0.9f, 0.92f, 0.95f, 1.0f}},
    {"yellow", {0.95f, 0.78f, 0.1f, 1.0f}},
}};

constexpr std::array<std::string_view, plates.size()> plateNames = [] {
    std::array<std::string_view, plates.size()> names{};
    for (std::size_t i = 0; i < plates.size(); ++i) names[i] = plates[i].name;
    return names;
}();

constexpr int plateSize = 128;       // pixels; plates are stretched over buttons of any size
constexpr float plateCorner = 22.0f; // pixels
constexpr float plateRim = 5.0f;     // pixels of lighter rim inside the edge
constexpr float plateAlpha = 0.86f;  // the ride shows through a little

eng::Image plate(Color fill, int width = plateSize, int height = plateSize) {
    const float hx = static_cast<float>(width) * 0.5f;
    const float hy = static_cast<float>(height) * 0.5f;
    Color rim = mix(fill, {1.0f, 1.0f, 1.0f, 1.0f}, 0.45f);
    rim.a = 0.95f;
    return draw(width, height, 4, [=](float x, float y) {
        const float d = roundedBoxDistance(x, y, hx, hy, hx - 1.0f, hy - 1.0f, plateCorner);
        if (d > 0.0f) return clear;
        if (d > -plateRim) return rim;
        // Lit from above: lighter at the top, darker at the bottom.
        Color c = shade(fill, 0.82f + 0.32f * y / static_cast<float>(height));
        c.a = plateAlpha;
        return c;
    });
}

constexpr int panelWidth = 480;   // pixels: half the trick information panel's design size
constexpr int panelHeight = 320;

constexpr int markerSize = 64;   // pixels

// An arrow along -y (down the picture): its tip at the bottom, a notch in its tail.
eng::Image bikeArrow() {
    const std::array<Vec2, 4> outer{Vec2{32, 2}, Vec2{60, 58}, Vec2{32, 44}, Vec2{4, 58}};
    const std::array<Vec2, 4> inner{Vec2{32, 12}, Vec2{51, 51}, Vec2{32, 39}, Vec2{13, 51}};
    return draw(markerSize, markerSize, 4, [=](float x, float y) {
        if (insidePolygon(x, y, inner)) return Color{1.0f, 0.86f, 0.1f, 1.0f};
        if (insidePolygon(x, y, outer)) return Color{0.08f, 0.08f, 0.1f, 1.0f};
        return clear;
    });
}

// A white arrow pointing left with a dark edge: the garage's back button.
eng::Image backArrow() {
    const std::array<Vec2, 7> outer{Vec2{4, 32}, Vec2{30, 6}, Vec2{30, 22}, Vec2{60, 22},
                                    Vec2{60, 42}, Vec2{30, 42}, Vec2{30, 58}};
    const std::array<Vec2, 7> inner{Vec2{10, 32}, Vec2{26, 16}, Vec2{26, 26}, Vec2{56, 26},
                                    Vec2{56, 38}, Vec2{26, 38}, Vec2{26, 48}};
    return draw(markerSize, markerSize, 4, [=](float x, float y) {
        if (insidePolygon(x, y, inner)) return Color{1.0f, 1.0f, 1.0f, 1.0f};
        if (insidePolygon(x, y, outer)) return Color{0.08f, 0.08f, 0.1f, 1.0f};
        return clear;
    });
}

// Rings of red and white with a dark edge: a target to ride to.
eng::Image goalTarget() {
    return draw(markerSize, markerSize, 4, [](float x, float y) {
        const float r = std::hypot(x - 32.0f, y - 32.0f);
        if (r > 30.0f) return clear;
        if (r > 26.0f) return Color{0.08f, 0.08f, 0.1f, 1.0f};
        const int ring = static_cast<int>(r / 9.0f);
        return ring % 2 == 0 ? Color{0.92f, 0.12f, 0.1f, 1.0f} : Color{1.0f, 1.0f, 1.0f, 1.0f};
    });
}

// A round signal lamp in a black housing: lit with a bright centre and a glow, or dark glass.
eng::Image lamp(Color glass, bool lit) {
    return draw(markerSize, markerSize, 4, [=](float x, float y) {
        const float r = std::hypot(x - 32.0f, y - 32.0f);
        if (r > 31.0f) return clear;
        if (r > 25.0f) return Color{0.05f, 0.05f, 0.06f, 1.0f};
        if (!lit) return shade(glass, 0.25f + 0.1f * (1.0f - r / 25.0f));
        return mix(glass, Color{1.0f, 1.0f, 0.95f, 1.0f}, 0.7f * std::max(0.0f, 1.0f - r / 12.0f));
    });
}

// A four-pointed star of rays `reach` pixels long, with a glow round it when `glow`.
eng::Image spark(float reach, bool glow) {
    return draw(markerSize, markerSize, 4, [=](float x, float y) {
        const float dx = std::abs(x - 32.0f) / reach;
        const float dy = std::abs(y - 32.0f) / reach;
        const float star = std::sqrt(dx) + std::sqrt(dy);   // below 1 inside the star's curved sides
        if (star < 0.8f) return Color{1.0f, 1.0f, 0.85f, 1.0f};
        if (star < 1.0f) return Color{1.0f, 0.85f, 0.2f, 1.0f};
        if (glow) {
            const float r = std::hypot(x - 32.0f, y - 32.0f);
            if (r < 30.0f) return Color{1.0f, 0.9f, 0.4f, 0.35f * (1.0f - r / 30.0f)};
        }
        return clear;
    });
}

// A five-pointed star of the wanted level: gold with a dark rim when `lit`, else a dim grey.
eng::Image wantedStar(bool lit) {
    std::array<eng::Vec2, 10> points{};
    for (int k = 0; k < 10; ++k) {
        const float a = 1.5707963f + 3.14159265f * static_cast<float>(k) / 5.0f;
        const float r = k % 2 == 0 ? 30.0f : 12.5f;
        points[static_cast<std::size_t>(k)] = {32.0f + r * std::cos(a), 32.0f + r * std::sin(a)};
    }
    const Color fill = lit ? Color{1.0f, 0.84f, 0.15f, 1.0f} : Color{0.3f, 0.3f, 0.33f, 0.75f};
    const Color rim = lit ? Color{0.55f, 0.35f, 0.02f, 1.0f} : Color{0.12f, 0.12f, 0.14f, 0.75f};
    return draw(markerSize, markerSize, 4, [=](float x, float y) {
        if (!insidePolygon(x, y, points)) return clear;
        // Inside a star shrunk towards the middle: the fill; the band outside it: the rim.
        const float sx = 32.0f + (x - 32.0f) * 1.15f;
        const float sy = 32.0f + (y - 32.0f) * 1.15f;
        return insidePolygon(sx, sy, points) ? fill : rim;
    });
}

// A padlock: a grey shackle over a gold body with a dark keyhole (a locked map tile).
eng::Image padlock() {
    return draw(48, 56, 4, [](float x, float y) {
        const float body = roundedBoxDistance(x, y, 24.0f, 16.0f, 21.0f, 15.0f, 5.0f);
        const float keyhole = std::hypot(x - 24.0f, y - 19.0f);
        if (body <= 0.0f) {
            if (keyhole < 4.5f || (std::abs(x - 24.0f) < 2.0f && y > 8.0f && y < 19.0f)) return Color{0.1f, 0.08f, 0.05f, 1.0f};
            return body > -2.5f ? Color{0.55f, 0.38f, 0.05f, 1.0f} : Color{0.95f, 0.72f, 0.15f, 1.0f};
        }
        const float ring = std::hypot(x - 24.0f, std::max(y - 38.0f, 0.0f));
        if (y > 30.0f && ring > 10.0f && ring < 16.0f) return Color{0.75f, 0.77f, 0.8f, 1.0f};
        return clear;
    });
}

// An achievement that can be claimed: a green plate carrying a gold coin.
eng::Image achievementCash() {
    return draw(96, 48, 4, [](float x, float y) {
        const float coin = std::hypot(x - 48.0f, y - 24.0f);
        if (coin < 15.0f) {
            if (coin > 11.0f) return Color{0.7f, 0.5f, 0.05f, 1.0f};
            return std::abs(x - 48.0f) < 2.5f && std::abs(y - 24.0f) < 7.0f ? Color{0.7f, 0.5f, 0.05f, 1.0f}
                                                                              : Color{0.98f, 0.8f, 0.2f, 1.0f};
        }
        const float plateEdge = roundedBoxDistance(x, y, 48.0f, 24.0f, 46.0f, 22.0f, 9.0f);
        if (plateEdge > 0.0f) return clear;
        return plateEdge > -2.5f ? Color{0.08f, 0.4f, 0.14f, 1.0f} : Color{0.16f, 0.68f, 0.28f, 1.0f};
    });
}

// A claimed achievement: a white tick on a dark green disc.
eng::Image achievementDone() {
    return draw(48, 48, 4, [](float x, float y) {
        const float disc = std::hypot(x - 24.0f, y - 24.0f);
        if (disc > 22.0f) return clear;
        // The tick: a short stroke down to the bottom point, a long one up to the right.
        auto stroke = [&](float ax, float ay, float bx, float by) {
            const float dx = bx - ax, dy = by - ay;
            const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
            return std::hypot(x - ax - t * dx, y - ay - t * dy);
        };
        if (std::min(stroke(13.0f, 25.0f, 21.0f, 15.0f), stroke(21.0f, 15.0f, 36.0f, 33.0f)) < 3.2f)
            return Color{0.95f, 0.97f, 0.95f, 1.0f};
        return disc > 19.5f ? Color{0.05f, 0.3f, 0.1f, 1.0f} : Color{0.12f, 0.55f, 0.22f, 1.0f};
    });
}

// The boost gauge's dial: a grey rim, a dark face and marks every tenth of the scale, the top
// fifth in red. The scale runs clockwise from 30 degrees left of straight up (0) to 216 degrees
// right of it (100), the sweep of the needle turned by the turbo.
constexpr int dialSize = 128;   // pixels
constexpr float dialZero = 30.0f;        // degrees anticlockwise from straight up
constexpr float dialPerUnit = 2.46f;     // degrees clockwise per unit of the 0..100 scale

eng::Image boostDial() {
    constexpr float c = dialSize * 0.5f;
    constexpr float degToRad = 0.017453292f;
    return draw(dialSize, dialSize, 4, [=](float x, float y) {
        const float dx = x - c;
        const float dy = y - c;
        const float r = std::hypot(dx, dy);
        if (r > 62.0f) return clear;
        if (r > 57.0f) return Color{0.55f, 0.56f, 0.6f, 1.0f};
        // The scale value this direction points at (the needle's angle turned back into units).
        const float angle = std::atan2(-dx, dy) / degToRad;   // anticlockwise from up, -180..180
        float units = (dialZero - angle) / dialPerUnit;
        if (units < -10.0f) units += 360.0f / dialPerUnit;
        const bool onScale = units >= -0.5f && units <= 100.5f;
        const float nearestTenth = std::round(units / 10.0f) * 10.0f;
        const bool onMark = onScale && std::abs(units - nearestTenth) * dialPerUnit * degToRad * r < 2.2f;
        if (onMark && r > 44.0f && r < 55.0f) return Color{0.92f, 0.92f, 0.92f, 1.0f};
        if (onScale && units >= 80.0f && r > 50.0f && r < 55.0f) return Color{0.9f, 0.15f, 0.1f, 1.0f};
        return Color{0.06f, 0.06f, 0.08f, 1.0f};
    });
}

}  // namespace

std::span<const std::string_view> plateColours() { return plateNames; }

void registerUiPictures() {
    eng::SpriteImages& images = eng::SpriteImages::instance();
    for (const PlateColour& p : plates) {
        std::string name = "plate_";
        name += p.name;
        images.add(std::move(name), [fill = p.fill] { return plate(fill); });
    }
    // Panels are far bigger than buttons: their picture has their shape, so the corners stay round.
    images.add("panel_dark", [] { return plate({0.1f, 0.11f, 0.14f, 1.0f}, panelWidth, panelHeight); });
    images.add("minimap_bike", bikeArrow);
    images.add("lock", padlock);
    images.add("arrow_back", backArrow);
    // Nothing at all: a control that is there but not shown.
    images.add("empty", [] { return draw(4, 4, 1, [](float, float) { return clear; }); });
    images.add("minimap_goal", goalTarget);
    images.add("boost_dial", boostDial);
    images.add("achi_cash", achievementCash);
    images.add("achi_done", achievementDone);
    // The twinkle runs 1, 2, 4, 3 and rests on 2: a flash, a small star, growing, shrinking.
    images.add("trickspark1", [] { return spark(30.0f, true); });
    images.add("trickspark2", [] { return spark(17.0f, false); });
    images.add("trickspark3", [] { return spark(22.0f, false); });
    images.add("trickspark4", [] { return spark(27.0f, false); });
    images.add("newcitymap", [] { return newcityMapImage(); });
    // The drag strip's light tree and the bike's warning lamp.
    images.add("lamp_amber", [] { return lamp({1.0f, 0.62f, 0.05f, 1.0f}, true); });
    images.add("lamp_green", [] { return lamp({0.15f, 1.0f, 0.3f, 1.0f}, true); });
    images.add("lamp_off", [] { return lamp({0.6f, 0.6f, 0.55f, 1.0f}, false); });
    images.add("lamp_warning_on", [] { return lamp({1.0f, 0.15f, 0.1f, 1.0f}, true); });
    // The night hunt's wanted stars.
    images.add("wanted_star_lit", [] { return wantedStar(true); });
    images.add("wanted_star_dim", [] { return wantedStar(false); });
    images.add("lamp_warning_off", [] { return lamp({1.0f, 0.15f, 0.1f, 1.0f}, false); });
}

}  // namespace kaasu
