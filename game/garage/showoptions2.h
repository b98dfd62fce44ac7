#pragma once
// showoptions2: the garage's menu router. Every menu button carries one with its panel number;
// `showopti` opens that panel (or starts its action), `hideoptions` closes it. A panel shows by
// moving to its anchor and hides by parking far off screen; opening one also parks the panels it
// would cover, moves the showroom camera's pivot and switches the showroom orbit off or on. Each
// number's steps are a row of data (showoptions2_rows), so a panel's behaviour reads in one place.
// In the riding scenes number 11 is the pause button and its close the resume.
#include <string>

#include "engine/core/component.h"

namespace kaasu {

struct RouterStep;

class showoptions2 : public eng::Component {
public:
    int shownumber = 1;
    eng::Ref<eng::GameObject> contentachi;     // the achievements list: every row refreshes
    eng::Ref<eng::GameObject> contentlevels;   // the level menu's list, home again on close
    std::string yellow;                        // back button looks (sprite names)
    std::string arrowback;
    std::string empty;
    eng::Ref<eng::GameObject> playerhelper1a;  // template of the first-press help overlay

    void showopti();
    void hideoptions();

    // The records panel's texts from the saved records.
    void fillRecords();

private:
    void run(const RouterStep& step);
    void setBackLook(const std::string& plate, const std::string& arrow);
    void firstPress();
    void checkAchievements();
    int bikeOnShow();
    void colourPanelIfPlain(bool on);
};

void registershowoptions2();

}  // namespace kaasu
