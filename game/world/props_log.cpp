/*
 * Keeps references to loose pieces and adds the props block to the run report. The list only
 * grows; piecesAlive counts the references that still resolve, so whatever removes a piece need
 * not tell the log. The writer sets these numbers beside a count of shown random props taken from
 * the live scene.
 */
#include "game/world/props_log.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/scene/run_report.h"
#include "game/world/randomautot.h"
#include "game/world/randomjutut.h"
#include "game/world/randommotor.h"

namespace kaasu {

void PropsLog::pieceLoose(eng::GameObject& piece) { pieces_.emplace_back(piece); }

int PropsLog::piecesAlive() const {
    int alive = 0;
    for (const auto& p : pieces_)
        if (p.get()) ++alive;
    return alive;
}

namespace {

// [children switched on, groups] over every group of the component type.
template <class Group>
nlohmann::json shown(const eng::World& w) {
    std::vector<Group*> groups;
    w.findComponents(groups);
    int on = 0;
    for (const Group* g : groups) {
        const eng::Transform& t = g->transform();
        // Group must offer a constant named children, the number of child slots looked at. Two
        // groups of three cars, one showing a car and one hidden, give [1, 2].
        for (int i = 0; i < Group::children; ++i)
            if (const eng::Transform* c = t.tryChild(i); c && c->gameObject().activeSelf()) ++on;
    }
    return nlohmann::json::array({on, static_cast<int>(groups.size())});
}

}  // namespace

void registerPropsReport() {
    eng::RunReport::addWriter("world props", [](eng::World& w, nlohmann::json& r) {
        // The log may be absent; both of its counts are then written as 0, while the random prop
        // counts still come from the scene.
        const PropsLog* log = w.trySystem<PropsLog>();
        r["world"]["props"] = {{"random_shown",
                                {{"randomautot", shown<randomautot>(w)},
                                 {"randomjutut", shown<randomjutut>(w)},
                                 {"randommotor", shown<randommotor>(w)}}},
                               {"stands_collapsed", log ? log->standsCollapsed() : 0},
                               {"pieces_alive", log ? log->piecesAlive() : 0}};
    });
}

}  // namespace kaasu
