#pragma once
// Tyre marks on the ground: a fixed-size ring of strip sections. Each new section joins the one
// before it with a quad lying on the ground; when the ring is full the oldest marks are reused.
// Marks fade out over `fadeTime`.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct SkidMarkSettings {
    int maxSections = 1024;                  // sections kept (one quad each, joining its predecessor)
    float width = 0.2f;                      // metres across the mark
    float groundOffset = 0.02f;              // metres lifted along the normal, above the road
    float fadeTime = 30.0f;                  // seconds until a mark is gone; 0 keeps marks
    float minDistance = 0.1f;                // metres between sections a SkidTrack lays
    Color color{0.08f, 0.08f, 0.08f, 0.8f};
};

struct SkidSection {
    Vec3 left{0.0f};        // world corners of this section's edge
    Vec3 right{0.0f};
    Vec3 center{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float opacity = 1.0f;   // 0..1, times the colour's alpha
    float age = 0.0f;       // seconds
    std::uint32_t serial = 0;          // 0: unused slot
    std::uint32_t previousSerial = 0;  // the section this one joins; 0 starts a new strip
    int previous = -1;
};

class SkidMarkBuffer {
public:
    explicit SkidMarkBuffer(const SkidMarkSettings& settings = {});

    const SkidMarkSettings& settings() const { return settings_; }
    // Colour, width and fade can change at any time; a new size clears the marks.
    void setSettings(const SkidMarkSettings& settings);

    // Lays a section at a ground point with its normal; joins section `previous` (returned by
    // an earlier add) with a quad when it still exists, otherwise starts a new strip (-1 always
    // does). Returns the new section's index.
    int add(Vec3 point, Vec3 normal, float opacity, int previous);

    void update(float dt);   // ages and fades
    void clear();

    // The quads: one per section that joins a live predecessor.
    int sectionCount() const { return static_cast<int>(sections_.size()); }
    const SkidSection& section(int i) const { return sections_[static_cast<size_t>(i)]; }
    // The predecessor section i joins, or null when it starts a strip (or its predecessor was reused).
    const SkidSection* joined(int i) const;
    int quadCount() const;

    // Alpha (0..1) of a section at its age.
    float alphaOf(const SkidSection& s) const;

private:
    SkidMarkSettings settings_;
    std::vector<SkidSection> sections_;   // ring buffer
    int next_ = 0;
    std::uint32_t serial_ = 0;
};

// One wheel's strip: lays a section whenever it is on and has moved far enough, and breaks the
// strip when switched off.
class SkidTrack {
public:
    void update(SkidMarkBuffer& marks, bool on, Vec3 point, Vec3 normal, float opacity = 1.0f);
    void breakStrip() { last_ = -1; }

private:
    int last_ = -1;
    Vec3 lastPoint_{0.0f};
};

}  // namespace eng
