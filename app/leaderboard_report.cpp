/*
 * Gathers the score board as it stands in the scene's objects. leaderboardJson reads the shown
 * texts and counts the tagged objects, and the writer registered by addLeaderboardReport stores
 * the result unless it is null.
 */
#include "app/leaderboard_report.h"

#include <vector>

#include "engine/core/world.h"
#include "engine/scene/run_report.h"
#include "game/common/engine_bits.h"
#include "game/online/verkkooma.h"

namespace kaasu {

nlohmann::json leaderboardJson(eng::World& world) {
    eng::GameObject* own = world.tryFind("mydailyscore");
    eng::GameObject* verkko = world.tryFind("verkko");
    const verkkooma* online = verkko ? verkko->tryComponent<verkkooma>() : nullptr;
    if (!own || !online) return nullptr;
    const std::string* ownText = shownText(*own);
    nlohmann::json rows = nlohmann::json::array();
    // Without a content object the rows stay an empty array. A row with no child or no text is
    // skipped, so a place in "rows" can differ from the child's index.
    if (const eng::GameObject* content = online->rankingcontent.get()) {
        const eng::Transform& t = content->transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (const eng::Transform* text = t.child(i).tryChild(0))
                if (const std::string* s = shownText(text->gameObject()); s && !s->empty()) rows.push_back(*s);
    }
    std::vector<eng::GameObject*> loading;
    world.findAllWithTag("loading", loading);
    return {{"own", ownText ? *ownText : std::string()}, {"rows", rows}, {"loading", loading.size()}};
}

void addLeaderboardReport() {
    eng::RunReport::addWriter("leaderboard", [](eng::World& w, nlohmann::json& r) {
        nlohmann::json board = leaderboardJson(w);
        if (!board.is_null()) r["leaderboard"] = std::move(board);
    });
}

}  // namespace kaasu
