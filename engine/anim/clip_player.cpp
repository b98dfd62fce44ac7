/*
 * Plays keyframed clips on the objects below its own, without a state machine. Starting a clip by
 * name sets its index and rewinds the clock; advance then moves the clock, samples the clip's
 * tracks and writes local poses. Track paths are resolved to objects on the first advance that has
 * a clip playing, and the result is kept in flat arrays shared by bind and apply.
 */
#include "engine/anim/clip_player.h"

#include "engine/anim/animation_system.h"
#include "engine/anim/bone_binding.h"
#include "engine/core/angles.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

// Only settings are copied, so the copy starts with no playback state and binds its own objects.
ClipPlayer::ClipPlayer(const ClipPlayer& other)
    : Component(other),
      clips(other.clips),
      defaultClip(other.defaultClip),
      playAutomatically(other.playAutomatically),
      boundsRadius(other.boundsRadius) {}

void ClipPlayer::awake() {
    for (AnimClip& c : clips) sortKeys(c);
    world().system<AnimationSystem>().add(*this);
}

void ClipPlayer::start() {
    // A clip that other code has already started is not restarted here.
    if (playAutomatically && !clips.empty() && !playing_) play();
}

void ClipPlayer::onDestroy() {
    if (auto* s = world().trySystem<AnimationSystem>()) s->remove(*this);
}

int ClipPlayer::findClip(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

// An unknown name leaves the current playback untouched. A known one restarts from zero, even if
// that clip is already playing.
bool ClipPlayer::play(std::string_view name) {
    const int i = findClip(name);
    if (i < 0) {
        logWarning("ClipPlayer on \"" + gameObject().name() + "\": no clip \"" + std::string(name) + "\"");
        return false;
    }
    current_ = i;
    time_ = 0.0f;
    playing_ = true;
    // Makes the next advance write a pose even when its caller asks for none.
    posePending_ = true;
    return true;
}

bool ClipPlayer::play() {
    if (defaultClip.empty()) {
        if (clips.empty()) return false;
        return play(clips.front().name);
    }
    return play(defaultClip);
}

void ClipPlayer::playByName(const std::string& name) {
    if (name.empty())
        play();
    else
        play(name);
}

// Keeps the current clip and the last written pose; currentClip still returns the clip.
void ClipPlayer::stop() { playing_ = false; }

bool ClipPlayer::isPlaying(std::string_view name) const {
    return playing_ && current_ >= 0 && clips[static_cast<std::size_t>(current_)].name == name;
}

bool ClipPlayer::setSpeed(std::string_view name, float speed) {
    const int i = findClip(name);
    if (i < 0) return false;
    clips[static_cast<std::size_t>(i)].speed = speed;
    return true;
}

float ClipPlayer::speed(std::string_view name) const {
    const int i = findClip(name);
    return i < 0 ? 0.0f : clips[static_cast<std::size_t>(i)].speed;
}

const AnimClip* ClipPlayer::currentClip() const {
    return current_ >= 0 ? &clips[static_cast<std::size_t>(current_)] : nullptr;
}

void ClipPlayer::bind() {
    bound_ = true;
    trackObjects_.clear();
    clipFirstTrack_.clear();
    for (const AnimClip& clip : clips) {
        // Clips with 3 and 2 tracks start at 0 and 3, so track 1 of the second is entry 4.
        clipFirstTrack_.push_back(static_cast<int>(trackObjects_.size()));
        for (const AnimTrack& track : clip.tracks) {
            Transform* t = findBone(transform(), track.path);
            if (!t)
                logWarning("ClipPlayer on \"" + gameObject().name() + "\": clip \"" + clip.name + "\": no object \"" +
                           track.path + "\"");
            // A missing object still takes a null entry, or later tracks would shift onto the
            // wrong objects.
            trackObjects_.emplace_back(t ? &t->gameObject() : nullptr);
        }
    }
    written_.assign(trackObjects_.size(), WrittenRotation{});
}

void ClipPlayer::apply(const AnimClip& clip, int clipIndex, float seconds) {
    const std::size_t first = static_cast<std::size_t>(clipFirstTrack_[static_cast<std::size_t>(clipIndex)]);
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        GameObject* o = trackObjects_[first + i].get();
        if (!o) continue;
        const AnimTrack& track = clip.tracks[i];
        Transform& t = o->transform();
        if (!track.position.empty()) t.setLocalPosition(sampleKeys(track.position, seconds));
        if (!track.rotation.empty()) {
            const Vec3 euler = sampleKeys(track.rotation, seconds);
            WrittenRotation& w = written_[first + i];
            // Skips the conversion while the keyed angles hold still, but writes again if other
            // code has turned the object since.
            if (!w.valid || euler != w.euler || t.localRotation() != w.rotation) {
                t.setLocalRotation(eulerToQuat(euler));
                w = {euler, t.localRotation(), true};
            }
        }
        if (!track.scale.empty()) t.setLocalScale(sampleKeys(track.scale, seconds));
    }
}

void ClipPlayer::advance(float deltaSeconds, bool pose) {
    if (!playing_ || current_ < 0) return;
    if (!bound_) bind();
    const AnimClip& clip = clips[static_cast<std::size_t>(current_)];
    time_ += deltaSeconds * clip.speed;
    const float d = clip.duration();
    // A clip played once ends on its last pose (or its first, running backwards).
    const bool ended = !clip.loop && (time_ >= d || time_ < 0.0f);
    // The clock runs on unposed frames too. An ending clip must be written now, because playing_
    // is cleared below and later calls return early.
    if (pose || ended || posePending_) {
        apply(clip, current_, clipTime(clip, time_));
        posePending_ = false;
    }
    if (ended) playing_ = false;
}

}  // namespace eng
