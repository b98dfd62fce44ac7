#pragma once
// eventtracker: on the garage object "eventtracker". One operation per analytics event, named as
// the event; the garage's controls call them from their click lists. An event with data reads its
// values from the preferences at the moment it is sent (absent reads 0); an event without data
// carries one parameter named like itself with the empty text. Sending is fire-and-forget: the
// analytics client is never asked whether the event arrived.
#include "engine/core/component.h"

namespace kaasu {

class eventtracker : public eng::Component {
public:
    // Events without data.
    void rankinglistaan();
    void rankinglistaan2();
    void avaapartsmenun();
    void shadows();
    void avaapaintmenun();
    void avaatriplan();
    void ostaapartsin();
    void ostaapaintin();
    void invitee();
    void faceleaderiin();
    void experttiin();
    void sharee();
    void restart();
    // Events with data.
    void bikesiin();      // {"coinssei": coins, "bike": mopo}
    void tracks();        // {"track": maa}
    void doublecoins();   // {"coins": coins}
    void playday();       // {"dayis": howmanyday}

private:
    void sendPlain(const char* name);
};

void registereventtracker();

}  // namespace kaasu
