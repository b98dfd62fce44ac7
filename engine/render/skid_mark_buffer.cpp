/*
 * Stores skid sections in a ring and links each to its predecessor by slot index and serial
 * number. The index finds the slot, and the serial tells whether it still holds the same section
 * after the ring has wrapped. Adding computes the edge corners once, while ageing only changes the
 * fade worked out on request. SkidTrack sits on top, remembering its last index and point to space
 * out sections.
 */
#include "engine/render/skid_mark_buffer.h"

#include <algorithm>

namespace eng {

SkidMarkBuffer::SkidMarkBuffer(const SkidMarkSettings& settings) { setSettings(settings); }

void SkidMarkBuffer::setSettings(const SkidMarkSettings& settings) {
    // The empty test makes the constructor's call allocate even when the requested size equals the
    // default.
    const bool resized = settings.maxSections != settings_.maxSections || sections_.empty();
    settings_ = settings;
    settings_.maxSections = std::max(settings_.maxSections, 2);
    if (resized) {
        sections_.assign(static_cast<size_t>(settings_.maxSections), SkidSection{});
        next_ = 0;
    }
}

void SkidMarkBuffer::clear() {
    // The serial counter is not reset, so new sections never share a number with cleared ones
    // until it wraps.
    std::fill(sections_.begin(), sections_.end(), SkidSection{});
    next_ = 0;
}

int SkidMarkBuffer::add(Vec3 point, Vec3 normal, float opacity, int previous) {
    const float nlen = glm::length(normal);
    const Vec3 n = nlen > 0.0f ? normal / nlen : Vec3(0.0f, 1.0f, 0.0f);
    const int index = next_;
    next_ = (next_ + 1) % settings_.maxSections;

    SkidSection s;
    s.center = point + n * settings_.groundOffset;
    s.normal = n;
    s.opacity = std::clamp(opacity, 0.0f, 1.0f);
    s.serial = ++serial_;
    // The index test matters once the ring is full: the new section may be about to overwrite its
    // own predecessor.
    const bool joins = previous >= 0 && previous < sectionCount() && previous != index &&
                       sections_[static_cast<size_t>(previous)].serial != 0;
    if (joins) {
        s.previous = previous;
        s.previousSerial = sections_[static_cast<size_t>(previous)].serial;
    }
    // The edge runs across the direction of travel, in the ground plane.
    Vec3 along = joins ? s.center - sections_[static_cast<size_t>(previous)].center : Vec3(0, 0, 1);
    // Removing the part along the normal keeps the edge flat on the ground when the track climbs
    // or drops.
    along -= n * glm::dot(along, n);
    // Covers a zero direction, such as two sections at one point. The second fallback is for a
    // normal along the x axis, where the first cross product is zero too.
    if (glm::length(along) < 1e-5f) along = glm::cross(n, Vec3(1, 0, 0));
    if (glm::length(along) < 1e-5f) along = glm::cross(n, Vec3(0, 0, 1));
    // With normal (0,1,0), travel along +z and width 0.2, side is (0.1, 0, 0), so right lies
    // towards +x.
    const Vec3 side = glm::normalize(glm::cross(n, along)) * (settings_.width * 0.5f);
    s.left = s.center - side;
    s.right = s.center + side;
    if (joins && sections_[static_cast<size_t>(previous)].previous < 0) {
        // The strip's first section had no direction yet: square it up with this one.
        SkidSection& first = sections_[static_cast<size_t>(previous)];
        first.left = first.center - side;
        first.right = first.center + side;
    }
    sections_[static_cast<size_t>(index)] = s;
    return index;
}

void SkidMarkBuffer::update(float dt) {
    for (SkidSection& s : sections_)
        if (s.serial != 0) s.age += dt;
}

const SkidSection* SkidMarkBuffer::joined(int i) const {
    const SkidSection& s = sections_[static_cast<size_t>(i)];
    if (s.serial == 0 || s.previous < 0) return nullptr;
    const SkidSection& p = sections_[static_cast<size_t>(s.previous)];
    // If slot 0 held serial 1 and was reused for serial 5, a section remembering 1 gets null here
    // and no quad stretches to the new mark.
    return p.serial == s.previousSerial ? &p : nullptr;
}

int SkidMarkBuffer::quadCount() const {
    int n = 0;
    for (int i = 0; i < sectionCount(); ++i)
        if (joined(i) && alphaOf(section(i)) > 0.0f) ++n;
    return n;
}

float SkidMarkBuffer::alphaOf(const SkidSection& s) const {
    float fade = 1.0f;
    // With a fade time of 30, an age of 7.5 gives 0.75; at opacity 0.5 and colour alpha 0.8 the
    // result is 0.3.
    if (settings_.fadeTime > 0.0f) fade = std::clamp(1.0f - s.age / settings_.fadeTime, 0.0f, 1.0f);
    return settings_.color.a * s.opacity * fade;
}

void SkidTrack::update(SkidMarkBuffer& marks, bool on, Vec3 point, Vec3 normal, float opacity) {
    if (!on) {
        last_ = -1;
        return;
    }
    // The first section after a break is laid at once, since lastPoint_ only counts while last_ is
    // valid.
    if (last_ >= 0 && glm::distance(point, lastPoint_) < marks.settings().minDistance) return;
    last_ = marks.add(point, normal, opacity, last_);
    lastPoint_ = point;
}

}  // namespace eng
