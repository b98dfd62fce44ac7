#pragma once
// The five walker classes: their table rows (walker.cpp) on the one design of walker.h.
#include "game/world/walker.h"

namespace kaasu {

extern const WalkerClass kavelijaClass;
extern const WalkerClass kissakavelijaClass;
extern const WalkerClass polkijaClass;
extern const WalkerClass seisovakissaClass;
extern const WalkerClass seisovapossuClass;

// The pedestrian: stands and waves, turns to the bike when it wakes, leaves for good when the
// bike is far at a check.
class kavelija : public walker {
public:
    kavelija() : walker(kavelijaClass) {}
};
// The walking cat: 0.5 m/s along its nose while awake.
class kissakavelija : public walker {
public:
    kissakavelija() : walker(kissakavelijaClass) {}
};
// The cyclist: 1 m/s along the street while awake, pedalling through its animator.
class polkija : public walker {
public:
    polkija() : walker(polkijaClass) {}
};
// The standing cat.
class seisovakissa : public walker {
public:
    seisovakissa() : walker(seisovakissaClass) {}
};
// The standing pig: bigger, so it is knocked over from 2 m.
class seisovapossu : public walker {
public:
    seisovapossu() : walker(seisovapossuClass) {}
};

}  // namespace kaasu
