#pragma once
// nappivari: press feedback of a touch button. While held the button's image (and, with
// `childtoo`, the image of its first child: an icon or a label plate) is tinted grey, and
// `pressed` reads 1; the bike reads `pressed` of the front-brake button "Brake".
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kaasu {

class nappivari : public eng::Component {
public:
    int childtoo = 0;   // 1: tint child 0 as well
    int pressed = 0;    // 1 while the button is held

    void clicknow();    // pointer down
    void clicknow2();   // pointer up

private:
    void tint(eng::Color color);
};

void registernappivari();

}  // namespace kaasu
