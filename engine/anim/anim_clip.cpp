/*
 * Turns a running time into a keyed value: clipTime brings the seconds into one pass of the clip,
 * and sampleKeys interpolates one channel at that time. Sampling relies on keys in time order, so
 * sortKeys has to run on clips whose keys may be unordered. So does duration when no length is
 * set, since it reads just the last key of each channel.
 */
#include "engine/anim/anim_clip.h"

#include <algorithm>
#include <cmath>

namespace eng {

void FieldCodec<AnimKey>::read(AnimKey& key, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 4) ctx.fail("a key [time, x, y, z]");
    for (const auto& n : j)
        if (!n.is_number()) ctx.fail("a key [time, x, y, z] of numbers");
    key.time = j[0].get<float>();
    key.value = Vec3(j[1].get<float>(), j[2].get<float>(), j[3].get<float>());
}

namespace {
float lastKeyTime(const std::vector<AnimKey>& keys) { return keys.empty() ? 0.0f : keys.back().time; }

void sortTrackKeys(std::vector<AnimKey>& keys) {
    // Stable, so keys that share a time keep their listed order and can form a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
}
}  // namespace

float AnimClip::duration() const {
    if (length > 0.0f) return length;
    float last = 0.0f;
    for (const AnimTrack& t : tracks)
        last = std::max({last, lastKeyTime(t.position), lastKeyTime(t.rotation), lastKeyTime(t.scale)});
    return last;
}

void sortKeys(AnimClip& clip) {
    for (AnimTrack& t : clip.tracks) {
        sortTrackKeys(t.position);
        sortTrackKeys(t.rotation);
        sortTrackKeys(t.scale);
    }
}

Vec3 sampleKeys(const std::vector<AnimKey>& keys, float time) {
    if (keys.empty()) return Vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave a time inside the keys, so `next` is neither the first key nor the
    // end.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const AnimKey& k) { return t < k.time; });
    const AnimKey& b = *next;
    const AnimKey& a = *(next - 1);
    const float span = b.time - a.time;
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * t;
}

float clipTime(const AnimClip& clip, float runningSeconds) {
    const float d = clip.duration();
    if (d <= 0.0f) return 0.0f;
    if (!clip.loop) return std::clamp(runningSeconds, 0.0f, d);
    // fmod keeps the sign: -0.5 s in a 2 s clip stays -0.5, and adding d gives 1.5.
    const float wrapped = std::fmod(runningSeconds, d);
    return wrapped < 0.0f ? wrapped + d : wrapped;
}

}  // namespace eng
