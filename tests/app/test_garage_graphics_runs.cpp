// Headless garage runs of the graphics toggle in the settings panel and of the one-time hint.
#include "tests/app/kaasu_run.h"

#include <string>

namespace {

using kaasu_test::KaasuRunTest;

class GarageGraphicsRuns : public KaasuRunTest {
protected:
    // The save is left in place here, so a test decides for itself whether a run starts fresh or
    // continues from the one before.
    nlohmann::json garageRun(const std::string& script, const std::string& sets = "") {
        const auto r = run("--headless --seconds 2 --report --prefs " + prefs() + " --input " +
                           file("in.txt", script) + " " + sets);
        EXPECT_EQ(r.code, 0) << r.err;
        return r.report();
    }
};

TEST_F(GarageGraphicsRuns, TheSettingsPanelShowsAndFlipsTheGarageLevel) {
    struct Case {
        const char* sets;
        const char* script;
        int saved;
        const char* text;
    };
    // The first case has no saved level and ends at 1, the second shows a saved 2 unchanged, and
    // the third opens the panel at 0.3 s and presses the button at 0.6 s, which turns 2 into 1.
    const Case cases[] = {
        {"", "0.3 press settingsbutton\n", 1, "Graphics: High"},   // fresh progress
        {"--set shadow2=2", "0.3 press settingsbutton\n", 2, "Graphics: Low"},
        {"--set shadow2=2", "0.3 press settingsbutton\n0.6 press graphicsbutton\n", 1, "Graphics: High"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sets) + " " + c.script);
        // Without this the level saved by one case would carry into the next, and the
        // fresh-progress case would depend on the order of the list.
        std::filesystem::remove(prefs());
        const auto j = garageRun(c.script, c.sets);
        EXPECT_EQ(j["prefs"]["shadow2"], c.saved);
        EXPECT_EQ(j["texts"]["graphicstext"], c.text);
    }
}

TEST_F(GarageGraphicsRuns, TheHintShowsUntilClosedAndNotOnTheNextRun) {
    std::filesystem::remove(prefs());
    // Nothing closes the hint in this run, so it is still due in the next one, which uses the same
    // save.
    const auto first = garageRun("0.1 press settingsbutton\n");   // the garage's buttons answer while it shows
    EXPECT_EQ(first["texts"]["hintclosetext"], "GOT IT");
    EXPECT_EQ(first["texts"]["graphicstext"], "Graphics: High");
    const auto closed = garageRun("0.5 press hintclose\n");
    EXPECT_EQ(closed["prefs"]["showed"], 1);
    EXPECT_FALSE(closed["texts"].contains("hintclosetext"));
    // No hintclose is pressed here: the hint stays away because of the showed value the previous
    // run saved.
    const auto next = garageRun("0.1 press recordsbutton\n");
    EXPECT_FALSE(next["texts"].contains("hintclosetext"));
}

}  // namespace
