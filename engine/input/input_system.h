#pragma once
// The world's input step, first thing in every frame: plays the input script's due events (if
// one is set) and then starts the input's frame, so everything the frame reads is current.
//
// A script plays against the world's unscaled time, counted from when it was set: an event at
// t is applied in the first frame whose unscaled time since then reaches t. Time scale 0 does not
// stop it.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/world_system.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"

namespace eng {

class InputSystem : public WorldSystem {
public:
    explicit InputSystem(World& world);

    int order() const override { return -1000; }   // before every other system's beginFrame
    void beginFrame(World& world) override;

    // Drives Input::instance() unless told otherwise (tests give their own).
    void useInput(Input& input) { input_ = &input; }
    Input& input() { return *input_; }

    void setScript(InputScript script);
    void loadScript(const std::string& path);   // throws ContentError; the old script stays
    void clearScript();
    bool hasScript() const { return script_.has_value(); }
    // True once every event of the script has been applied.
    bool scriptFinished() const;

private:
    World& world_;
    Input* input_ = &Input::instance();
    std::optional<InputScript> script_;
    std::size_t next_ = 0;
    double scriptStart_ = 0.0;
};

}  // namespace eng
