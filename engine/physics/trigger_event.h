#pragma once
// A scene event on a trigger volume: when an object whose root is named `rootName` comes in, the
// listed by-name operations run (object, operation, argument, bound as UI events are). An object
// of several bodies or colliders counts as one entry: the calls run when its first body comes
// in, not again until all of them have left (or were destroyed or switched off inside). With `onlyFirst` they run the first time only.
//
// Put it on the object of the trigger collider (or of the rigid body that carries it).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/operation_calls.h"

namespace eng {

class Collider;

class TriggerEvent : public Component {
public:
    std::string rootName;      // the root that counts ("" : anything that comes in)
    bool onlyFirst = false;    // run the calls on the first entry only
    OperationCalls onEnter;

    void onTriggerEnter(const Collider& other) override;
    void onTriggerExit(const Collider& other) override;

    int timesFired() const { return fired_; }

private:
    // One entry per body inside: the engine reports a (body, trigger) pair once, from whichever
    // of the body's colliders touched first and last.
    struct Inside {
        Ref<GameObject> body;
        Ref<GameObject> root;
    };
    std::vector<Inside> inside_;
    int fired_ = 0;
};

}  // namespace eng
