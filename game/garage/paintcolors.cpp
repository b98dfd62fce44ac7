/*
 * Fills the palette's material descriptions when the component is constructed and hands the
 * numbered ones out by palette number. Three lists have to keep the same order, with colour c at
 * index c - 1: the colour table and the slot table of the constructor, and the slot table in
 * colour(). A change to one of them needs the same change in the others.
 */
#include "game/garage/paintcolors.h"

#include <string>

#include "engine/core/registry.h"

namespace kaasu {

namespace {

// Sets only these three properties; whatever else a MaterialDesc holds keeps its default.
eng::MaterialDesc look(const std::string& name, eng::Color color, float smoothness) {
    eng::MaterialDesc m;
    m.name = name;
    m.color = color;
    m.smoothness = smoothness;
    return m;
}

}  // namespace

paintcolors::paintcolors() {
    // Bright plain colours first; the dearer end of the palette is glossier.
    const eng::Color colours[11] = {{0.85f, 0.06f, 0.05f, 1.0f}, {0.95f, 0.45f, 0.05f, 1.0f}, {0.95f, 0.85f, 0.1f, 1.0f},
                                    {0.15f, 0.7f, 0.15f, 1.0f},  {0.2f, 0.7f, 0.95f, 1.0f},  {0.08f, 0.15f, 0.6f, 1.0f},
                                    {0.5f, 0.12f, 0.7f, 1.0f},   {0.95f, 0.95f, 0.95f, 1.0f}, {0.04f, 0.04f, 0.05f, 1.0f},
                                    {0.7f, 0.72f, 0.76f, 1.0f},  {0.85f, 0.65f, 0.2f, 1.0f}};
    eng::MaterialDesc* slots[11] = {&rimcolor1, &rimcolor2, &rimcolor3, &rimcolor4, &rimcolor5, &rimcolor6,
                                    &rimcolor7, &rimcolor8, &rimcolor9, &rimcolor10, &rimcolor11};
    // Smoothness follows the index: colours 1 to 6 get 0.4, 7 to 9 get 0.6, 10 and 11 get 0.9. So
    // i = 6 fills rimcolor7 with 0.6.
    for (int i = 0; i < 11; ++i)
        *slots[i] = look("rimcolor" + std::to_string(i + 1), colours[i], i < 6 ? 0.4f : i < 9 ? 0.6f : 0.9f);
    reff = look("reff", {0.85f, 0.85f, 0.88f, 1.0f}, 0.95f);
    defaultmusta = look("defaultmusta", {0.04f, 0.04f, 0.04f, 1.0f}, 0.3f);
    tire = look("tire", {0.08f, 0.08f, 0.08f, 1.0f}, 0.1f);
    disk = look("disk", {0.6f, 0.6f, 0.62f, 1.0f}, 0.7f);
}

const eng::MaterialDesc* paintcolors::colour(int c) const {
    const eng::MaterialDesc* slots[11] = {&rimcolor1, &rimcolor2, &rimcolor3, &rimcolor4, &rimcolor5, &rimcolor6,
                                          &rimcolor7, &rimcolor8, &rimcolor9, &rimcolor10, &rimcolor11};
    // The range is checked before the table is read: 1 gives rimcolor1, 11 gives rimcolor11, 0 and
    // 12 give null. The pointer leads into this component, so it must not outlive it.
    return c >= 1 && c <= 11 ? slots[c - 1] : nullptr;
}

void registerpaintcolors() {
    using P = paintcolors;
    eng::Registry::instance()
        .component<P>("paintcolors")
        .field("rimcolor1", &P::rimcolor1)
        .field("rimcolor2", &P::rimcolor2)
        .field("rimcolor3", &P::rimcolor3)
        .field("rimcolor4", &P::rimcolor4)
        .field("rimcolor5", &P::rimcolor5)
        .field("rimcolor6", &P::rimcolor6)
        .field("rimcolor7", &P::rimcolor7)
        .field("rimcolor8", &P::rimcolor8)
        .field("rimcolor9", &P::rimcolor9)
        .field("rimcolor10", &P::rimcolor10)
        .field("rimcolor11", &P::rimcolor11)
        .field("reff", &P::reff)
        .field("defaultmusta", &P::defaultmusta)
        .field("tire", &P::tire)
        .field("disk", &P::disk);
}

}  // namespace kaasu
