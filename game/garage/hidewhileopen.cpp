#include "game/garage/hidewhileopen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"

namespace kaasu {

namespace {
constexpr float parkedFrom = 9000.0f;   // panels are parked at x 9990 or 99990
}

bool hidewhileopen::anyOpen(const CoverRule& rule) {
    for (const eng::Ref<eng::GameObject>& p : rule.panels)
        if (const eng::GameObject* panel = p.get();
            panel && panel->activeInHierarchy() && std::abs(panel->transform().localPosition().x) < parkedFrom)
            return true;
    return false;
}

bool hidewhileopen::namedByOpenRule(const eng::GameObject& o) const {
    for (std::size_t i = 0; i < rules.size(); ++i)
        if (open_[i])
            for (const eng::Ref<eng::GameObject>& h : rules[i].hidden)
                if (h.get() == &o) return true;
    return false;
}

// Late in the frame, after this frame's buttons have moved the panels, so the first screen is
// drawn already without the covered controls.
void hidewhileopen::lateUpdate() {
    open_.resize(rules.size(), false);
    bool changed = false;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const bool open = anyOpen(rules[i]);
        if (open != open_[i]) {
            open_[i] = open;
            changed = true;
        }
    }
    if (!changed) return;
    // Back on: what this component switched off and no open rule names any more.
    std::erase_if(off_, [&](const eng::Ref<eng::GameObject>& r) {
        eng::GameObject* o = r.get();
        if (!o) return true;
        if (namedByOpenRule(*o)) return false;
        o->setActive(true);
        return true;
    });
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (!open_[i]) continue;
        for (const eng::Ref<eng::GameObject>& h : rules[i].hidden) {
            eng::GameObject* o = h.get();
            if (!o || !o->activeSelf()) continue;
            o->setActive(false);
            off_.push_back(h);
        }
    }
}

void registerhidewhileopen() {
    eng::Registry& r = eng::Registry::instance();
    r.record<CoverRule>().field("panels", &CoverRule::panels).field("hidden", &CoverRule::hidden);
    r.component<hidewhileopen>("hidewhileopen").field("rules", &hidewhileopen::rules);
}

}  // namespace kaasu
