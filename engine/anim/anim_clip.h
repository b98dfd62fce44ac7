#pragma once
// Keyframed transform animation. A clip is a list of tracks; each track moves one object, named
// by a path below the animated object, through position, rotation and scale keys.
//
// Content:
//   { "name": "spin", "loop": true, "speed": 1, "length": 2,
//     "tracks": [ { "path": "wheel", "rotation": [[0, 0, 0, 0], [2, 0, 0, 360]] } ] }
// A key is [time in seconds, x, y, z]. Rotation keys are Euler degrees (z, then x, then y) and
// are interpolated angle by angle before conversion, so 0 to 360 is one whole turn. A clip whose
// tracks have one key each is a pose.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/field_codec.h"
#include "engine/core/math.h"

namespace eng {

struct AnimKey {
    float time = 0.0f;   // seconds from the start of the clip
    Vec3 value{0.0f};    // metres, Euler degrees or scale factors, by track channel
};

template <>
struct FieldCodec<AnimKey> {
    static void read(AnimKey& key, const nlohmann::json& j, LoadContext& ctx);
    static void remap(AnimKey&, const RemapTable&) {}
};

struct AnimTrack {
    static constexpr bool isRecord = true;
    std::string path;                // "" = the animated object itself; see findBone
    std::vector<AnimKey> position;   // local position keys, metres
    std::vector<AnimKey> rotation;   // local Euler angle keys, degrees
    std::vector<AnimKey> scale;      // local scale keys
};

struct AnimClip {
    static constexpr bool isRecord = true;
    std::string name;
    bool loop = true;       // false: plays once and holds its last pose
    float speed = 1.0f;     // playback rate, 1 = as keyed
    float length = 0.0f;    // seconds; 0 = the time of the last key
    std::vector<AnimTrack> tracks;

    // Seconds of one pass: `length`, or the time of the last key when length is 0.
    float duration() const;
};

// Sorts every track's keys by time (content may list them in any order). Not for per-frame use.
void sortKeys(AnimClip& clip);

// Value of sorted keys at `time`, linear between keys and held before the first and after the
// last. No keys reads (0, 0, 0).
Vec3 sampleKeys(const std::vector<AnimKey>& keys, float time);

// Time inside one pass of the clip for a running time: wrapped for a looping clip, held at the
// ends otherwise.
float clipTime(const AnimClip& clip, float runningSeconds);

}  // namespace eng
