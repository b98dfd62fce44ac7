#pragma once
// savepaint: the palette's purchase on "savepaintbutton". It keeps the palette colour chosen for
// the body, the rims and the chassis with their prices by the bike's class, shows the total on
// child 1 of its object, and sells the choice: the coins go, the palette numbers and their
// colours are stored for the bike, and the garage starts again.
#include "engine/core/component.h"

namespace kaasu {

class savepaint : public eng::Component {
public:
    int mopo = 0;
    int savedbody = 0;
    int savedrim = 0;
    int savedchassis = 0;
    int hinta = 0;    // body
    int hinta2 = 0;   // rims
    int hinta3 = 0;   // chassis
    int coins = 0;    // the balance read at the last purchase
    int prize = 99999;   // the last total a purchase computed

    void paint1(int prizee);
    void paint2(int prizee);
    void paint3(int prizee);
    void loadmopo();
    void clear();
    void savepainttomopo();

    // The palette price of colour c for bike `bike`; false for 12 and above (no price).
    static bool priceOf(int c, int bike, int& price);

private:
    void price(int& slot, int prizee);
    void showTotal();
};

void registersavepaint();

}  // namespace kaasu
