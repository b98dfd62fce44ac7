#pragma once
// A world with the service stand-ins, their files in a temporary data folder, stepped in
// headless frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/services/services.h"

namespace services_test {

namespace fs = std::filesystem;

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        std::string pattern = (fs::temp_directory_path() / "kaasu-services-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        folder = pattern;
        settings.dataFolder = folder.string();
        settings.titleId = "TEST-TITLE";
        settings.rewardedUnit = "rewarded-unit";
        settings.backendLatency = 0.0;
        settings.adsWatch = 1.0;
    }
    ~ServicesTest() override {
        world.clear();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Applies the settings; call again after changing them.
    eng::Services& services(bool headless = true) {
        auto& s = world.system<eng::Services>();
        s.configure(settings, headless);
        return s;
    }
    eng::Services& live() { return world.system<eng::Services>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(eng::Time::headlessFrame);
    }

    fs::path folder;
    eng::ServiceSettings settings;
    eng::World world;
};

// Something that asks for an answer and can go away before it comes.
struct Asker : eng::Object {};

}  // namespace services_test
