#pragma once
// Plays keyframed clips by name on an object and its children: scenery (mill wheels, cranes,
// walking animals). One clip plays at a time; playing another stops the first. Each clip has its
// own speed. Only the channels a clip keys are written, so code may move the rest.
//
// Content:
//   { "type": "ClipPlayer", "fields": { "playAutomatically": true, "defaultClip": "walk",
//     "clips": [ { "name": "walk", "loop": true, "tracks": [ ... ] } ] } }
// A disabled clip player holds its clip where it is and writes nothing.
//
// `boundsRadius` above 0 lets the animation system pose it less often when it is far from the
// camera and not at all while that sphere round the object is out of view (AnimationView); for
// objects whose animation is only looked at. Animation that moves colliders or anything the
// game reads keeps the default 0: posed every frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {

class ClipPlayer : public Component {
public:
    std::vector<AnimClip> clips;     // content
    std::string defaultClip;         // "" = the first clip
    bool playAutomatically = true;   // play the default clip when the component starts
    float boundsRadius = 0.0f;       // metres round the object its animated parts stay within

    ClipPlayer() = default;
    // A copy (instantiate) takes the clips and settings, not what is playing, and binds its own objects.
    ClipPlayer(const ClipPlayer& other);

    // Starts `name` from its beginning. An unknown name is logged and nothing changes (false).
    bool play(std::string_view name);
    bool play();                     // the default clip
    void stop();                     // leaves the objects where they are
    bool isPlaying() const { return playing_; }
    bool isPlaying(std::string_view name) const;

    // Per-clip playback rate (1 = as keyed). Unknown names: setSpeed returns false, speed reads 0.
    bool setSpeed(std::string_view name, float speed);
    float speed(std::string_view name) const;

    const AnimClip* currentClip() const;
    float time() const { return time_; }   // seconds since the current clip started, times its speed

    // Called by the AnimationSystem each frame the player is active. The clock always runs;
    // the pose is sampled and written when `pose` is true, and also on the first frame of a clip
    // and on the frame a clip played once ends.
    void advance(float deltaSeconds, bool pose = true);

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Operations for content and messages: "play" (clip name, or "" for the default) and "stop".
    void playByName(const std::string& name);

private:
    int findClip(std::string_view name) const;
    void bind();
    void apply(const AnimClip& clip, int clipIndex, float seconds);

    // The rotation last written to a track's object and the Euler angles it came from: while
    // the clip gives the same angles and nothing else has turned the object, the write would
    // change nothing and is skipped (standing poses key most bones with one constant key).
    struct WrittenRotation {
        Vec3 euler{0.0f};
        Quat rotation = identityRotation();
        bool valid = false;
    };

    int current_ = -1;
    float time_ = 0.0f;
    bool playing_ = false;
    bool bound_ = false;
    bool posePending_ = false;   // the current clip has not been posed since it started
    std::vector<Ref<GameObject>> trackObjects_;   // per track of every clip, flattened
    std::vector<WrittenRotation> written_;        // per track, as trackObjects_
    std::vector<int> clipFirstTrack_;
};

}  // namespace eng
