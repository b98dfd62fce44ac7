#pragma once
// onScreenConrols ("on-screen controls"): the free run "demo_curvatureControls". Five vertical
// sliders at the upper right change the road generator on the same object while it runs:
// curvature, hills, traffic, obstacles ("Spoilers") and roadside props.
#include "engine/core/component.h"

namespace kaasu {

class onScreenConrols : public eng::Component {
public:
    float curvatureSliderValue = 0.0f;   // 0..100, each set when the component starts
    float hillsSliderValue = 0.0f;
    float trafficSliderValue = 0.0f;
    float spoilersSliderValue = 0.0f;
    float sidepropsSliderValue = 0.0f;

    void start() override;
    void onGUI() override;
    // Writes the five values, rounded half to even, to the generator.
    void applyToRoad();
};

void registeronScreenConrols();

}  // namespace kaasu
