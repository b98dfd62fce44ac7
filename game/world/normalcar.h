#pragma once
// normalcar: a way-point car. It drives a closed loop of named way points on the navigation
// mesh ("carpointa1".."carpointa25", or "carpointb"/"carpointc" 1..17), turns its wheels, and
// removes itself once the bike is more than 550 away. Placed in the scene or made by an
// enemyspawner.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/nav/nav_agent.h"

namespace kaasu {

class normalcar : public eng::Component {
public:
    eng::Ref<eng::NavAgent> agent;
    std::vector<eng::Ref<eng::GameObject>> kohteet;   // the route in driving order
    int autoluku = 0;        // 0 route a, 2 route b, any other value route c
    int monesko = 0;         // index of the current way point
    int alkumonesko = 0;     // the start index, for restart
    eng::Vec3 alkupaikka{0.0f};
    eng::Ref<eng::GameObject> kohde;
    eng::Ref<eng::GameObject> mopo;
    int ready2 = 1;
    float distance = 0.0f;   // last distance to the bike
    int pointsPassed = 0;    // way points reached, for the run report
    int logIndex = -1;       // its line in the traffic log

    static constexpr float reachDistance = 3.0f;
    static constexpr float removeDistance = 550.0f;

    static int routeLength(int autoluku) { return autoluku == 0 ? 25 : 17; }
    static const char* routePrefix(int autoluku);
    // Wraps any index into a route of `length` points.
    static int wrapIndex(int index, int length);

    void start() override;
    void update() override;
    void fixedUpdate() override;

    void teekaks();    // route b
    void teekaks2();   // route c
    void restart();
    void checkifgo();
    eng::Routine findparts();

private:
    void fillRoute(int autoluku);
    void headFor(int index);
};

void registernormalcar();

}  // namespace kaasu
