/*
 * Draws five sliders and, at the end of each GUI pass, copies their rounded values into the
 * roadGenerate on the same object, which uses them for the tiles it places next. The sliders hold
 * the master values: start gives them fixed settings, and a change made elsewhere to one of those
 * five road settings lasts only until the next pass.
 */
#include "game/modes/onScreenConrols.h"

#include <string>

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/ui/immediate_gui.h"
#include "game/modes/demo_gui.h"
#include "game/modes/roadGenerate.h"

namespace kaasu {

namespace {

constexpr float tallSlider = 150.0f;    // pixels
constexpr float shortSlider = 60.0f;    // pixels
constexpr float sliderWidth = 20.0f;    // pixels
constexpr float titleFont = 14.0f;

// One slider with its title above and its rounded value beside it; 100 at the top.
float slider(float x, float top, float height, const char* title, float value) {
    demo::shadowLabel(x, top - 12.0f, title, titleFont, 1.0f);
    // The unrounded value is returned and stored, so rounding affects just the label and the copy
    // given to the road.
    const float v = eng::ImmediateGui::verticalSlider(eng::GuiRect{x - sliderWidth * 0.5f, top, sliderWidth, height},
                                                      value, 100.0f, 0.0f);
    demo::shadowLabel(x + 26.0f, top + height * 0.5f, std::to_string(eng::roundHalfEvenInt(v)), titleFont, 1.0f);
    return v;
}

}  // namespace

void onScreenConrols::start() {
    curvatureSliderValue = 25.0f;
    hillsSliderValue = 5.0f;
    trafficSliderValue = 10.0f;
    spoilersSliderValue = 0.0f;
    sidepropsSliderValue = 80.0f;
}

void onScreenConrols::onGUI() {
    const eng::Vec2 s = demo::screen();
    demo::shadowLabel(s.x / 2.0f, s.y / 1.095f,
                      "Use scrolls at upper right corner to change road generation settings in realtime", 14.0f, 1.0f);
    curvatureSliderValue = slider(s.x / 1.4f, s.y / 8.0f, tallSlider, "Curvature", curvatureSliderValue);
    hillsSliderValue = slider(s.x / 1.3f, s.y / 8.0f, tallSlider, "Hills", hillsSliderValue);
    trafficSliderValue = slider(s.x / 1.2f, s.y / 8.0f, tallSlider, "Traffic", trafficSliderValue);
    spoilersSliderValue = slider(s.x / 1.1f, s.y / 8.0f, shortSlider, "Spoilers", spoilersSliderValue);
    // Shares its column with Spoilers: at a screen height of 720 that slider spans 90 to 150 and
    // this one begins near 267.
    sidepropsSliderValue = slider(s.x / 1.1f, s.y / 2.7f, shortSlider, "SideProps", sidepropsSliderValue);
    applyToRoad();
}

void onScreenConrols::applyToRoad() {
    roadGenerate& road = gameObject().component<roadGenerate>();
    // The road clamps this setting just once, before generating, so later values rely on the
    // slider's 0 to 100 range. At 25 the curve rolls run from 0 to 4: straight, light and easy
    // tiles.
    road.roadHardess = eng::roundHalfEvenInt(curvatureSliderValue);
    // The generator divides this by ten as an integer, so 10 to 19 act alike.
    road.hillsPercentage = eng::roundHalfEvenInt(hillsSliderValue);
    road.traffic = eng::roundHalfEvenInt(trafficSliderValue);
    road.spoilers = eng::roundHalfEvenInt(spoilersSliderValue);
    road.sideProps = eng::roundHalfEvenInt(sidepropsSliderValue);
}

void registeronScreenConrols() {
    eng::Registry::instance()
        .component<onScreenConrols>("onScreenConrols")
        .field("curvatureSliderValue", &onScreenConrols::curvatureSliderValue)
        .field("hillsSliderValue", &onScreenConrols::hillsSliderValue)
        .field("trafficSliderValue", &onScreenConrols::trafficSliderValue)
        .field("spoilersSliderValue", &onScreenConrols::spoilersSliderValue)
        .field("sidepropsSliderValue", &onScreenConrols::sidepropsSliderValue);
}

}  // namespace kaasu
