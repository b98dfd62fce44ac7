/*
 * Runs a crossing signal as a timed state machine and shows its state on lamp materials and
 * optional lights. awake() gathers the renderer and lights, start() picks the opening mode, and
 * update() passes the frame time to advance(), which moves the mode and calls showLamps() when it
 * differs from the one last shown. The mode picks a row in one table that holds both directions,
 * so two signals in step with opposite `crossway_direction` show matching halves of the same
 * cycle.
 */
#include "game/world/TrafficLightsEU.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/light_component.h"
#include "engine/render/mesh_renderer.h"

namespace kaasu {

namespace {

// Lamp states by mode: direction 1's red, yellow, green, then direction 2's.
constexpr std::array<bool, TrafficLightsEU::modeCount * 6> statusTable{
    1, 0, 0, 0, 0, 1,   // 0 red / green            direction_time s
    1, 0, 0, 0, 1, 0,   // 1 red / yellow           1 s
    1, 0, 0, 1, 0, 0,   // 2 red / red              1 s
    1, 1, 0, 1, 0, 0,   // 3 red and yellow / red   1 s
    0, 0, 1, 1, 0, 0,   // 4 green / red            direction_time s
    0, 1, 0, 1, 0, 0,   // 5 yellow / red           1 s
    1, 0, 0, 1, 0, 0,   // 6 red / red              1 s
    1, 0, 0, 1, 1, 0,   // 7 red / red and yellow   1 s
    0, 0, 0, 0, 0, 0,   // 8 dark                   2/3 s
    0, 1, 0, 0, 1, 0,   // 9 yellow / yellow        2/3 s
    0, 0, 0, 0, 0, 0,   // 10 dark                  for ever
};

constexpr int firstLampSlot = 2;                 // material slots 2, 3, 4: red, yellow, green
constexpr float darkShare = 0.2f;                // a dark lamp's brightness
constexpr std::array<float, 3> intensities{0.5f, 0.4f, 0.3f};
constexpr const char* head1Names[3] = {"LightRed1", "LightYellow1", "LightGreen1"};
constexpr const char* head2Names[3] = {"LightRed2", "LightYellow2", "LightGreen2"};

}  // namespace

// A row holds six entries, three for each direction: mode 3, direction 0, lamp 1 reads index 19,
// which is lit. Callers must keep mode in 0 to 10, direction at 0 or 1 and lamp in 0 to 2.
bool TrafficLightsEU::lit(int mode, int direction, int lamp) {
    return statusTable[static_cast<std::size_t>(mode * 6 + direction * 3 + lamp)];
}

void TrafficLightsEU::awake() {
    traffic_light_renderer = gameObject().tryComponent<eng::MeshRenderer>();
    const auto findHead = [&](const char* const (&names)[3], std::array<eng::Ref<eng::Light>, 3>& head) {
        for (int i = 0; i < 3; ++i) {
            // A missing child or light leaves its slot null, and the later steps skip null slots.
            eng::Transform* child = transform().tryFind(names[i]);
            eng::Light* light = child ? child->gameObject().tryComponent<eng::Light>() : nullptr;
            if (light) light->intensity = intensities[static_cast<std::size_t>(i)];
            head[static_cast<std::size_t>(i)] = light;
        }
    };
    findHead(head1Names, head1_);
    if (!traffic_light_type_single) findHead(head2Names, head2_);
    for (auto* head : {&head1_, &head2_}) {
        for (eng::Ref<eng::Light>& ref : *head) {
            eng::Light* light = ref.get();
            if (!light) continue;
            // Without real lights the component is removed, not just disabled, and its slot is
            // cleared so that no reference to it is kept.
            if (!use_real_lights) {
                world().destroy(*light);
                ref = nullptr;
                continue;
            }
            light->range = real_lights_range;
            if (!cast_shadows) light->shadows = eng::ShadowType::None;
        }
        // A single head never filled head2_, so there is nothing left to set up.
        if (traffic_light_type_single) break;
    }
}

void TrafficLightsEU::start() {
    // Being switched off wins over being out of order.
    traffic_lights_mode = !traffic_light_active ? switchedOff : traffic_light_out_of_order_mode ? outOfOrder : 0;
    traffic_lights_counter = 0.0f;
    // -1 equals no mode, so the first advance() writes the lamps even if the opening mode has not
    // changed.
    traffic_lights_last_frame_mode = -1;
}

void TrafficLightsEU::update() { advance(world().time().deltaTime); }

void TrafficLightsEU::advance(float dt) {
    int& mode = traffic_lights_mode;
    float& counter = traffic_lights_counter;
    // The counter gains 2 a second in the green phases, so the limit is doubled: 5 s gives 10.
    const float green = 2.0f * static_cast<float>(direction_time);
    // Each test sees the mode the one before left, so a phase entered from the one before it
    // gets this frame's time already; 7 -> 0 and 9 -> 8 go back up the list and do not.
    const auto phase = [&](int from, float rate, float limit, int to) {
        if (mode != from) return false;
        counter += rate * dt;
        if (counter < limit) return false;
        mode = to;
        // The excess is dropped: a counter at 2.03 with limit 2 starts the next phase from 0, not
        // 0.03.
        counter = 0.0f;
        return true;
    };
    phase(0, 2.0f, green, 1);
    phase(1, 2.0f, 2.0f, 2);
    phase(2, 2.0f, 2.0f, 3);
    phase(3, 2.0f, 2.0f, 4);
    phase(4, 2.0f, green, 5);
    phase(5, 2.0f, 2.0f, 6);
    phase(6, 2.0f, 2.0f, 7);
    // Modes 8 and 9 lead only to each other and no test starts from 10, so neither blinking nor
    // dark returns to the normal cycle by itself.
    if (!phase(7, 2.0f, 2.0f, 0)) {
        phase(8, 3.0f, 2.0f, 9);
        phase(9, 3.0f, 2.0f, 8);
    }
    if (mode != traffic_lights_last_frame_mode) showLamps();
}

void TrafficLightsEU::showLamps() {
    ++lampUpdates_;
    for (int lamp = 0; lamp < 3; ++lamp) {
        const bool on = lit(traffic_lights_mode, crossway_direction, lamp);
        if (eng::MeshRenderer* r = traffic_light_renderer.get()) {
            const eng::Color glass = lampColours[static_cast<std::size_t>(lamp)];
            const float k = on ? 1.0f : darkShare;
            // Only the colour is scaled, alpha stays 1: dark yellow becomes 0.2, 0.144, 0.01.
            r->material(firstLampSlot + lamp).color = eng::Color{glass.r * k, glass.g * k, glass.b * k, 1.0f};
        }
        if (use_real_lights) {
            if (eng::Light* l = head1_[static_cast<std::size_t>(lamp)].get()) l->enabled = on;
            if (!traffic_light_type_single)
                if (eng::Light* l = head2_[static_cast<std::size_t>(lamp)].get()) l->enabled = on;
        }
    }
    // Remembering the shown mode keeps the next advance() from writing the same lamps again.
    traffic_lights_last_frame_mode = traffic_lights_mode;
}

void registerTrafficLightsEU() {
    eng::Registry::instance()
        .component<TrafficLightsEU>("TrafficLightsEU")
        .field("traffic_light_active", &TrafficLightsEU::traffic_light_active)
        .field("traffic_light_out_of_order_mode", &TrafficLightsEU::traffic_light_out_of_order_mode)
        .field("crossway_direction", &TrafficLightsEU::crossway_direction)
        .field("direction_time", &TrafficLightsEU::direction_time)
        .field("use_real_lights", &TrafficLightsEU::use_real_lights)
        .field("traffic_light_type_single", &TrafficLightsEU::traffic_light_type_single)
        .field("real_lights_range", &TrafficLightsEU::real_lights_range)
        .field("cast_shadows", &TrafficLightsEU::cast_shadows);
}

}  // namespace kaasu
