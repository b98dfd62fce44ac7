#pragma once
// restart: on the object "restart". `restart2` starts the ride again: on the endless highway
// (map 11) and the endless generated road (map 12) by reloading their scene, elsewhere in place
// through the ride set-up's spawn step, with the in-ride menu put back as it is during a ride
// and hidden. The ride counter operations are bound to controls; nothing reads the counter back.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kaasu {

class restart : public eng::Component {
public:
    int howmany = 0;                  // the ride counter
    int maxnumber = 10;               // what a refill sets the counter to
    eng::Vec3 gasposition{0.0f};      // scene content: the refill button's place
    int isoldnow = 0;
    int isadsend = 0;                 // kept for content; nothing reads it
    int tonextlevel = 0;              // kept for content; nothing reads it

    void restart2();

    void plusone();
    void minusone();
    void fill5();
    void isold();
    // Deletes every saved preference: all progress, coins and settings. The next garage start
    // writes the first-run values again. Only a developer scene binds it, behind a confirm.
    void removeall();
};

void registerrestart();

}  // namespace kaasu
