#pragma once
// Plays a run's input script (ride_script.h) against run time: ride controls go to the ride
// driver; presses and taps are touches through the UI's own routing, keys go through the binding
// table, slides set a slider as a drag would, sends are by-name messages and warps put the ride
// bike at rest at an object. It runs before the input system, so a touch or key of this frame's
// lines is read this frame; presses and keys lift the next frame.
//
// A line that cannot be played (no such control, object or receiver) stops the script and
// leaves error() set: the run ends with it.
#include <SDL2/SDL_keycode.h>

#include <string>
#include <vector>

#include "app/ride_script.h"
#include "engine/core/math.h"
#include "engine/core/world_system.h"

namespace eng {
class GameObject;
class UiSelectable;
}

namespace kaasu {

class ScriptPlayer : public eng::WorldSystem {
public:
    explicit ScriptPlayer(eng::World& world) : world_(world) {}
    int order() const override { return -1100; }   // before the input system starts the frame

    void setScript(std::vector<RideEvent> events, std::string file);
    void beginFrame(eng::World& world) override;

    // "FILE: line N: what went wrong", or empty.
    const std::string& error() const { return error_; }

private:
    eng::UiSelectable* onScreenControl(const RideEvent& e, const char* what, bool (*isKind)(const eng::UiSelectable&));
    void play(const RideEvent& e);
    void touchAt(eng::Vec2 bottomLeftPixels);
    void send(const RideEvent& e);
    void warp(const RideEvent& e);
    void fail(const RideEvent& e, const std::string& what);

    eng::World& world_;
    std::vector<RideEvent> events_;
    std::size_t next_ = 0;
    std::string file_;
    std::string error_;
    std::vector<int> fingersDown_;        // lifted at the next frame
    std::vector<SDL_Keycode> keysDown_;   // released at the next frame
    int nextFinger_ = 0;
};

}  // namespace kaasu
