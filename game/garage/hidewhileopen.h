#pragma once
// hidewhileopen: keeps first-screen controls out of the way of the garage's panels. Each rule
// names panels and the controls they lie over: while any panel of a rule is on show (garage
// panels are shown at an anchor near the origin and parked from x 9990 on) its controls are
// switched off, so nothing peeks out from under the panel or takes its touches; a control comes
// back once no open rule names it. It acts only when a rule opens or closes, so whatever else
// switches those controls on or off in between stands.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kaasu {

struct CoverRule {
    static constexpr bool isRecord = true;
    std::vector<eng::Ref<eng::GameObject>> panels;   // any of these on show...
    std::vector<eng::Ref<eng::GameObject>> hidden;   // ...switches these off
};

class hidewhileopen : public eng::Component {
public:
    std::vector<CoverRule> rules;

    void lateUpdate() override;

    // True while one of the rule's panels is on show.
    static bool anyOpen(const CoverRule& rule);

private:
    std::vector<bool> open_;                     // per rule, as last applied
    std::vector<eng::Ref<eng::GameObject>> off_; // controls this component has switched off
    bool namedByOpenRule(const eng::GameObject& o) const;
};

void registerhidewhileopen();

}  // namespace kaasu
