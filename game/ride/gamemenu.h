#pragma once
// gamemenu: the in-ride menu on the panel "gamemenu" (shown at local (0, 0, 0), parked at
// (9990, 0, 0)). When the ride scene starts it lays out the on-screen controls for the saved
// steering mode (`tilting`: 0 tilts the phone, anything else steers by buttons) and gearbox
// (`gears`: 1 manual, anything else automatic). Its two setting toggles flip a preference and
// reload the map's scene so that the bike and the controls pick the new setting up; its garage
// button saves the ride and loads the garage (scene 0).
#include "engine/core/component.h"

namespace kaasu {

class gamemenu : public eng::Component {
public:
    int tilting = 0;       // the preference `tilting` as read at start
    int gears = 0;         // the preference `gears` as read at start
    int isnewplayer = 0;   // scene content: 1 makes the garage button put the player back on bike 0
    int buttons = 0;       // kept for content; nothing reads it

    void start() override;

    void changetilting();
    void changegears();
    void togaragee();

    // The scene that rides map `maa`, or -1 for the map numbers that have no scene of their own
    // to reload (the numbered levels, a ride from the garage, the test drive).
    static int sceneOfMap(int maa);

private:
    void flipAndReload(const char* key, int current);
    void showSetting(const char* key, int value);   // the toggle's label for the saved value
};

void registergamemenu();

}  // namespace kaasu
