/*
 * Plays a timed script into the input object and then starts that object's frame. Setting a script
 * rewinds the cursor and makes the current unscaled time its zero; beginFrame then applies, in
 * order, the events that have come due.
 */
#include "engine/input/input_system.h"

#include "engine/core/world.h"

namespace eng {
namespace {

// Frame times are summed in double from float steps, so t = 1.5 may arrive as 1.4999999.
constexpr double kTimeSlack = 1e-6;   // seconds

}  // namespace

InputSystem::InputSystem(World& world) : world_(world) {}

void InputSystem::setScript(InputScript script) {
    script_ = std::move(script);
    next_ = 0;
    scriptStart_ = world_.time().unscaledTime;
}

void InputSystem::loadScript(const std::string& path) { setScript(InputScript::load(path)); }

void InputSystem::clearScript() {
    script_.reset();
    next_ = 0;
}

// False without a script; an empty script counts as finished at once.
bool InputSystem::scriptFinished() const { return script_ && next_ >= script_->events().size(); }

void InputSystem::beginFrame(World& world) {
    if (script_) {
        // With the slack, a clock at 1.4999999 gives 1.5000009, so an event at 1.5 plays now, not
        // a frame later.
        const double now = world.time().unscaledTime - scriptStart_ + kTimeSlack;
        const auto& events = script_->events();
        while (next_ < events.size() && events[next_].t <= now) input_->apply(events[next_++]);
    }
    input_->beginFrame(world.time().unscaledDeltaTime);
}

}  // namespace eng
