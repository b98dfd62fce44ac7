#pragma once
// partsinfoo: the descriptions of the parts shop, five per slot (variant v at v - 1).
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace kaasu {

class partsinfoo : public eng::Component {
public:
    using List = std::vector<std::string>;
    // The list of slot s is partsinfo{s}; the twentieth is not used.
    List partsinfo1;
    List partsinfo2;
    List partsinfo3;
    List partsinfo4;
    List partsinfo5;
    List partsinfo6;
    List partsinfo7;
    List partsinfo8;
    List partsinfo9;
    List partsinfo10;
    List partsinfo11;
    List partsinfo12;
    List partsinfo13;
    List partsinfo14;
    List partsinfo15;
    List partsinfo16;
    List partsinfo17;
    List partsinfo18;
    List partsinfo19;
    List partsinfo20;
    // The description of variant v of slot s, or empty when the content has none.
    std::string describe(int slot, int variant) const;
};

void registerpartsinfoo();

}  // namespace kaasu
