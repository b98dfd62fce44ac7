#pragma once
// mutesound: the mute toggle of the settings, kept in the preference `ismuted`. Muting sets
// the listener's master volume, which is process-wide and outlives scene loads, so the mute
// holds in every scene. The toggle's text is on the object's first child.
#include "engine/core/component.h"

namespace kaasu {

class mutesound : public eng::Component {
public:
    int muteison = 0;  // 1 = muted

    // A saved mute is applied at start; otherwise the text keeps its scene value and the volume
    // is left alone.
    void start() override;
    // The settings control: flips the mute, shows it and saves it.
    void changevoice();

private:
    void show(const char* text) const;
};

void registermutesound();

}  // namespace kaasu
