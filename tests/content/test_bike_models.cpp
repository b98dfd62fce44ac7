// Bike models from the bike table: every one loads with its named parts, and settings the
// drivetrain cannot run with are content errors, not NaNs in a ride.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/generators/bike_generator.h"
#include "content/generators/bike_table.h"
#include "engine/audio/audio_backend.h"
#include "engine/scene/resources.h"
#include "game/bike/BikeControl.h"
#include "game/game_types.h"

using namespace kaasu;

// Loads each bike of the table as a resource and looks up its parts and settings, then gives
// validateBikeSetting small broken settings directly. The audio backend, with no device and no
// synthesized clips, and the game types are set up before the first load; the loaded models are
// dropped before the backend shuts down.
TEST(BikeModels, EveryBikeOfTheTableLoadsWithItsParts) {
    eng::AudioBackendSettings audio;
    audio.openDevice = false;
    audio.synthesizeClips = false;
    eng::AudioBackend::install(audio);
    registerGameTypes();
    // The loop below would pass over a lost row in silence, so the count is fixed first.
    ASSERT_EQ(bikeTable().size(), 21u);
    for (const BikeRow& row : bikeTable()) {
        SCOPED_TRACE(row.resource);
        eng::GameObject& model = eng::Resources::instance().load(row.resource);
        EXPECT_EQ(model.name(), "mopo");
        EXPECT_NE(model.tryComponent<BikeControl>(), nullptr);
        // Paths start at the model's root. A missing part does not end the loop, so one run lists
        // them all.
        for (const char* part : {"MainBody/bodyframe/AxleFront/WheelFront", "MainBody/bodyframe/AxleBack/WheelBack",
                                 "MainBody/Player", "tuli", "sounds/Low", "sounds/High", "sounds/LowCrashSound",
                                 "Components", "gaugetext3", "eventPoint", "bikerMan",
                                 "MainBody/bodyframe/Handlebar/Lefthandle"})
            EXPECT_NE(model.transform().tryFind(part), nullptr) << part;
        EXPECT_EQ(model.transform().find("tuli").childCount(), 2);
        const BikeControl& c = model.component<BikeControl>();
        EXPECT_GE(c.bikeSetting.cameraSwitchView.size(), 2u);
        ASSERT_EQ(c.bikeSetting.hitGround.size(), 3u);
        EXPECT_EQ(c.bikeSetting.hitGround[0].tag, "Street");
    }
    eng::Resources::instance().unloadAll();
    eng::AudioBackend::shutdown();
}

TEST(BikeModels, SettingsTheDrivetrainCannotRunWithAreRejected) {
    struct Case {
        const char* setting;
        const char* error;
    };
    // The first two rows sit exactly on the limit, which is already refused. The first gear is the
    // reverse ratio: [-10] leaves no forward gear, and [10, 9, 6] starts with a positive one.
    const Case cases[] = {
        {R"({"maxSteerAngle": 1})", "bike 3: /setting/maxSteerAngle: expected more than 1 (it divides the steering)"},
        {R"({"shiftUpRPM": 700, "idleRPM": 700})", "bike 3: /setting/shiftUpRPM: expected above idleRPM (it divides the engine pitch)"},
        {R"({"gears": [-10]})", "bike 3: /setting/gears: expected a reverse ratio and at least one forward gear"},
        {R"({"gears": [10, 9, 6]})", "bike 3: /setting/gears/0: expected a negative reverse ratio"},
    };
    for (const auto& c : cases) {
        try {
            validateBikeSetting(nlohmann::json::parse(c.setting), "bike 3");
            ADD_FAILURE() << c.setting;
        } catch (const eng::ContentError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    // One reverse and one forward gear are enough, and settings left out, such as idleRPM, are no
    // error.
    EXPECT_NO_THROW(validateBikeSetting(nlohmann::json::parse(R"({"maxSteerAngle": 28, "gears": [-10, 9]})"), "bike 3"));
}
