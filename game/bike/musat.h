#pragma once
// musat: the music of its scene, one of three clips in turn. Each time the component starts it
// takes the clip number from the preference `musa`, writes the next one back and plays the
// clip on its own AudioSource. On a fresh install the first start keeps the clip the scene gave
// the source and writes 2, so the order runs: scene clip, musa2, musa3, musa1, musa2, ...
#include <string>

#include "engine/core/component.h"

namespace kaasu {

class musat : public eng::Component {
public:
    std::string musa1;  // clip names, set in the scene
    std::string musa2;
    std::string musa3;
    int musanumero = 1;  // the clip number taken at the last start

    void start() override;
};

void registermusat();

}  // namespace kaasu
