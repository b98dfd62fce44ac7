/*
 * Adds a writer that puts the survival results into the run report. It joins three sources: the
 * mode's released count, the wrecks and catches in `SurvivalLog`, and the record in the
 * preferences.
 */
#include "game/world/survival_log.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/run_report.h"
#include "game/modes/survival.h"

namespace kaasu {

void registerSurvivalReport() {
    eng::RunReport::addWriter("world survival", [](eng::World& w, nlohmann::json& r) {
        eng::GameObject* o = w.tryFind("survival");
        const survival* mode = o ? o->tryComponent<survival>() : nullptr;
        // A world without the survival mode gets no "survival" entry at all.
        if (!mode) return;
        nlohmann::json catches = nlohmann::json::array();
        int wrecked = 0;
        // With the mode but no log, the entry is still written, with zero wrecks and an empty
        // catches array.
        if (const SurvivalLog* log = w.trySystem<SurvivalLog>()) {
            for (const SurvivalLog::Catch& c : log->catches()) catches.push_back({{"step", c.step}, {"time", c.time}});
            wrecked = log->wreckedCount();
        }
        r["world"]["survival"] = {{"released", mode->moneskoauto},
                                  {"wrecked", wrecked},
                                  {"catches", std::move(catches)},
                                  {"record", eng::Preferences::instance().getFloat("survival")}};
    });
}

}  // namespace kaasu
