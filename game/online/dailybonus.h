#pragma once
// dailybonus: on a garage object. When the garage starts it decides whether a new day has begun,
// by the day of the month alone: on a new day it counts the day played, resets the day's
// counters (the daily wheelie record among them), shows the new-day offer panel and writes the
// coin text. The first start ever only stores the day. Every frame, the back key (Escape) quits
// the game: the garage is the last screen.
#include <string>

#include "engine/core/component.h"

namespace kaasu {

class dailybonus : public eng::Component {
public:
    int howmanyday = 0;          // days played
    std::string dayis;           // today's day of the month as decimal text
    std::string lastday;         // the stored day
    std::string internetday;     // the same text as dayis
    int coins = 0;               // the balance shown
    eng::Ref<eng::GameObject> chaseobj;   // template of the new-day offer panel

    void start() override;
    void update() override;

    void newDayCheck();
};

void registerdailybonus();

}  // namespace kaasu
