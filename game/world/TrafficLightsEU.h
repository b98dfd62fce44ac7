#pragma once
// TrafficLightsEU: a traffic signal of a two-way crossing. A timed state machine of eleven modes
// runs the European sequence (red, red and yellow, green, yellow) for one of the crossing's two
// directions, or blinks yellow when out of order, or stays dark when switched off. The lamps are
// the signal model's material slots 2, 3 and 4 (red, yellow, green), brightened when lit, and
// optionally real point lights on the lamps. Decoration: nothing in the game reads the state.
#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class Light;
class MeshRenderer;
}

namespace kaasu {

enum Crossway_Direction { DIRECTION1 = 0, DIRECTION2 = 1 };

class TrafficLightsEU : public eng::Component {
public:
    static constexpr int modeCount = 11;
    static constexpr int switchedOff = 10;   // dark until the scene ends
    static constexpr int outOfOrder = 8;     // 8 and 9 alternate: dark, yellow

    bool traffic_light_active = true;
    bool traffic_light_out_of_order_mode = false;
    int crossway_direction = DIRECTION1;     // which column of the table this signal shows
    int direction_time = 5;                  // seconds of each green phase
    bool use_real_lights = true;
    bool traffic_light_type_single = true;   // false: a second head shows the same lamps
    float real_lights_range = 10.0f;         // metres
    bool cast_shadows = true;
    int traffic_lights_mode = 0;
    float traffic_lights_counter = 0.0f;
    int traffic_lights_last_frame_mode = -1;
    // The glass colours of the red, yellow and green lamps: a lit lamp shows its colour, a dark
    // one a fifth of it (the lamps are plain colours, no textures).
    std::array<eng::Color, 3> lampColours{eng::Color{1.0f, 0.12f, 0.08f, 1.0f}, eng::Color{1.0f, 0.72f, 0.05f, 1.0f},
                                          eng::Color{0.15f, 1.0f, 0.35f, 1.0f}};

    void awake() override;
    void start() override;
    void update() override;

    // The table: is `lamp` (0 red, 1 yellow, 2 green) lit in `mode` for `direction`?
    static bool lit(int mode, int direction, int lamp);
    // Advances the machine by one frame of `dt` seconds, as update() does.
    void advance(float dt);
    // How many times the lamps were written (once per change of mode).
    int lampUpdates() const { return lampUpdates_; }

private:
    void showLamps();

    eng::Ref<eng::MeshRenderer> traffic_light_renderer;
    std::array<eng::Ref<eng::Light>, 3> head1_;
    std::array<eng::Ref<eng::Light>, 3> head2_;
    int lampUpdates_ = 0;
};

void registerTrafficLightsEU();

}  // namespace kaasu
