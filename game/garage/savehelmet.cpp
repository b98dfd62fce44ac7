/*
 * Dresses the rider in a helmet model, a shell colour and a visor, and stores the choice. The
 * choose methods note the number, copy its material into `selectedhelmet` or `selectedvisor` and
 * paint the model now shown, so a choice is seen before it is kept; savehelmetnow() writes the
 * numbers to the preferences and loadhelmet() applies them again. Models have to be switched
 * before painting, because painting looks only at active objects. Numbers count from 1, and one
 * without a material leaves the last look in place. `isgame` decides which rider is dressed.
 */
#include "game/garage/savehelmet.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/mesh_renderer.h"
#include "game/bike/sound1.h"
#include "game/common/engine_bits.h"

namespace kaasu {

namespace {

using Slot = eng::MaterialDesc savehelmet::*;
// Element h - 1 is colour h, so the order here gives the numbers their meaning, both when choosing
// and when the fields are registered.
constexpr std::array<Slot, savehelmet::colours> colourSlots = {
    &savehelmet::helmet1, &savehelmet::helmet2, &savehelmet::helmet3, &savehelmet::helmet4, &savehelmet::helmet5,
    &savehelmet::helmet6, &savehelmet::helmet7, &savehelmet::helmet8, &savehelmet::helmet9, &savehelmet::helmet10};
constexpr std::array<Slot, savehelmet::visors> visorSlots = {&savehelmet::visor1, &savehelmet::visor2, &savehelmet::visor3,
                                                            &savehelmet::visor4, &savehelmet::visor5};

// Model number 5 stands for no helmet; it lies past the four helmet models, so showing it switches
// all four off.
constexpr int bareHead = 5;
constexpr int helmetModels = 4;   // children 0 to 3 of the head holder
constexpr int bareHeadChild = 4;  // in a ride only

// Depth-first, inactive objects included (the models but one are switched off).
eng::GameObject* findBelow(eng::Transform& root, std::string_view name) {
    for (eng::Transform* c : root.children()) {
        if (c->gameObject().name() == name) return &c->gameObject();
        if (eng::GameObject* g = findBelow(*c, name)) return g;
    }
    return nullptr;
}

// The active object of that name below `root`: the helmet of the model that is shown.
eng::GameObject* findShownBelow(eng::Transform& root, std::string_view name) {
    for (eng::Transform* c : root.children()) {
        eng::GameObject& o = c->gameObject();
        // An inactive object is skipped with all below it, which keeps the hidden models' helmets
        // out of the search.
        if (!o.activeSelf()) continue;
        if (o.name() == name) return &o;
        if (eng::GameObject* g = findShownBelow(*c, name)) return g;
    }
    return nullptr;
}

void paintSlot(eng::MeshRenderer& r, int slot, const eng::MaterialDesc& desc) {
    // Copies shader, colour and smoothness alone; other properties of the slot's material stay as
    // they were.
    eng::Material& m = r.material(slot);
    m.shader = desc.shader;
    m.color = desc.color;
    m.smoothness = desc.smoothness;
}

}  // namespace

eng::MaterialDesc savehelmet::paint(const char* name, eng::Color color, float smoothness) {
    eng::MaterialDesc m;
    m.name = name;
    m.color = color;
    m.smoothness = smoothness;
    return m;
}

eng::MaterialDesc savehelmet::glass(const char* name, eng::Color color, float smoothness) {
    eng::MaterialDesc m = paint(name, color, smoothness);
    m.shader = eng::ShaderKind::Transparent;
    return m;
}

const eng::MaterialDesc* savehelmet::colourMaterial(int h) const {
    // Number 0 would turn into index -1, a huge value once cast to size_t.
    if (h < 1 || h > colours) return nullptr;
    return &(this->*colourSlots[static_cast<std::size_t>(h - 1)]);
}

const eng::MaterialDesc* savehelmet::visorMaterial(int v) const {
    if (v < 1 || v > visors) return nullptr;
    return &(this->*visorSlots[static_cast<std::size_t>(v - 1)]);
}

// Looked up afresh on each call, and may be null: with `isgame` 0 the object "player1", otherwise
// the head on the bike or, failing that, whichever " Head" the world finds. The leading space is
// part of that name.
eng::GameObject* savehelmet::rider() const {
    eng::World& w = world();
    if (isgame == 0) return w.tryFind("player1");
    // Walkers in town have heads of the same name: the riding rider's is the one on the bike.
    if (eng::GameObject* bike = w.tryFind("mopo"))
        if (eng::GameObject* head = findBelow(bike->transform(), " Head")) return head;
    return w.tryFind(" Head");
}

void savehelmet::showModel(eng::GameObject& holder, int t) const {
    eng::Transform& models = holder.transform();
    // 0, which is what an absent preference reads as, shows the first model.
    const int shown = t == 0 ? 1 : t;
    // Model 3 switches child 2 on and the other three off.
    for (int i = 0; i < helmetModels && i < models.childCount(); ++i) models.child(i).gameObject().setActive(i == shown - 1);
    if (isgame != 0 && models.childCount() > bareHeadChild)
        models.child(bareHeadChild).gameObject().setActive(shown == bareHead);
}

// Paints the helmet now shown and reports whether there was one with a renderer. Of the callers
// here, only loadhelmet() passes `rename` as true.
bool savehelmet::putMaterials(bool rename) {
    eng::GameObject* holder = rider();
    if (!holder) return false;
    eng::GameObject* shell = findShownBelow(holder->transform(), "helmet");
    eng::MeshRenderer* r = shell ? shell->tryComponent<eng::MeshRenderer>() : nullptr;
    if (!r && rename) {
        // A model built with its helmet under the older name: taken as the helmet from now on.
        if (eng::GameObject* old = findShownBelow(holder->transform(), "helmet1")) {
            // The new name lets later calls, which do not pass `rename`, find it directly.
            old->setName("helmet");
            shell = old;
            r = old->tryComponent<eng::MeshRenderer>();
        }
    }
    if (!r) return false;
    paintSlot(*r, 0, selectedhelmet);
    paintSlot(*r, 1, selectedvisor);
    return true;
}

void savehelmet::putMaterialsUnlessBare() {
    if (selectedhelmettype != bareHead) putMaterials(false);
}

// The order matters: the type is set first because the painting step tests it for a bare head, and
// the model is switched before chooseVisor() paints. With no valid visor number the new model is
// shown without being repainted.
void savehelmet::chooseModel(int t) {
    selectedhelmettype = t;
    if (eng::GameObject* holder = rider()) showModel(*holder, t);
    if (visorMaterial(visor)) chooseVisor(visor);   // puts the materials on the model now shown
    updateprizee();
}

// Both materials are taken up again, not just the colour, because painting covers the shell and
// the visor together. A number outside 1 to 10 is kept in `helmet` while the colour stays the last
// valid one.
void savehelmet::chooseColour(int h) {
    helmet = h;
    if (const eng::MaterialDesc* m = colourMaterial(h)) selectedhelmet = *m;
    if (const eng::MaterialDesc* m = visorMaterial(visor)) selectedvisor = *m;
    putMaterialsUnlessBare();
    updateprizee();
}

void savehelmet::chooseVisor(int v) {
    visor = v;
    if (const eng::MaterialDesc* m = visorMaterial(v)) selectedvisor = *m;
    if (const eng::MaterialDesc* m = colourMaterial(helmet)) selectedhelmet = *m;
    putMaterialsUnlessBare();
    updateprizee();
}

// The component sits on the save button itself: child 0 is its label, child 1 a second text that
// is kept blank. Each choice brings the label back after a save has cleared it.
void savehelmet::updateprizee() {
    eng::Transform& button = transform();
    if (button.childCount() > 0) setText(button.child(0).gameObject(), "save");
    if (button.childCount() > 1) setText(button.child(1).gameObject(), "");
}

void savehelmet::savehelmetnow() {
    eng::World& w = world();
    auto& prefs = eng::Preferences::instance();
    // Helmets are free: the balance is read and written back as it is.
    coins = prefs.getInt("coins");
    prefs.setInt("coins", coins);
    prefs.setInt("helmettype", selectedhelmettype);
    prefs.setInt("helmet", helmet);
    prefs.setInt("visor", visor);
    prefs.setInt("visorpaid" + std::to_string(visor), 1);
    prefs.setInt("helmetpaid" + std::to_string(helmet), 1);
    if (eng::GameObject* s = w.tryFind("sound1"))
        if (auto* player = s->tryComponent<sound1>()) player->soitaosto();
    if (eng::GameObject* text = w.tryFind("coins")) setText(*text, eng::coinText(coins));
    eng::Transform& button = transform();
    for (int i = 0; i < 2 && i < button.childCount(); ++i) setText(button.child(i).gameObject(), "");
}

void savehelmet::loadhelmet() {
    const auto& prefs = eng::Preferences::instance();
    selectedhelmettype = prefs.getInt("helmettype");
    eng::GameObject* holder = rider();
    // A stored number out of range leaves the models as they are.
    if (holder && selectedhelmettype >= 0 && selectedhelmettype <= models) showModel(*holder, selectedhelmettype);
    // With a bare head the stored colour and visor are not read, and nothing is painted.
    if (selectedhelmettype == bareHead) return;
    helmet = prefs.getInt("helmet");
    visor = prefs.getInt("visor");
    if (const eng::MaterialDesc* m = visorMaterial(visor)) selectedvisor = *m;
    if (const eng::MaterialDesc* m = colourMaterial(helmet)) selectedhelmet = *m;
    if (!putMaterials(true))
        eng::logWarning("savehelmet: the rider's helmet model has no \"helmet\" or \"helmet1\" to paint; it keeps its look");
}

void registersavehelmet() {
    auto builder = eng::Registry::instance().component<savehelmet>("savehelmet");
    builder.field("selectedhelmettype", &savehelmet::selectedhelmettype)
        .field("helmet", &savehelmet::helmet)
        .field("visor", &savehelmet::visor)
        .field("isgame", &savehelmet::isgame)
        .field("coins", &savehelmet::coins)
        .field("selectedhelmet", &savehelmet::selectedhelmet)
        .field("selectedvisor", &savehelmet::selectedvisor);
    // Fields "helmet1" to "helmet10" come from the same table as the choice, so number and field
    // cannot drift apart.
    for (int h = 1; h <= savehelmet::colours; ++h)
        builder.field("helmet" + std::to_string(h), colourSlots[static_cast<std::size_t>(h - 1)]);
    for (int v = 1; v <= savehelmet::visors; ++v)
        builder.field("visor" + std::to_string(v), visorSlots[static_cast<std::size_t>(v - 1)]);
    builder.operation("ishelmettype1", &savehelmet::ishelmettype<1>)
        .operation("ishelmettype2", &savehelmet::ishelmettype<2>)
        .operation("ishelmettype3", &savehelmet::ishelmettype<3>)
        .operation("ishelmettype4", &savehelmet::ishelmettype<4>)
        .operation("ishelmettype5", &savehelmet::ishelmettype<5>)
        .operation("ishelmet1", &savehelmet::ishelmet<1>)
        .operation("ishelmet2", &savehelmet::ishelmet<2>)
        .operation("ishelmet3", &savehelmet::ishelmet<3>)
        .operation("ishelmet4", &savehelmet::ishelmet<4>)
        .operation("ishelmet5", &savehelmet::ishelmet<5>)
        .operation("ishelmet6", &savehelmet::ishelmet<6>)
        .operation("ishelmet7", &savehelmet::ishelmet<7>)
        .operation("ishelmet8", &savehelmet::ishelmet<8>)
        .operation("ishelmet9", &savehelmet::ishelmet<9>)
        .operation("ishelmet10", &savehelmet::ishelmet<10>)
        .operation("isvisor1", &savehelmet::isvisor<1>)
        .operation("isvisor2", &savehelmet::isvisor<2>)
        .operation("isvisor3", &savehelmet::isvisor<3>)
        .operation("isvisor4", &savehelmet::isvisor<4>)
        .operation("isvisor5", &savehelmet::isvisor<5>)
        .operation("updateprizee", &savehelmet::updateprizee)
        .operation("savehelmetnow", &savehelmet::savehelmetnow)
        .operation("loadhelmet", &savehelmet::loadhelmet);
}

}  // namespace kaasu
