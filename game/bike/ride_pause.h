#pragma once
// The pause of a ride and its resume. The pause shows the in-ride menu, silences the turbo, the
// engine and the effects, freezes the bike where it is (kinematic, controller off, its wheelie
// kept) and stops the game clock; the resume undoes each step. The back key and the ride screen's
// pause button both pause here, and the menu's resume button resumes either.
namespace eng {
class World;
}

namespace kaasu {

void pauseRide(eng::World& world);
void resumeRide(eng::World& world);

}  // namespace kaasu
