/*
 * Grows the chain by one block per call of teepalikka: a template is chosen, copied onto the
 * object that currently bears the chain-end name, and that name then passes to the marker inside
 * the new copy. The scene must therefore hold an object named `uudenpaikka` before the first call.
 * start loads the map's best count, which teepalikka raises later. With istraffic non-zero, both
 * leave the preferences and the text alone.
 */
#include "game/modes/challenge.h"

#include <string>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/common/engine_bits.h"

namespace kaasu {

namespace {

constexpr int templates = 10;
// The end marker of a block template, renamed once the block is the chain's end.
constexpr const char* blockEnd = "uudenpaikkaa";
constexpr const char* chainEnd = "uudenpaikka";
constexpr const char* usedEnd = "uudenpaikkavanha";   // "the old new place"

// Searches depth first and returns the first match, or null; root's own name is not compared.
// Starting from the new block keeps equally named markers elsewhere in the scene out of the
// result.
eng::Transform* findBelow(eng::Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        eng::Transform& c = root.child(i);
        if (c.gameObject().name() == name) return &c;
        if (eng::Transform* found = findBelow(c, name)) return found;
    }
    return nullptr;
}

}  // namespace

void challenge::start() {
    if (istraffic != 0) return;
    textt = &world().find("timetogold");
    maa = eng::Preferences::instance().getInt("maa");
    record = eng::Preferences::instance().getInt(recordKey(maa));
    setText(*textt, "Record: " + std::to_string(record));
}

eng::GameObject* challenge::drawTemplate() {
    eng::Ref<eng::GameObject>* const slots[templates] = {&palikka1, &palikka2, &palikka3, &palikka4, &palikka5,
                                                         &palikka6, &palikka7, &palikka8, &palikka9, &palikka10};
    // r indexes slots, so it must stay within 0 to 9; the error text adds 1 because r = 0 is
    // palikka1.
    const int r = world().random().range(0, templates);
    eng::GameObject* templ = slots[r]->get();
    if (!templ) throw eng::MissingContent("no template palikka" + std::to_string(r + 1));
    return templ;
}

// On the lava chain suora flips with each call: from 1 the blocks run palikka1, drawn, palikka1,
// drawn. A draw may also give palikka1, so straight blocks can follow one another.
eng::GameObject* challenge::nextTemplate() {
    if (islava != 1) return drawTemplate();
    if (suora == 1) {
        suora = 0;
        if (!palikka1) throw eng::MissingContent("no template palikka1");
        return palikka1.get();
    }
    suora = 1;
    return drawTemplate();
}

void challenge::place(eng::GameObject& templ) {
    eng::World& w = world();
    eng::GameObject& end = w.find(chainEnd);
    eng::GameObject& block = w.instantiate(templ, end.transform().position(), end.transform().rotation());
    eng::Transform* next = findBelow(block.transform(), blockEnd);
    if (!next) {
        // Without its own end marker the chain could never grow again: it keeps the old end, so
        // the next block overlaps this one instead of the chain stopping for good.
        eng::logWarning("challenge.teepalikka: block \"" + block.name() + "\" has no \"" + blockEnd +
                        "\"; the chain keeps its end marker");
        return;
    }
    // The old marker gives up the name before the new one takes it, so the next find(chainEnd)
    // meets one bearer and not a marker already built over.
    end.setName(usedEnd);
    next->gameObject().setName(chainEnd);
}

// The count grows before the block is placed, so a block without an end marker still counts. With
// record 7, the eighth block stores 8 at once, and a ride cut short keeps it.
void challenge::teepalikka() {
    ++howmany;
    place(*nextTemplate());
    if (istraffic != 0) return;
    if (record < howmany) {
        record = howmany;
        eng::Preferences::instance().setInt(recordKey(maa), record);
    }
    if (textt) setText(*textt, "Record: " + std::to_string(record) + "\n current: " + std::to_string(howmany));
}

void registerchallenge() {
    eng::Registry::instance()
        .component<challenge>("challenge")
        .field("palikka1", &challenge::palikka1)
        .field("palikka2", &challenge::palikka2)
        .field("palikka3", &challenge::palikka3)
        .field("palikka4", &challenge::palikka4)
        .field("palikka5", &challenge::palikka5)
        .field("palikka6", &challenge::palikka6)
        .field("palikka7", &challenge::palikka7)
        .field("palikka8", &challenge::palikka8)
        .field("palikka9", &challenge::palikka9)
        .field("palikka10", &challenge::palikka10)
        .field("howmany", &challenge::howmany)
        .field("record", &challenge::record)
        .field("suora", &challenge::suora)
        .field("islava", &challenge::islava)
        .field("maa", &challenge::maa)
        .field("istraffic", &challenge::istraffic)
        .field("textt", &challenge::textt)
        .operation("teepalikka", &challenge::teepalikka);
}

}  // namespace kaasu
