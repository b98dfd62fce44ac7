#include "engine/core/transform.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/core/angles.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"

namespace eng {

namespace {
// World values are composed from the root down. The walk keeps this many levels on the stack;
// a deeper chain (none in content) asks the level above them the same way first.
constexpr int chainOnStack = 64;

// Fills `chain` with `from` and its parents, nearest first; returns how many, and in `above`
// the first parent that did not fit (null when the root did).
int gatherChain(const Transform* from, const Transform* (&chain)[chainOnStack], const Transform*& above) {
    int depth = 0;
    // A chain of 3 returns 3 with `chain[2]` the root and `above` null. A chain of 70 returns 64
    // and leaves `above` at the 65th level, whose own call gathers the remaining 6.
    above = from;
    for (; above && depth < chainOnStack; above = above->parent()) chain[depth++] = above;
    return depth;
}
}  // namespace

Vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(Vec3 degrees) { assign(localRotation_, eulerToQuat(degrees)); }

std::uint64_t Transform::nextChangeStamp() {
    // Shared by every world; starts above 0, which marks a pose never composed.
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::uint64_t Transform::worldChangeStamp() const {
    std::uint64_t newest = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_) newest = std::max(newest, p->stamp_);
    return newest;
}

Transform::WorldPose Transform::worldPose() const {
    if (!parent_) return {localPosition_, localRotation_, localScale_};
    // Composed with exactly the operations of a level-by-level walk, so every world value is the
    // same to the last bit whichever way it is asked for. Each level remembers its pose with the
    // chain's newest stamp: the walk starts below the deepest level whose stamp still holds.
    const Transform* chain[chainOnStack];
    std::uint64_t newestAt[chainOnStack];
    const Transform* above = nullptr;
    const int depth = gatherChain(this, chain, above);
    std::uint64_t newest = above ? above->worldChangeStamp() : 0;
    int start = -1;
    for (int i = depth - 1; i >= 0; --i) {
        newest = std::max(newest, chain[i]->stamp_);
        newestAt[i] = newest;
        if (chain[i]->cachedStamp_ == newest) start = i;
    }
    if (start == 0) return cachedPose_;
    WorldPose pose;
    int next = 0;
    if (start > 0) {
        pose = chain[start]->cachedPose_;
        next = start - 1;
    } else if (above) {
        pose = above->worldPose();   // deeper than any content goes: the rest of the way up first
        next = depth - 1;
    } else {
        const Transform* root = chain[depth - 1];
        pose = {root->localPosition_, root->localRotation_, root->localScale_};
        next = depth - 2;
    }
    for (; next >= 0; --next) {
        const Transform* c = chain[next];
        pose.position = pose.position + pose.rotation * (pose.scale * c->localPosition_);
        pose.rotation = glm::normalize(pose.rotation * c->localRotation_);
        pose.scale = pose.scale * c->localScale_;
        c->cachedPose_ = pose;
        c->cachedStamp_ = newestAt[next];
    }
    return pose;
}

// Scale and rotation alone come out of the same composition, bit for bit, so they share its cache.
Vec3 Transform::lossyScale() const { return parent_ ? worldPose().scale : localScale_; }

Vec3 Transform::position() const { return parent_ ? worldPose().position : localPosition_; }

void Transform::setPosition(Vec3 p) {
    if (!parent_) {
        assign(localPosition_, p);
        return;
    }
    const WorldPose above = parent_->worldPose();
    const Vec3 scale = above.scale;
    const Vec3 local = glm::inverse(above.rotation) * (p - above.position);
    assign(localPosition_, Vec3(scale.x != 0 ? local.x / scale.x : 0.0f, scale.y != 0 ? local.y / scale.y : 0.0f,
                                scale.z != 0 ? local.z / scale.z : 0.0f));
}

Quat Transform::rotation() const { return parent_ ? worldPose().rotation : localRotation_; }

void Transform::setRotation(Quat q) {
    q = glm::normalize(q);
    assign(localRotation_, parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q);
}

Vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
void Transform::setEulerAngles(Vec3 degrees) { setRotation(eulerToQuat(degrees)); }

// Multiplies full matrices, so it can carry the shear that a rotated child gets under a
// non-uniformly scaled parent. `worldPose` keeps scale as three plain factors and can't express
// that, so the two may differ in such hierarchies.
Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    const WorldPose w = worldPose();
    return w.position + w.rotation * (w.scale * local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const WorldPose w = worldPose();
    const Vec3 s = w.scale;
    const Vec3 l = glm::inverse(w.rotation) * (world - w.position);
    return Vec3(s.x != 0 ? l.x / s.x : 0.0f, s.y != 0 ? l.y / s.y : 0.0f, s.z != 0 ? l.z / s.z : 0.0f);
}

void Transform::translate(Vec3 delta, Space space) {
    // A `Self` delta is turned by the world rotation but not scaled, so its length is in world
    // units.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    const Quat r = eulerToQuat(eulerDegrees);
    if (space == Space::Self)
        assign(localRotation_, glm::normalize(localRotation_ * r));
    else
        setRotation(r * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat r = angleAxis(degrees, axis);
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
    const Vec3 dir = worldTarget - position();
    // A target at practically the same point gives no direction to face, so the rotation stays as
    // it was.
    if (glm::length(dir) > 1e-6f) setRotation(lookRotation(dir, worldUp));
}

// Edits only this list; the child's `parent_` still points here until the caller changes it.
void Transform::detachChild(Transform* c) {
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;   // refusing a cycle keeps the tree a tree
    const WorldPose was = worldPose();
    const Vec3 pos = was.position;
    const Quat rot = was.rotation;
    const Vec3 scale = was.scale;
    if (parent_) parent_->detachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    touched();
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        assign(localScale_, Vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                 ps.z != 0 ? scale.z / ps.z : scale.z));
    }
    owner_->hierarchyChanged();
}

Transform& Transform::child(int index) const {
    if (Transform* c = tryChild(index)) return *c;
    throw MissingContent("no child " + std::to_string(index) + " of \"" + owner_->name() + "\"");
}

Transform* Transform::tryChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Takes one name per round: "a/b" looks for "a", then for "b" below it. The first child with a
// matching name is taken without backtracking to a later namesake, and an empty path yields this
// transform itself.
Transform* Transform::tryFind(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform& Transform::find(std::string_view path) const {
    if (Transform* t = tryFind(path)) return *t;
    throw MissingContent("no child \"" + std::string(path) + "\" under \"" + owner_->name() + "\"");
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

}  // namespace eng
