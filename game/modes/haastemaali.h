#pragma once
// haastemaali: the finish of a challenge level, on its trigger "maali" (tag "haastemaali"). When
// the bike reaches it (`maaliintulee`, "comes to the finish", called by the bike's contact
// dispatch) the in-ride menu shows "Level complete!", the distance ridden is saved and the
// engine, the effects and the turbo whistle go quiet. A running countdown stops with it.
#include "engine/core/component.h"

namespace kaasu {

class haastemaali : public eng::Component {
public:
    void maaliintulee();
};

void registerhaastemaali();

}  // namespace kaasu
