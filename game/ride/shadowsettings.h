#pragma once
// shadowsettings: the ride's four graphics levels, kept in the preference `shadow` (0 Medium,
// 1 High, 2 Low, 3 Ultra) and cycled by the in-ride menu's graphics button. One second after
// the scene starts and after every change its routine "findparts" sets the sun's shadows and
// their resolution, the camera's view distance, the sun's strength and fill light, and switches
// the decorative lights (spawn area, brake light, neon, front lamps) that only Ultra shows; then
// it hands the level to the bike controller. It sits on an object of its own: on "Main Camera"
// its "findparts" message would also start the camera's routine of that name.
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace kaasu {

class shadowsettings : public eng::Component {
public:
    int shadowison = 0;   // the level applied last (0 to 3; a stored value outside is copied as is)
    std::string empty;    // sprites and a flag kept for content; nothing reads them
    std::string ok;
    int ismails = 0;

    void start() override;
    void change();
    eng::Routine findparts();

    // The button text of a level ("Graphics:\nMedium" ...), or null outside 0 to 3.
    static const char* levelText(int level);

private:
    void applyLevel(int level);
    void applyUltra(int map);
};

void registershadowsettings();

}  // namespace kaasu
