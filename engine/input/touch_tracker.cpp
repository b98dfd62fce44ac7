/*
 * Keeps a record of each touch from its begin until its end has been reported, and builds the
 * frame's touch list from those records. Events only edit records; advance alone changes what
 * count and touch return. A lifted record stays until reported, so one key may have older lifted
 * records beside its single live one.
 */
#include "engine/input/touch_tracker.h"

#include <stdexcept>
#include <string>

namespace eng {

TouchTracker::Record* TouchTracker::live(TouchKey key) {
    for (int i = recordCount_ - 1; i >= 0; --i)
        if (records_[i].key == key && !records_[i].lifted) return &records_[i];
    return nullptr;
}

const TouchTracker::Record* TouchTracker::live(TouchKey key) const {
    for (int i = recordCount_ - 1; i >= 0; --i)
        if (records_[i].key == key && !records_[i].lifted) return &records_[i];
    return nullptr;
}

bool TouchTracker::idInUse(int fingerId, bool liveOnly) const {
    for (int i = 0; i < recordCount_; ++i)
        if (records_[i].fingerId == fingerId && !(liveOnly && records_[i].lifted)) return true;
    return false;
}

int TouchTracker::smallestFreeId() const {
    // Lifted records still block their id here, so with 0 ending and 1 down the result is 2.
    int id = 0;
    while (idInUse(id, false)) ++id;
    return id;
}

bool TouchTracker::begin(TouchKey key, Vec2 position, int fingerId) {
    // Done before the room check, so the old touch ends even when the new one is refused.
    if (Record* old = live(key)) lift(*old, false);
    if (recordCount_ == maxRecords) return false;
    // A requested id may be shared with a lifted touch, but not with a live one.
    if (fingerId < 0 || idInUse(fingerId, true)) fingerId = smallestFreeId();
    Record& r = records_[recordCount_++];
    r = Record{};
    r.key = key;
    r.fingerId = fingerId;
    r.downAt = position;
    r.current = position;
    r.reported = position;
    return true;
}

void TouchTracker::move(TouchKey key, Vec2 position) {
    if (Record* r = live(key)) r->current = position;
}

void TouchTracker::end(TouchKey key, Vec2 position) {
    if (Record* r = live(key)) {
        r->current = position;
        lift(*r, false);
    }
}

void TouchTracker::end(TouchKey key) {
    if (Record* r = live(key)) lift(*r, false);
}

void TouchTracker::cancel(TouchKey key) {
    if (Record* r = live(key)) lift(*r, true);
}

void TouchTracker::cancelAll() {
    for (int i = 0; i < recordCount_; ++i)
        if (!records_[i].lifted) lift(records_[i], true);
}

bool TouchTracker::isDown(TouchKey key) const { return live(key) != nullptr; }

void TouchTracker::lift(Record& r, bool canceled) {
    r.lifted = true;
    r.canceled = canceled;
}

void TouchTracker::advance() {
    // Touches whose end was reported last frame are gone now.
    int kept = 0;
    // Packing keeps creation order, which the waiting test below relies on.
    for (int i = 0; i < recordCount_; ++i)
        if (!records_[i].endReported) records_[kept++] = records_[i];
    recordCount_ = kept;

    // Touches about to report their end count too, as they still fill an entry this frame.
    int reportedAlive = 0;
    for (int i = 0; i < recordCount_; ++i)
        if (records_[i].beganReported) ++reportedAlive;

    count_ = 0;
    for (int i = 0; i < recordCount_; ++i) {
        Record& r = records_[i];
        Touch& t = touches_[count_];
        if (!r.beganReported) {
            bool waiting = reportedAlive >= maxTouches;
            // An earlier record with the same id holds this one back: the old touch reports Ended
            // now, is dropped by the next advance, and the new one can then begin.
            for (int j = 0; j < i && !waiting; ++j) waiting = records_[j].fingerId == r.fingerId;
            if (waiting) continue;
            ++reportedAlive;
            r.beganReported = true;
            // A touch down at x = 100 and already at 130 reports Began at 100, then a delta of 30
            // in the next frame.
            r.reported = r.downAt;
            t = Touch{r.fingerId, TouchPhase::Began, r.downAt, Vec2(0.0f)};
            ++count_;
            continue;
        }
        TouchPhase phase = TouchPhase::Stationary;
        // Tested before movement, so a last move goes out as the delta of the Ended or Canceled
        // frame.
        if (r.lifted) {
            phase = r.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            r.endReported = true;
        } else if (r.current != r.reported) {
            phase = TouchPhase::Moved;
        }
        t = Touch{r.fingerId, phase, r.current, r.current - r.reported};
        r.reported = r.current;
        ++count_;
    }
}

const Touch& TouchTracker::touch(int index) const {
    // Checked against count_, as entries beyond it may hold touches of earlier frames.
    if (index < 0 || index >= count_)
        throw std::out_of_range("touch " + std::to_string(index) + " of " + std::to_string(count_) +
                                " touches this frame");
    return touches_[index];
}

}  // namespace eng
