#include "game/ride/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace kaasu {

void FPSDisplay::update() { deltaTime += (world().time().deltaTime - deltaTime) * 0.1f; }

eng::GuiRect FPSDisplay::labelRect(int width, int height) {
    return {0.0f, static_cast<float>(height / 3), static_cast<float>(width), static_cast<float>(2 * height / 100)};
}

float FPSDisplay::fontSize(int height) { return static_cast<float>(2 * height / 40); }

std::string_view FPSDisplay::labelText(float dt, char (&out)[96]) {
    // Both numbers round halves away from zero. The rate is worked out and printed in double and
    // never made an integer, so a tiny frame time prints a long number instead of overflowing;
    // a frame time of 0 (time stopped) has no rate and is not divided by.
    const double ms = std::round(static_cast<double>(dt) * 1000.0 * 10.0) / 10.0;
    const double fps = dt != 0.0f ? 1.0 / static_cast<double>(dt) : HUGE_VAL;
    int n = 0;
    if (std::isfinite(fps))
        n = std::snprintf(out, sizeof out, "%.1f ms (%.0f fps)", ms, std::round(fps));
    else
        n = std::snprintf(out, sizeof out, "%.1f ms (- fps)", ms);
    if (n < 0) return {};
    return {out, static_cast<std::size_t>(n) < sizeof out ? static_cast<std::size_t>(n) : sizeof out - 1};
}

void FPSDisplay::onGUI() {
    const eng::Vec2 screen = eng::ImmediateGui::screenSize();
    const int width = static_cast<int>(screen.x);
    const int height = static_cast<int>(screen.y);
    eng::GuiStyle style;
    style.fontSize = fontSize(height);
    style.color = {1.0f, 0.0f, 0.0f, 1.0f};
    style.alignH = eng::TextAlignH::Left;
    style.alignV = eng::TextAlignV::Upper;
    char text[96];
    eng::ImmediateGui::label(labelRect(width, height), labelText(deltaTime, text), style);
}

void registerFPSDisplay() {
    eng::Registry::instance().component<FPSDisplay>("FPSDisplay").field("deltaTime", &FPSDisplay::deltaTime);
}

}  // namespace kaasu
