#pragma once
// The four ragdoll kinds: their rows (hahmoragdoll.cpp) on the one design of hahmoragdoll.h.
#include "game/world/hahmoragdoll.h"

namespace kaasu {

extern const RagdollClass kavelijarigidbodyClass;
extern const RagdollClass kissarigidbodyClass;
extern const RagdollClass polkijarigidbodyClass;
extern const RagdollClass possurigidbodyClass;

// The pedestrian: six bones, the pelvis kicked five times the bike's speed.
class kavelijarigidbody : public hahmoragdoll {
public:
    kavelijarigidbody() : hahmoragdoll(kavelijarigidbodyClass) {}
};
// The cat: one body, kicked by the bike's speed and sent spinning.
class kissarigidbody : public hahmoragdoll {
public:
    kissarigidbody() : hahmoragdoll(kissarigidbodyClass) {}
};
// The cyclist: six bones, no kick; the bicycle falls apart from the rider.
class polkijarigidbody : public hahmoragdoll {
public:
    polkijarigidbody() : hahmoragdoll(polkijarigidbodyClass) {}
};
// The pig: one body, a tenth of the bike's speed and a gentler spin.
class possurigidbody : public hahmoragdoll {
public:
    possurigidbody() : hahmoragdoll(possurigidbodyClass) {}
};

}  // namespace kaasu
