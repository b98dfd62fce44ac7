#pragma once
// A rider for the ragdoll tests: the procedural rig with the rider's ragdoll and animator above
// a ground box, and the measures the tests judge a fall by.
#include <algorithm>
#include <string>
#include <vector>

#include "anim_test_support.h"
#include "engine/anim/animator.h"
#include "engine/anim/bone_binding.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/anim/ragdoll.h"
#include "engine/anim/ragdoll_description.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace eng::test {

struct WorldPose {
    const Transform* bone = nullptr;
    Vec3 position{0.0f};
    Quat rotation = identityRotation();
};

class RiderRagdollTest : public AnimWorldTest {
protected:
    // A static box whose top is the plane y = 0.
    void ground() {
        GameObject& g = world.createObject("ground");
        g.transform().setPosition(Vec3(0, -0.5f, 0));
        g.addComponent<BoxCollider>().setSize(Vec3(40, 1, 40));
    }

    // The rider standing on the origin (under `parent` if given), riding along: the seated pose.
    GameObject& rider(Transform* parent = nullptr) {
        GameObject& root = world.createObject("Player", parent);
        buildHumanoid(world, root.transform(), riderSize());
        description = riderRagdoll(riderSize());
        restAnchors.clear();
        for (const RagdollBone& b : description)
            restAnchors.push_back(b.parent.empty() ? Vec3(0.0f)
                                                   : findBone(root.transform(), b.parent)
                                                         ->inverseTransformPoint(findBone(root.transform(), b.bone)->position()));
        ragdoll = &root.addComponent<Ragdoll>(description);
        animator = &root.addComponent<Animator>();
        animator->controller = AnimatorLibrary::instance().tryFind("rider");
        animator->setFloat("speed", 10.0f);
        player = &root;
        return root;
    }

    Transform& bone(std::string_view name) const { return *findBone(player->transform(), name); }

    // Every object of the rig (or below `from`), with its world pose now.
    std::vector<WorldPose> poses(const Transform* from = nullptr) const {
        std::vector<WorldPose> out;
        std::vector<const Transform*> open{from ? from : &player->transform()};
        while (!open.empty()) {
            const Transform* t = open.back();
            open.pop_back();
            out.push_back({t, t->position(), t->rotation()});
            for (const Transform* c : t->children()) open.push_back(c);
        }
        return out;
    }

    // Metres between each body's bone origin and where its parent body carries the joint.
    float widestJoint(std::string* which = nullptr) const {
        float widest = 0.0f;
        for (std::size_t i = 0; i < description.size(); ++i) {
            if (description[i].parent.empty()) continue;
            const Vec3 joint = bone(description[i].parent).transformPoint(restAnchors[i]);
            const float gap = glm::length(bone(description[i].bone).position() - joint);
            if (gap > widest && which) *which = description[i].bone;
            widest = std::max(widest, gap);
        }
        return widest;
    }

    // Height above the ground (y = 0) of the lowest point of any body's capsule.
    float lowestPoint() const {
        float lowest = 1e9f;
        for (const RagdollBone& b : description) {
            const Transform& t = bone(b.bone);
            const float half = 0.5f * std::max(b.length, 2.0f * b.radius) - b.radius;
            const float reach = std::fabs((t.rotation() * Vec3(0, 1, 0)).y) * half + b.radius;
            lowest = std::min(lowest, t.transformPoint(b.center).y - reach);
        }
        return lowest;
    }

    // Height above the ground of the top of the capsule that is deepest in it, lying flat: below
    // zero, a body has gone under the ground.
    float lowestTop(std::string* which = nullptr) const {
        float lowest = 1e9f;
        for (const RagdollBone& b : description) {
            const float top = bone(b.bone).transformPoint(b.center).y + b.radius;
            if (top < lowest && which) *which = b.bone;
            lowest = std::min(lowest, top);
        }
        return lowest;
    }

    template <class T>
    std::vector<T*> under() const {
        std::vector<T*> out;
        player->componentsInChildren(out, true);
        return out;
    }

    GameObject* player = nullptr;
    Ragdoll* ragdoll = nullptr;
    Animator* animator = nullptr;
    std::vector<RagdollBone> description;
    std::vector<Vec3> restAnchors;   // each body's bone origin in its parent body's bone, at rest
};

}  // namespace eng::test
