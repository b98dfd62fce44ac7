#pragma once
// Turns finger and pointer events, which arrive at any moment, into the frame-by-frame touches
// the game reads. Fixed capacity: nothing is allocated after construction.
//
// Rules:
//  - A touch reports Began at the point it went down, with delta 0, even when it moved or lifted
//    again before the frame ran; the movement shows in the next frame. So a tap shorter than a
//    frame still reads Began one frame and Ended the next.
//  - Ended and Canceled last exactly one frame, then the touch is gone.
//  - A finger id appears at most once per frame: a new touch that asks for the id of a touch
//    still ending waits one frame before it begins.
#include <array>
#include <cstdint>

#include "engine/input/touch.h"

namespace eng {

// Who is behind a touch: one physical finger, the mouse, one of the two emulated pinch fingers
// or a scripted finger. `device` and `id` tell them apart within a source.
enum class TouchSource : std::uint8_t { Finger, Mouse, Pinch, Script };

struct TouchKey {
    TouchSource source = TouchSource::Finger;
    std::int64_t device = 0;
    std::int64_t id = 0;
    bool operator==(const TouchKey&) const = default;
};

class TouchTracker {
public:
    static constexpr int maxTouches = 10;        // reported in one frame
    static constexpr int maxRecords = 2 * maxTouches;   // room for touches ending and beginning

    // A new touch under `key`; fingerId < 0 takes the smallest free id. A key that is already
    // down is ended first. False when there is no room (the touch is ignored).
    bool begin(TouchKey key, Vec2 position, int fingerId = -1);
    void move(TouchKey key, Vec2 position);
    void end(TouchKey key, Vec2 position);
    void end(TouchKey key);          // where it last was
    void cancel(TouchKey key);
    void cancelAll();
    bool isDown(TouchKey key) const;

    // Starts a frame: drops what ended last frame and works out this frame's touches.
    void advance();

    int count() const { return count_; }
    const Touch& touch(int index) const;   // throws std::out_of_range

private:
    struct Record {
        TouchKey key;
        int fingerId = 0;
        Vec2 downAt{0.0f, 0.0f};
        Vec2 current{0.0f, 0.0f};
        Vec2 reported{0.0f, 0.0f};    // position given in the last frame it was reported
        bool beganReported = false;
        bool lifted = false;
        bool canceled = false;
        bool endReported = false;
    };

    Record* live(TouchKey key);
    const Record* live(TouchKey key) const;
    bool idInUse(int fingerId, bool liveOnly) const;
    int smallestFreeId() const;
    void lift(Record& r, bool canceled);

    std::array<Record, maxRecords> records_{};   // creation order
    int recordCount_ = 0;
    std::array<Touch, maxTouches> touches_{};
    int count_ = 0;
};

}  // namespace eng
