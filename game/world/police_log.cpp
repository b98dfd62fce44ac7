/*
 * Folds repeated catch calls into single entries and writes the police state into the run report.
 * catchRider feeds caught while the game runs. The writer registered here reads that log together
 * with the lead car and the scene groups at the moment a report is made, so speed, text and groups
 * are the values of that moment.
 */
#include "game/world/police_log.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/run_report.h"
#include "game/common/engine_bits.h"
#include "game/world/policecarnight.h"

namespace kaasu {

namespace {
// Calls this few steps apart from one car are the same catch going on (a frame holds 0 to 5 steps).
constexpr std::int64_t sameCatchSteps = 6;
}  // namespace

void PoliceLog::caught(std::int64_t step, const eng::GameObject& by) {
    // Searches from the newest entry and stops at this car's latest one, since its older entries
    // ended earlier. Calls at steps 100 and 103 share an entry with calls 2 and lastStep 103; a
    // next call at 109 is 6 later and still joins, while one at 110 opens a new entry.
    for (auto it = catches_.rbegin(); it != catches_.rend(); ++it) {
        if (it->by != by.name()) continue;
        if (step - it->lastStep <= sameCatchSteps) {
            it->lastStep = step;
            ++it->calls;
            return;
        }
        break;
    }
    catches_.push_back({step, step, by.name(), 1});
}

void registerPoliceReport() {
    eng::RunReport::addWriter("world police", [](eng::World& w, nlohmann::json& r) {
        // The keys exist from the start as null and stay null when the lead car, its text or its
        // agent is missing, so the report keeps the same shape.
        nlohmann::json police = {{"getaway_text", nullptr}, {"stars_lit", nullptr}, {"night_speed", nullptr}};
        if (eng::GameObject* lead = w.tryFind("policecarnight")) {
            if (const auto* night = lead->tryComponent<policecarnight>()) {
                if (eng::GameObject* text = night->getawaytimer.get())
                    if (const std::string* shown = shownText(*text)) police["getaway_text"] = *shown;
                police["stars_lit"] = night->starsLit;
                if (const auto* agent = lead->tryComponent<eng::NavAgent>()) police["night_speed"] = agent->speed;
            }
        }
        nlohmann::json groups = nlohmann::json::array();
        // Lists child indices, not names: groups 0 and 1 switched on give [0, 1]. Without the
        // parent object the list stays empty.
        if (eng::GameObject* all = w.tryFind("poliisijutut"))
            for (int i = 0; i < all->transform().childCount(); ++i)
                if (all->transform().child(i).gameObject().activeSelf()) groups.push_back(i);
        police["groups_on"] = std::move(groups);
        nlohmann::json spawned = nlohmann::json::array();
        nlohmann::json catches = nlohmann::json::array();
        // With no log in the world both lists are written as empty arrays.
        if (const PoliceLog* log = w.trySystem<PoliceLog>()) {
            for (const std::string& name : log->spawnedCars()) spawned.push_back(name);
            for (const PoliceLog::Catch& c : log->catches())
                catches.push_back({{"step", c.step}, {"by", c.by}, {"calls", c.calls}});
        }
        police["spawned"] = std::move(spawned);
        police["catches"] = std::move(catches);
        r["world"]["police"] = std::move(police);
    });
}

}  // namespace kaasu
