#pragma once
// hidewhileopen: keeps first-screen controls out of the way of the garage's side panels. While
// any of `panels` is on show (garage panels are shown at an anchor near the origin and parked
// from x 9990 on) the objects of `hidden` are switched off, so nothing peeks out from under the
// panel or takes its touches; once every panel is parked again they come back. It acts only when
// that state changes, so whatever else switches those objects on or off in between stands.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kaasu {

class hidewhileopen : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> panels;   // watched: any on show hides the rest
    std::vector<eng::Ref<eng::GameObject>> hidden;   // switched off while one is on show

    void lateUpdate() override;

    // True while one of `panels` is on show.
    bool anyOpen() const;

private:
    bool hiding_ = false;
};

void registerhidewhileopen();

}  // namespace kaasu
