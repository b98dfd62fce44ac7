#pragma once
// Shared set-up of the animation tests: a world stepped in headless frames, content read from
// JSON text, and angle comparisons.
#include <cctype>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/anim_types.h"
#include "engine/core/angles.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace eng::test {

class AnimWorldTest : public ::testing::Test {
protected:
    void SetUp() override { registerAnimTypes(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(Time::headlessFrame);
    }
    // Reads registered fields from JSON text into a component, as the content loader does.
    void readFields(Component& c, const std::string& json) {
        LoadContext ctx;
        ctx.file = "test.json";
        Registry::instance().readFields(*c.type(), c, nlohmann::json::parse(json), ctx);
    }
    World world;
};

// A readable parameterised test name from a case label ("greater above" -> "greater_above").
inline std::string caseName(const char* label) {
    std::string s(label);
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

// Degrees between two rotations.
inline float degreesApart(Quat a, Quat b) { return angleBetween(a, b); }

}  // namespace eng::test
