#pragma once
// A game world with the online stand-ins: their files in a temporary data folder (never the
// user's), a back end that answers after a latency, and helpers that act on the back end
// directly, as another device of the same player or a stranger would.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/local_backend.h"
#include "engine/services/services.h"
#include "tests/game/support/game_env.h"

namespace kaasu::testing {

class OnlineTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "kaasu-online-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        settings.dataFolder = folder;
        settings.titleId = "TEST-TITLE";
        settings.backendLatency = 0.3;
        configure();
        // Any small scene stands in for the garage a restore reloads.
        world.system<eng::SceneManager>().setSceneFiles({"scenes/demo_Select.json"});
    }
    void TearDown() override {
        GameWorldTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Applies the settings afresh (the stand-ins restart; their files stay).
    void configure() { world.system<eng::Services>().configure(settings, true); }
    eng::Services& services() { return world.system<eng::Services>(); }
    eng::Backend& backend() { return services().backend(); }
    const nlohmann::json& journal() {
        report = services().report();
        return report["backend"];
    }
    eng::Preferences& prefs() { return eng::Preferences::instance(); }

    // Logs in on the back end as id with credential, as the test itself; the error on failure.
    std::optional<eng::ServiceError> loginAs(const std::string& id, const std::string& credential, bool create = false) {
        std::optional<eng::ServiceError> error;
        bool ok = false;
        backend().setTitleId(settings.titleId);
        backend().loginWithCustomId(nullptr, id, create, credential, [&](const eng::LoginResult&) { ok = true; },
                                    [&](const eng::ServiceError& e) { error = e; });
        seconds(0.5f);
        if (!ok && !error) ADD_FAILURE() << "no answer to the log-in";
        return error;
    }

    std::string folder;
    eng::ServiceSettings settings;
    nlohmann::json report;
};

}  // namespace kaasu::testing
