/*
 * Links track paths to bones and moves poses between clips, buffers and transforms. A BoneBindings
 * table is filled with add, then bind looks the bones up and records their rest pose. After that,
 * a buffer can be started from restPose, overlaid by sampleClip, mixed by blendPose and handed to
 * write. The index add returns is also the bone's slot in the pose buffers, so they must hold at
 * least size() values.
 */
#include "engine/anim/bone_binding.h"

#include <algorithm>

#include "engine/core/angles.h"
#include "engine/core/log.h"

namespace eng {

namespace {
// The direct children are all compared before any of them is entered, so with children A (holding
// X) and X, the direct X wins over A/X. The starting transform itself is not compared.
Transform* findByName(Transform& at, std::string_view name) {
    for (Transform* c : at.children())
        if (c->gameObject().name() == name) return c;
    for (Transform* c : at.children())
        if (Transform* t = findByName(*c, name)) return t;
    return nullptr;
}
}  // namespace

Transform* findBone(Transform& root, std::string_view path) {
    if (path.empty()) return &root;
    if (path.find('/') != std::string_view::npos) return root.tryFind(path);
    return findByName(root, path);
}

std::uint8_t trackChannels(const AnimTrack& track) {
    std::uint8_t c = 0;
    if (!track.position.empty()) c |= channelPosition;
    if (!track.rotation.empty()) c |= channelRotation;
    if (!track.scale.empty()) c |= channelScale;
    return c;
}

int BoneBindings::add(std::string_view path, std::uint8_t channels) {
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].path == path) {
            // A path keyed for position (1) by one clip and rotation (2) by another ends up as 3,
            // so write sets both.
            bindings_[i].channels |= channels;
            return static_cast<int>(i);
        }
    Binding b;
    b.path = std::string(path);
    b.channels = channels;
    bindings_.push_back(std::move(b));
    return static_cast<int>(bindings_.size()) - 1;
}

void BoneBindings::bind(Transform& root, std::string_view owner) {
    for (Binding& b : bindings_) {
        Transform* t = findBone(root, b.path);
        b.bone = t ? &t->gameObject() : nullptr;
        if (!t) {
            logWarning(std::string(owner) + ": no bone \"" + b.path + "\" under \"" + root.gameObject().name() + "\"");
            continue;
        }
        // Whatever pose the bone holds now becomes its rest pose, so binding after clips have
        // moved it would record an animated pose instead.
        b.rest.position = t->localPosition();
        b.rest.rotation = t->localRotation();
        b.rest.scale = t->localScale();
    }
}

void BoneBindings::restPose(PoseBuffer& out) const {
    for (std::size_t i = 0; i < bindings_.size(); ++i) out[i] = bindings_[i].rest;
}

void BoneBindings::write(const PoseBuffer& pose) const {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        GameObject* bone = b.bone.get();
        if (!bone) continue;
        Transform& t = bone->transform();
        if (b.channels & channelPosition) t.setLocalPosition(pose[i].position);
        if (b.channels & channelRotation) t.setLocalRotation(pose[i].rotation);
        if (b.channels & channelScale) t.setLocalScale(pose[i].scale);
    }
}

// Channels without keys keep what the buffer already held, so it must be filled beforehand, for
// example by restPose.
void sampleClip(const AnimClip& clip, const int* trackBinding, float seconds, PoseBuffer& pose) {
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const int b = trackBinding[i];
        if (b < 0) continue;
        const AnimTrack& track = clip.tracks[i];
        BoneValue& v = pose[static_cast<std::size_t>(b)];
        if (!track.position.empty()) v.position = sampleKeys(track.position, seconds);
        // Rotation keys are interpolated as Euler angles and only then turned into a quaternion.
        if (!track.rotation.empty()) v.rotation = eulerToQuat(sampleKeys(track.rotation, seconds));
        if (!track.scale.empty()) v.scale = sampleKeys(track.scale, seconds);
    }
}

// `other` must be at least as long as `into`. Weights above 1 count as 1; a weight of 0.25 moves a
// position from 2 towards 6 to 3.
void blendPose(PoseBuffer& into, const PoseBuffer& other, float weight) {
    if (weight <= 0.0f) return;
    const float w = std::min(weight, 1.0f);
    for (std::size_t i = 0; i < into.size(); ++i) {
        BoneValue& a = into[i];
        const BoneValue& b = other[i];
        a.position += (b.position - a.position) * w;
        a.rotation = slerp(a.rotation, b.rotation, w);
        a.scale += (b.scale - a.scale) * w;
    }
}

}  // namespace eng
