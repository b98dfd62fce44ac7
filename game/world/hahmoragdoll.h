#pragma once
// hahmoragdoll: what a knocked-over walker leaves behind, one design for four kinds of body
// (ragdolls.h): the pedestrian's `kavelijarigidbody`, the cat's `kissarigidbody`, the cyclist's
// `polkijarigidbody` and the pig's `possurigidbody`. The template's bodies are made without
// gravity; at start the body is kicked (along its own axes, harder the faster the bike went) and
// spun (world axes) at once, gravity comes on 0.2 s later, and the whole ragdoll is removed in its
// 201st physics step. The cyclist first lets its bicycle parts (children 2 to 4) go free; they
// stay in the scene. The bodies' own angular-speed cap keeps the big spins sane.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace eng {
class RigidBody;
}

namespace kaasu {

struct RagdollClass {
    const char* name;
    const char* routine;     // the message it sends itself at start
    bool boneRagdoll;        // the six humanoid bones (else the root's own body)
    float kickPerSpeed;      // kick = root up × (−this × bike speed), in the kicked body's axes
    eng::Vec3 spin;          // impulse torque, world axes
    bool freesBicycle;       // detaches children 2, 3 and 4 at start
};

class hahmoragdoll : public eng::Component {
public:
    int mytime = 0;
    int knockover = -1;   // the entry of the world log it answers to (set by the walker)

    const RagdollClass& ragdollClass() const { return *class_; }

    void start() override;
    void fixedUpdate() override;

    eng::Routine fall();

    // Bone paths of the humanoid ragdolls as child indices from the root (0/1 is child 0's
    // child 1), -1 ending a path: the kick goes to the first.
    static constexpr int boneCount = 6;
    static constexpr int bones[boneCount][5] = {
        {0, 1, -1}, {0, 1, 0, -1}, {0, 1, 0, 0, -1}, {0, 1, 1, -1}, {0, 1, 1, 0, -1}, {0, 1, 2, -1}};
    // The body at bone `i` of a ragdoll root, or null.
    static eng::RigidBody* boneBody(const eng::Transform& root, int i);
    static constexpr int lifeSteps = 200;
    static constexpr float weightlessSeconds = 0.2f;

protected:
    explicit hahmoragdoll(const RagdollClass& c) : class_(&c) {}
    hahmoragdoll(const hahmoragdoll& other) = default;

private:
    eng::RigidBody* kicked() const;
    void setGravity(bool on);

    const RagdollClass* class_;
};

void registerRagdolls();

}  // namespace kaasu
