#pragma once
// showoptions2: the garage's menu router. Every menu button carries one with its panel number;
// `showopti` opens that panel (or starts its action), `hideoptions` closes it. A panel shows by
// moving to its anchor and hides by parking far off screen; opening one also parks the panels it
// would cover, moves the showroom camera's pivot and switches the showroom orbit off or on. Each
// number's steps are a row of data (showoptions2_rows), so a panel's behaviour reads in one place.
#include "engine/core/component.h"

namespace kaasu {

struct RouterStep;

class showoptions2 : public eng::Component {
public:
    int shownumber = 1;

    void showopti();
    void hideoptions();

private:
    void run(const RouterStep& step);
};

void registershowoptions2();

}  // namespace kaasu
