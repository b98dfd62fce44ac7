#pragma once
// paintcolors: the garage's palette on the object "paintcolors": eleven colour materials that the
// palette buttons paint the body, the rims and the chassis with, and the reflector and black of
// bike 6's panels.
#include "engine/core/component.h"
#include "engine/render/render_library.h"

namespace kaasu {

class paintcolors : public eng::Component {
public:
    eng::MaterialDesc rimcolor1, rimcolor2, rimcolor3, rimcolor4, rimcolor5, rimcolor6, rimcolor7, rimcolor8, rimcolor9,
        rimcolor10, rimcolor11;
    eng::MaterialDesc reff;          // reflector
    eng::MaterialDesc defaultmusta;  // the default black
    eng::MaterialDesc tire, disk;    // kept with the palette; nothing paints with them

    paintcolors();

    // Palette colour c (1 to 11); null for any other number.
    const eng::MaterialDesc* colour(int c) const;
};

void registerpaintcolors();

}  // namespace kaasu
