#pragma once
// FPSDisplay: a developer's frame-time label. It smooths the world's scaled frame time and shows
// it in milliseconds with the frames per second across the screen, a third of the way down.
#include <string_view>

#include "engine/core/component.h"
#include "engine/ui/immediate_gui.h"

namespace kaasu {

class FPSDisplay : public eng::Component {
public:
    float deltaTime = 0.0f;   // the smoothed frame time, seconds

    void update() override;
    void onGUI() override;

    // The label's rect and font size on a screen of these pixels (whole-number division).
    static eng::GuiRect labelRect(int width, int height);
    static float fontSize(int height);
    // "16.7 ms (60 fps)"; a frame time of 0 has no rate: "0.0 ms (- fps)". Writes into `out`
    // and returns the text.
    static std::string_view labelText(float deltaTime, char (&out)[96]);
};

void registerFPSDisplay();

}  // namespace kaasu
