// The saved look on the ride bike: the garage's colours on the five shared colour materials,
// the special paint (in the spawn step and again at 0.4 s) and, 1 s after the spawn, the fitted
// part variants, the level-5 finishes, neon and front lights and the rear wheel's place.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "content/generators/bike_look_names.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/light_component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "game/ride/bikespawn.h"

namespace kaasu {

namespace {

eng::Preferences& prefs() { return eng::Preferences::instance(); }

// The shared material of a name, made with its look the first time it is asked for.
eng::MaterialRef sharedMaterial(eng::World& w, const std::string& name) {
    // With no render system the result is null, and paintSlots takes that as done, so a pass runs
    // on through its object checks without drawing.
    eng::RenderSystem* rs = w.trySystem<eng::RenderSystem>();
    if (!rs) return nullptr;
    return rs->library().material(bikespawn::lookMaterial(name));
}

// Depth-first search of one tree, the root included; the first match wins and null means no match.
// Staying below the root is what keeps pass 1 on the new copy.
eng::Transform* findBelow(eng::Transform& root, std::string_view name) {
    if (root.gameObject().name() == name) return &root;
    for (eng::Transform* c : root.children())
        if (eng::Transform* f = findBelow(*c, name)) return f;
    return nullptr;
}

// Only logs. Stopping is up to the caller, which returns right after this call.
void missing(const char* what, const char* step) {
    eng::logError(std::string("bikespawn: no \"") + what + "\" for " + step + "; the rest of that pass is skipped");
}

// Puts the material on every slot of an object's renderer (at least `slots` of them).
bool paintSlots(eng::World& w, eng::GameObject& o, int slots, const std::string& material) {
    // False means there is no renderer. Callers here ignore the result, so one unpaintable object
    // does not stop a pass; only a missing object does.
    auto* r = o.tryComponent<eng::MeshRenderer>();
    if (!r) {
        eng::logInfo("bikespawn: \"" + o.name() + "\" has no renderer to paint; skipped");
        return false;
    }
    eng::MaterialRef m = sharedMaterial(w, material);
    if (!m) return true;
    // `slots` is a minimum: with 5 asked, a renderer holding 2 materials gets slots 0 to 4 set,
    // and one holding 7 gets all 7.
    const int n = std::max(slots, r->materialArray().count());
    for (int i = 0; i < n; ++i) r->setSharedMaterial(m, i);
    return true;
}

}  // namespace

// Saved paint numbers count from 1, so paint k sits at index k - 1: index 0 holds "specialpaint1"
// and index 15 "specialpaint16".
std::array<std::string, 16> bikespawn::defaultSpecialPaints() {
    std::array<std::string, 16> a;
    for (int k = 0; k < 16; ++k) a[k] = "specialpaint" + std::to_string(k + 1);
    return a;
}

std::array<std::string, 17> bikespawn::defaultBike20Paints() {
    std::array<std::string, 17> a;
    for (int k = 0; k < 17; ++k) a[k] = "specialpaint20_" + std::to_string(k + 1);
    return a;
}

// Turns a material name into a look. A name that matches no branch, or a paint number out of
// range, keeps the description's default look with only the name set.
eng::MaterialDesc bikespawn::lookMaterial(const std::string& name) {
    // Sixteen paints that read apart on a small bike: bright, metallic, pearl and dark tones.
    static constexpr float paints[16][3] = {
        {0.95f, 0.75f, 0.1f}, {0.1f, 0.8f, 0.95f}, {0.9f, 0.1f, 0.6f}, {0.3f, 0.95f, 0.2f},
        {0.95f, 0.4f, 0.05f}, {0.55f, 0.2f, 0.9f}, {0.85f, 0.85f, 0.9f}, {0.8f, 0.6f, 0.3f},
        {0.05f, 0.3f, 0.15f}, {0.6f, 0.05f, 0.05f}, {0.1f, 0.15f, 0.5f}, {1.0f, 0.85f, 0.75f},
        {0.07f, 0.07f, 0.08f}, {0.4f, 0.95f, 0.8f}, {0.95f, 0.95f, 0.3f}, {0.9f, 0.3f, 0.35f}};
    eng::MaterialDesc d;
    d.name = name;
    int k = 0;
    if (std::sscanf(name.c_str(), "specialpaint20_%d", &k) == 1 && k >= 1 && k <= 17) {
        // Seventeen paints share sixteen rows, so number 17 wraps to row 0. Its red is then 0.95 *
        // 0.85 = 0.8075, a darker tone of the same colour.
        const float* c = paints[(k - 1) % 16];
        d.color = {c[0] * 0.85f, c[1] * 0.85f, c[2] * 0.85f, 1.0f};
        d.smoothness = 0.8f;
    } else if (std::sscanf(name.c_str(), "specialpaint%d", &k) == 1 && k >= 1 && k <= 16) {
        const float* c = paints[k - 1];
        d.color = {c[0], c[1], c[2], 1.0f};
        d.smoothness = k == 13 ? 0.85f : 0.75f;   // 13: the dark glossy carbon of the level-5 finish
    } else if (name == "black") {
        d.color = {0.05f, 0.05f, 0.05f, 1.0f};
    } else if (name == "taillight") {
        // Unlit, so the lamp keeps its full red whatever light falls on it.
        d.shader = eng::ShaderKind::UnlitColor;
        d.color = {0.9f, 0.05f, 0.05f, 1.0f};
    } else if (name == "chrome") {
        d.color = {0.75f, 0.75f, 0.78f, 1.0f};
        d.smoothness = 0.95f;
    }
    return d;
}

// The number comes from the component on the object named "bikespawn", which need not be this one;
// this component's own number is the fallback.
int bikespawn::spawnerBike() {
    eng::GameObject* o = world().tryFind("bikespawn");
    auto* b = o ? o->tryComponent<bikespawn>() : nullptr;
    return b ? b->moponumero : moponumero;
}

// Writes the saved colours into the shared materials instead of painting renderers, so it needs no
// lookup of the bike and can run before its parts are switched.
void bikespawn::colorize() {
    eng::World& w = world();
    const std::string b = std::to_string(moponumero);
    const std::pair<const std::string*, const char*> groups[] = {
        {&chassismaterial, "chassis"}, {&vanne1material, "rim1"}, {&vanne2material, "rim2"},
        {&bodymaterial, "body"}, {&seatmaterial, "seat"}};
    for (const auto& [material, word] : groups) {
        // Bike number, group word and channel make the key: bike 3's body uses "3bodycolor1" to
        // "3bodycolor3". One saved channel is enough for the group to be coloured.
        const std::string key = b + word + "color";
        // A group with nothing saved keeps the model's own colour (not black).
        if (!prefs().hasKey(key + "1") && !prefs().hasKey(key + "2") && !prefs().hasKey(key + "3")) continue;
        eng::RenderSystem* rs = w.trySystem<eng::RenderSystem>();
        if (!rs) return;
        eng::MaterialDesc desc;
        // The name must match the one the bike's renderers use, or the colour would land on a
        // material that nothing draws. For bike 3 the body group is "bodymaterial_3".
        desc.name = bikeLookMaterial(*material, moponumero);
        eng::MaterialRef m = rs->library().material(desc);
        // The saved channels are red, blue, green in that order.
        m->color = {prefs().getFloat(key + "1"), prefs().getFloat(key + "3"), prefs().getFloat(key + "2"), 1.0f};
    }
}

// Searches the whole world, not one bike. With no tagged object it does nothing, and that is not
// an error.
void bikespawn::paintTagged(const char* tag, const std::string& material) {
    std::vector<eng::GameObject*> tagged;
    world().findAllWithTag(tag, tagged);
    for (eng::GameObject* o : tagged) paintSlots(world(), *o, 1, material);
}

// False only when the named object does not exist. An object without a renderer is logged and
// still counts as done.
bool bikespawn::paintAllSlots(const char* name, int slots, const std::string& material) {
    eng::GameObject* o = world().tryFind(name);
    if (!o) return false;
    paintSlots(world(), *o, slots, material);
    return true;
}

// The special paint by name and tag, for use once the new bike is the one that answers. A k
// outside 1 to 16 leaves the look alone.
void bikespawn::specialPaintRule(int k) {
    if (k < 1 || k > 16) return;
    const std::string& paint = specialpaint[k - 1];
    // Bike 17 has named panels with several material slots. They come first, and a missing one
    // ends the pass before the "body" objects are painted.
    if (spawnerBike() == 17) {
        const std::pair<const char*, int> parts[] = {{"h2r tankki", 3}, {"h2r etukate", 4}, {"ksk ninj00", 5}};
        for (const auto& [name, slots] : parts)
            if (!paintAllSlots(name, slots, paint)) return missing(name, "the special paint");
    }
    paintTagged("body", paint);
}

// Takes k from the button, not from the preferences, and saves nothing. The panels are painted
// without a check of the bike number, and the first one missing ends the pass before "body1".
void bikespawn::ispaint(int k) {
    if (k < 1 || k > 16) return;
    const std::string& paint = specialpaint[k - 1];
    const std::pair<const char*, int> parts[] = {{"h2r tankki", 3}, {"h2r etukate", 4}, {"ksk ninj00", 5}};
    for (const auto& [name, slots] : parts)
        if (!paintAllSlots(name, slots, paint)) return missing(name, "the paint button");
    paintTagged("body1", paint);
}

// Pass 1 acts on the new copy: by name the old bike, destroyed this frame, would still answer.
void bikespawn::specialPaintPass1(eng::GameObject& bike) {
    // The choice is saved per bike, for example "paintmopo17". The range check must stay ahead of
    // the index k - 1.
    const int k = prefs().getInt("paintmopo" + std::to_string(moponumero));
    if (k < 1 || k > 16) return;
    const std::string& paint = specialpaint[k - 1];
    if (spawnerBike() == 17) {
        const std::pair<const char*, int> parts[] = {{"h2r tankki", 3}, {"h2r etukate", 4}, {"ksk ninj00", 5}};
        for (const auto& [name, slots] : parts) {
            // Same panels as in specialPaintRule, but looked up below the given bike only.
            eng::Transform* t = findBelow(bike.transform(), name);
            if (!t) return missing(name, "the special paint");
            paintSlots(world(), t->gameObject(), slots, paint);
        }
    }
    // Walks the bike's own tree, because a lookup by tag would cover the whole world. The order
    // does not matter, since each "body" object gets the same paint.
    std::vector<eng::GameObject*> stack{&bike};
    while (!stack.empty()) {
        eng::GameObject* o = stack.back();
        stack.pop_back();
        if (o->tag() == "body") paintSlots(world(), *o, 1, paint);
        for (eng::Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
    }
}

void bikespawn::chassisPaint20(eng::GameObject& bike) {
    const int k = prefs().getInt("paintmopo" + std::to_string(moponumero));
    // Bike 20 has its own list of 17 paints, so 17 is valid here while the sixteen-paint passes
    // ignore it.
    if (moponumero != 20 || k < 1 || k > 17) return;
    eng::Transform* t = findBelow(bike.transform(), "chassis");
    if (!t) return missing("chassis", "bike 20's chassis paint");
    paintSlots(world(), t->gameObject(), 5, specialpaintit[k - 1]);
}

// The later paint pass. It finds objects by name and tag after the wait, unlike pass 1, which is
// handed the new copy.
eng::Routine bikespawn::tarratmyohas() {
    co_await eng::wait(0.4f);
    eng::World& w = world();
    const int map = prefs().getInt("maa");
    if (map > 99 || map == 11 || map == 12)
        if (eng::GameObject* bike = w.tryFind("mopo")) bike->transform().setEulerAngles(eng::Vec3(0.0f));
    // Index 16 is slot 17, whose level 5 is the finish that changeparts3 puts on the "body"
    // objects. That routine refills the array only after its own 1 second wait; before that, this
    // reads what the array already held.
    if (paidparts[16] == 5) co_return;
    const int k = prefs().getInt("paintmopo" + std::to_string(moponumero));
    // Bike 5's chassis mixes four materials, so it cannot go through paintSlots, which puts one
    // material on every slot. A k out of range falls through to specialPaintRule, which ignores
    // it.
    if (spawnerBike() == 5 && k >= 1 && k <= 16) {
        eng::GameObject* chassis = w.tryFind("chassis333");
        if (!chassis) {
            missing("chassis333", "bike 5's chassis paint");
            co_return;
        }
        auto* r = chassis->tryComponent<eng::MeshRenderer>();
        if (!r) {
            eng::logInfo("bikespawn: \"chassis333\" has no renderer to paint; skipped");
        } else if (w.trySystem<eng::RenderSystem>()) {
            // The position in this list is the material slot: 0 black, 1 the chosen paint, 2 tail
            // light, 3 chrome.
            const std::string* slots[] = {&mustamaterial, &specialpaint[k - 1], &takavalomaterial, &chromeomaterial};
            for (int i = 0; i < 4; ++i) r->setSharedMaterial(sharedMaterial(w, *slots[i]), i);
        }
        paintTagged("body", specialpaint[k - 1]);
        co_return;
    }
    specialPaintRule(k);
}

// A socket answers to its own name or to its slot's shop name "parts<slot>".
eng::GameObject* bikespawn::findSocket(eng::World& w, const char* name, int slot) {
    // The own name has priority; "iskarinpaikka", for example, falls back to "parts5".
    if (eng::GameObject* o = w.tryFind(name)) return o;
    return w.tryFind("parts" + std::to_string(slot));
}

// Shows the variant of a level: level n is child n - 1, so level 3 hides child 0 and shows child
// 2. Only child 0 is hidden, so this expects a fresh bike on which no other variant was switched
// on. False tells the caller to stop.
bool bikespawn::switchSocket(const char* name, int slot, int level) {
    eng::GameObject* socket = findSocket(world(), name, slot);
    if (!socket) {
        missing(name, "the fitted parts");
        return false;
    }
    // Level 1 is the base variant, so the children stay as the model has them; the socket itself
    // must still exist.
    if (level < 2) return true;
    eng::Transform& t = socket->transform();
    // Checked before either child is touched, so a failure leaves the socket showing its base
    // variant.
    if (t.childCount() < level) {
        missing((std::string(name) + " child " + std::to_string(level - 1)).c_str(), "the fitted parts");
        return false;
    }
    t.child(0).gameObject().setActive(false);
    t.child(level - 1).gameObject().setActive(true);
    return true;
}

// Paints the first five children, the hidden variants too, so the finish holds whichever one is
// shown. It looks up the socket's own name only, without findSocket's fallback.
bool bikespawn::paintSocketChildren(const char* name, const std::string& material) {
    eng::GameObject* socket = world().tryFind(name);
    if (!socket) missing(name, "the carbon finish");
    if (!socket) return false;
    eng::Transform& t = socket->transform();
    for (int i = 0; i < 5 && i < t.childCount(); ++i) paintSlots(world(), t.child(i).gameObject(), 1, material);
    return true;
}

bool bikespawn::applyLights() {
    // The lights belong to "shadow" setting 3. Other settings return true, so the caller still
    // goes on to the rear wheel.
    if (prefs().getInt("shadow") != 3) return true;
    eng::World& w = world();
    const int neon = paidparts[17];
    if (neon >= 2) {
        eng::GameObject* n = w.tryFind("neonvalot");
        // Neon level 1 means none, so level n uses child n - 2: level 4 needs at least 3 children
        // and lights child 2.
        if (!n || n->transform().childCount() < neon - 1) {
            missing("neonvalot", "the neon");
            return false;
        }
        eng::GameObject& strip = n->transform().child(neon - 2).gameObject();
        strip.setActive(true);
        if (auto* light = strip.tryComponent<eng::Light>()) light->intensity = 10.0f;
        else eng::logInfo("bikespawn: neon strip without a light; skipped");
    }
    const int front = paidparts[18];
    if (prefs().getInt("maa") == 10 && front >= 2) {
        eng::GameObject* f = w.tryFind("etuvalot");
        // Five children are required at any front level, because the lamp at index 4 is used from
        // level 4 on.
        if (!f || f->transform().childCount() < 5) {
            missing("etuvalot", "the front lights");
            return false;
        }
        eng::Transform& t = f->transform();
        // Child 0 comes on together with the level's own child: level 3 turns on children 0 and 2.
        t.child(0).gameObject().setActive(true);
        t.child(front - 1).gameObject().setActive(true);
        if (front >= 4) {
            if (auto* light = t.child(4).gameObject().tryComponent<eng::Light>())
                light->intensity = front == 5 ? 10.0f : 5.0f;
            else eng::logInfo("bikespawn: front lamp 4 without a light; skipped");
        }
    }
    return true;
}

// The rear wheel goes to its marker along the bike's length (its height kept, centred across):
// measured in the wheel's own parent, so the wheelbase is the same at any spawn heading.
bool bikespawn::placeRearWheel() {
    eng::World& w = world();
    eng::GameObject* marker = w.tryFind("takarenkaanpaikka");
    if (!marker) {
        missing("takarenkaanpaikka", "the rear wheel");
        return false;
    }
    const eng::Vec3 at = marker->transform().position();
    for (const char* name : {"WheelBack", "WheelBackWheelCollider"}) {
        eng::GameObject* o = w.tryFind(name);
        // A missing wheel object is passed over, while a missing marker ends the step.
        if (!o) continue;
        eng::Transform& t = o->transform();
        eng::Transform* parent = t.parent();
        // Each object converts the marker into its own parent's space, as the two may have
        // different parents. Without a parent, local and world position are the same.
        const eng::Vec3 local = parent ? parent->inverseTransformPoint(at) : at;
        const eng::Vec3 now = t.localPosition();
        // Only z comes from the marker. A wheel at (0.1, 0.3, -0.6) with the marker at local z
        // -0.7 ends at (0, 0.3, -0.7).
        t.setLocalPosition(eng::Vec3(0.0f, now.y, local.z));
    }
    return true;
}

// Colours go on before the wait, the parts after it. The steps run in a fixed order, and a failed
// one ends the routine, so the later slots, the lights and the rear wheel are then left as
// spawned.
eng::Routine bikespawn::changeparts3() {
    colorize();
    co_await eng::wait(1.0f);
    eng::World& w = world();
    if (eng::GameObject* marks = w.tryFind("Skidmarks")) w.sendMessage(*marks, "testtt");
    const std::string b = std::to_string(moponumero);
    for (int i = 1; i <= 19; ++i) {
        const int level = prefs().getInt(b + "parts" + std::to_string(i));
        // A stored 0 counts as level 1, the base variant. Bike 3's slot 7 is read from "3parts7"
        // into index 6.
        paidparts[i - 1] = level == 0 ? 1 : level;
    }
    auto level = [&](int slot) { return paidparts[slot - 1]; };
    // Index 12 is "specialpaint13", the dark paint that all level-5 finishes below share.
    const std::string& finish = specialpaint[12];

    if (!switchSocket("parts1", 1, level(1))) co_return;
    if (level(1) == 5) {
        if (!paintAllSlots("vannekehaetu", 1, finish) || !paintSocketChildren("parts1", finish)) co_return;
        if (prefs().getInt("mopo") == 20 && !paintAllSlots("vannekehaetu2", 1, finish)) co_return;
    }
    if (!switchSocket("parts2", 2, level(2))) co_return;
    if (level(2) == 5) {
        // Slot 2's finish also covers "parts4", which is switched only further down. That works
        // because every variant there is painted, not just the visible one.
        if (!paintSocketChildren("parts2", finish) || !paintSocketChildren("parts4", finish)) co_return;
        if (moponumero == 20) {
            // The lookup cannot miss here: painting the children of "parts4" just above has
            // already found it.
            eng::Transform& p4 = w.find("parts4").transform();
            for (int i = 0; i < 5 && i < p4.childCount(); ++i)
                if (eng::Transform* c = p4.child(i).childCount() > 1 ? &p4.child(i).child(1) : nullptr)
                    paintSlots(w, c->gameObject(), 1, finish);
        }
    }
    if (!switchSocket("parts3", 3, level(3)) || !switchSocket("parts4", 4, level(4))) co_return;
    // Slot 11 has no socket to switch; its level 5 is only a finish on the objects tagged
    // "chassis".
    if (level(11) == 5) paintTagged("chassis", finish);
    // This runs after the 0.4 s paint pass, so the finish replaces a special paint on the same
    // objects.
    if (level(17) == 5) {
        const int bike = spawnerBike();
        if (bike == 14 && !paintAllSlots("chassis", 5, finish)) co_return;
        if (bike == 17)
            for (const auto& [name, slots] : {std::pair{"h2r tankki", 3}, {"h2r etukate", 4}, {"ksk ninj00", 5}})
                if (!paintAllSlots(name, slots, finish)) co_return;
        paintTagged("body", finish);
    }
    if (!switchSocket("putkenpaikka", 9, level(9))) co_return;
    if (level(9) == 5)
        if (auto* cam = w.tryFindComponent<BikeCamera>()) cam->camshaftmaara = 5;
    // At level 1 the socket is not even looked up, so a bike without one passes. From level 2 on,
    // the socket and the BikeControl are both required.
    if (level(6) >= 2) {
        if (!switchSocket("chassisparent", 6, level(6))) co_return;
        eng::GameObject* bike = w.tryFind("mopo");
        auto* control = bike ? bike->tryComponent<BikeControl>() : nullptr;
        if (!control) co_return;
        control->jatkonmaara = level(6);
        control->laskejatko();
    }
    if (!switchSocket("nitronpaikka", 10, level(10))) co_return;
    // A map without the turbo's sound object still gets the later slots and the rear wheel.
    eng::GameObject* sound4 = w.tryFind("sound4");
    // Every level from 2 up shows the same child 1, so two children are enough, unlike in
    // switchSocket.
    if (level(7) >= 2) {
        eng::GameObject* socket = findSocket(w, "turbonpaikka", 7);
        if (!socket || socket->transform().childCount() < 2) {
            missing("turbonpaikka", "the turbo");
            co_return;
        }
        socket->transform().child(0).gameObject().setActive(false);
        socket->transform().child(1).gameObject().setActive(true);
        if (sound4) w.sendMessage(*sound4, "toimiinyt");
    } else if (sound4) {
        // The sound object is told of the unfitted case as well, with a different message.
        w.sendMessage(*sound4, "toimiinyt2");
    }
    if (!switchSocket("iskarinpaikka", 5, level(5))) co_return;
    if (!applyLights()) co_return;
    // Last step, so its result is not needed.
    placeRearWheel();
}

}  // namespace kaasu
