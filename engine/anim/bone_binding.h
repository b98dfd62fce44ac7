#pragma once
// Which objects a set of clips moves, their rest pose, and the pose buffers clips are sampled
// into. A binding table is built once when an animated object first runs (or its clips change);
// sampling and writing afterwards never allocate.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

// The object a track path names below `root`: "" is root itself; a path with a '/' is followed
// child by child from root ("Armature/ Pelvis"); a plain name is searched depth-first in child
// order, so rig clips can name bones (" R Thigh") without spelling out the hierarchy. Null when
// nothing matches. Inactive objects are found too.
Transform* findBone(Transform& root, std::string_view path);

enum ChannelBits : std::uint8_t {
    channelPosition = 1,
    channelRotation = 2,
    channelScale = 4,
};

// Channels a track animates.
std::uint8_t trackChannels(const AnimTrack& track);

struct BoneValue {
    Vec3 position{0.0f};
    Quat rotation = identityRotation();
    Vec3 scale{1.0f};
};

using PoseBuffer = std::vector<BoneValue>;

class BoneBindings {
public:
    void clear() { bindings_.clear(); }
    // One binding per distinct path; channels of repeated paths are merged. Returns its index.
    int add(std::string_view path, std::uint8_t channels);
    // Finds every bone below root and takes its current local pose as the rest pose. A path
    // that names no object is logged once (with `owner` for context) and left out of writes.
    void bind(Transform& root, std::string_view owner);
    int size() const { return static_cast<int>(bindings_.size()); }

    // out becomes the rest pose (out must already hold size() values).
    void restPose(PoseBuffer& out) const;
    // Writes the bound channels of `pose` to the bones' local poses.
    void write(const PoseBuffer& pose) const;

private:
    struct Binding {
        std::string path;
        std::uint8_t channels = 0;
        Ref<GameObject> bone;
        BoneValue rest;
    };
    std::vector<Binding> bindings_;
};

// Samples `clip` at `seconds` into `pose`; trackBinding[i] is the binding of track i (< 0 for
// none). Only the channels each track keys are written.
void sampleClip(const AnimClip& clip, const int* trackBinding, float seconds, PoseBuffer& pose);

// into = into blended towards other by weight (0 keeps into, 1 gives other).
void blendPose(PoseBuffer& into, const PoseBuffer& other, float weight);

}  // namespace eng
