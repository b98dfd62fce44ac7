/*
 * Keeps the look of one bike in two forms: material descriptions that drive the shared materials
 * seen on the preview, and stored copies meant for the preferences. moponumero must be set first;
 * loadmopedcolors then fills both forms from the saved keys. After that a part button picks
 * partnumber, updatecolor moves the slider values into that part, and ispaint and isticker change
 * the body's paint and the sticker. These edits reach the preferences through savecolor or the
 * single stored operations. Channels run red, blue, green in the sliders, copies and keys, and
 * setPartColour swaps them into the engine's order.
 */
#include "game/garage/sliderpaintchange.h"

#include <string>
#include <utility>

#include "content/generators/bike_look_names.h"
#include "engine/core/errors.h"
#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_slider.h"
#include "game/bike/sound1.h"
#include "game/common/engine_bits.h"
#include "game/garage/parts_look.h"
#include "game/garage/rendercamera.h"
#include "game/ride/bikespawn.h"

namespace kaasu {

namespace {

constexpr int firstRunBikes = 22;                // bikes 0 to 21; 21's keys are never read
constexpr float darkGrey = 0.1f;                 // chassis and first rim, every channel
constexpr float rim2Blue = 0.3f;                 // the second rim's blue (channel 2)
constexpr float bodyMin = 0.1f;                  // each body channel, both ends possible
constexpr float bodyMax = 0.9f;
constexpr int nameNumbers = 1999999;             // "Gamer0" ... "Gamer1999998"
constexpr float noBestTime = 666.0f;
constexpr int carbonVariant = 5;
constexpr int specialPaints = 16;
constexpr int stickers = 9;
constexpr float stickerDelay = 0.1f;
const eng::Color selectedTint{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const eng::Color otherTint{0.5f, 0.5f, 0.5f, 1.0f};
const eng::Vec3 refusalAt(0.0f, -160.0f, 0.0f);
const eng::Vec3 panelParked(9990.0f, 150.0f, 0.0f);
const eng::Vec3 pivotHome(0.13f, -4.429f, 40.31f);

eng::Preferences& prefs() { return eng::Preferences::instance(); }

// The newest preview: a carousel step builds the next one in the same frame as the old one is
// destroyed, and until the frame ends both answer to the name.
eng::GameObject& preview(eng::World& w) {
    if (eng::GameObject* o = w.tryFindLast("mopo33")) return *o;
    throw eng::MissingContent("no \"mopo33\"");
}

// The channel number is appended to the prefix, so "7bodycolor" becomes "7bodycolor1" to
// "7bodycolor3" for red, blue and green. loadmopedcolors builds the same keys.
void writeColour(eng::Preferences& p, const std::string& prefix, float c1, float c2, float c3) {
    p.setFloat(prefix + "1", c1);
    p.setFloat(prefix + "2", c2);
    p.setFloat(prefix + "3", c3);
}

// The order follows partnumber: selectPart compares the index with the number of the chosen part.
const char* const partButtons[] = {"selectchassispaint", "selectvanne1paint", "selectvanne2paint", "selectbodypaint",
                                   "selectseatpaint"};

}  // namespace

// One paintable part: its material, its working copy and its keys.
struct sliderpaintchange::Part {
    // These are pointers to members, so one table serves any instance; the users bind them with
    // this->*.
    eng::MaterialDesc sliderpaintchange::*material;
    float sliderpaintchange::*stored[3];
    const char* key;   // "{b}<key>1" ... 3
};


sliderpaintchange::sliderpaintchange() {
    // The special paints are the ride's own, so a painted bike looks the same on the road.
    eng::MaterialDesc* paints[] = {&specialpaint1,  &specialpaint2,  &specialpaint3,  &specialpaint4,
                                   &specialpaint5,  &specialpaint6,  &specialpaint7,  &specialpaint8,
                                   &specialpaint9,  &specialpaint10, &specialpaint11, &specialpaint12,
                                   &specialpaint13, &specialpaint14, &specialpaint15, &specialpaint16};
    // The array starts at specialpaint1, hence n - 1: n = 13 fills specialpaint13 from the look of
    // that name. specialpaint0 is left out because it follows the body's own colour.
    for (int n = 1; n <= specialPaints; ++n) *paints[n - 1] = bikespawn::lookMaterial("specialpaint" + std::to_string(n));
    mustamaterial = bikespawn::lookMaterial("black");
    takavalomaterial = bikespawn::lookMaterial("taillight");
    chromeomaterial = bikespawn::lookMaterial("chrome");
}

const eng::MaterialDesc& sliderpaintchange::specialPaint(int n) const {
    const eng::MaterialDesc* paints[] = {&specialpaint0,  &specialpaint1,  &specialpaint2,  &specialpaint3,
                                         &specialpaint4,  &specialpaint5,  &specialpaint6,  &specialpaint7,
                                         &specialpaint8,  &specialpaint9,  &specialpaint10, &specialpaint11,
                                         &specialpaint12, &specialpaint13, &specialpaint14, &specialpaint15,
                                         &specialpaint16};
    // The array here starts at specialpaint0, so n is the index itself. A number outside 0 to 16
    // yields the plain paint instead of reading past the array.
    return *paints[n >= 0 && n <= specialPaints ? n : 0];
}

void sliderpaintchange::start() { alustavarit(); }

void sliderpaintchange::alustavarit() {
    auto& p = prefs();
    // On later starts this return keeps the player's saved colours, parts and name from being
    // overwritten.
    if (p.hasKey("varit")) return;
    p.setInt("varit", 1);
    eng::Random& random = world().random();
    // Keys are the bike number followed by a name, so bike 3 gets "3chassiscolor1",
    // "3nitroamount", "3rim" and "3rimpaid". Variant 1 of the six listed parts thus starts both
    // fitted and marked as paid.
    for (int bike = 0; bike < firstRunBikes; ++bike) {
        const std::string b = std::to_string(bike);
        writeColour(p, b + "chassiscolor", darkGrey, darkGrey, darkGrey);
        writeColour(p, b + "rim1color", darkGrey, darkGrey, darkGrey);
        // The middle argument is blue, not green, so the second rim starts as a dark blue.
        writeColour(p, b + "rim2color", darkGrey, rim2Blue, darkGrey);
        for (int channel = 1; channel <= 3; ++channel)
            p.setFloat(b + "bodycolor" + std::to_string(channel), random.range(bodyMin, bodyMax));
        for (const char* amount : {"nitroamount", "camshaftamount", "wheelamount", "airamount"}) p.setFloat(b + amount, 1.0f);
        for (const char* key : {"rim", "exhaust", "brake", "suspension", "turbo", "nitro", "rimpaid", "exhaustpaid",
                                "brakepaid", "suspensionpaid", "turbopaid", "nitropaid"})
            p.setInt(b + key, 1);
    }
    p.setFloat("reaction", 1.0f);
    for (const char* key : {"besttime4", "besttime4manual", "besttime8", "besttime1"}) p.setFloat(key, noBestTime);
    p.setString("myname", "Gamer" + eng::plainDecimal(static_cast<long long>(random.range(0, nameNumbers))));
    const std::string name = p.getString("myname");
    setText(world().find("nametext"), name);
    p.setString("enemyname30", name);
    p.setInt("helmet", 1);
    p.setInt("visor", 1);
}

const sliderpaintchange::Part& sliderpaintchange::partOf(int number) const {
    using P = sliderpaintchange;
    // Built once and indexed by partnumber, so the order of the rows must stay chassis, rim 1, rim
    // 2, body, seat. The index is not checked here; callers pass 0 to 4.
    static const Part parts[] = {
        {&P::chassismaterial, {&P::storedchassis1, &P::storedchassis2, &P::storedchassis3}, "chassiscolor"},
        {&P::vanne1material, {&P::storedrim11, &P::storedrim12, &P::storedrim13}, "rim1color"},
        {&P::vanne2material, {&P::storedrim21, &P::storedrim22, &P::storedrim23}, "rim2color"},
        {&P::bodymaterial, {&P::storedbody1, &P::storedbody2, &P::storedbody3}, "bodycolor"},
        {&P::seatmaterial, {&P::storedseat1, &P::storedseat2, &P::storedseat3}, "seatcolor"},
    };
    return parts[number];
}

// Fetches the library's material for a description, or null when the world has no render system,
// which callers must expect. With perBike the lookup uses a copy renamed for moponumero, such as
// "bodymaterial_7" for bike 7, so that a colour given to one bike does not spread to the others.
// Special paints are fetched under their own name and shared between bikes.
eng::MaterialRef sliderpaintchange::sharedOf(const eng::MaterialDesc& desc, bool perBike) {
    eng::RenderSystem* rs = world().trySystem<eng::RenderSystem>();
    if (!rs) return nullptr;
    if (!perBike) return rs->library().material(desc);
    eng::MaterialDesc own = desc;
    own.name = bikeLookMaterial(desc.name, moponumero);
    return rs->library().material(own);
}

// The parameters come in key order, red, blue, green, while the engine's colour takes red, green,
// blue. The second rim's first-run values 0.1, 0.3, 0.1 therefore become the colour {0.1, 0.1,
// 0.3}. The description is updated even when there is no render system, so it still holds the
// part's current colour.
void sliderpaintchange::setPartColour(int number, float red, float blue, float green) {
    eng::MaterialDesc& desc = this->*partOf(number).material;
    desc.color = {red, green, blue, 1.0f};
    // The plain paint is the body's own colour: the parts shop puts it back on the body panels.
    if (number == 3) specialpaint0.color = desc.color;
    if (eng::MaterialRef m = sharedOf(desc, true)) m->color = desc.color;
}

// Tells whether the bike being painted has variant 5 fitted in a slot. For bike 3 and slot 11 the
// key is "3parts11". It reads the preferences on each call, so a part fitted since the last call
// counts.
bool sliderpaintchange::carbon(int slot) const {
    return prefs().getInt(std::to_string(moponumero) + "parts" + std::to_string(slot)) == carbonVariant;
}

// The slider panel is found by position, as the first child of the main camera, so the order of
// the camera's children matters.
void sliderpaintchange::colourPanel(bool on) { world().find("Main Camera").transform().child(0).gameObject().setActive(on); }

void sliderpaintchange::updatecolor() {
    // partOf does not check its index, so an unknown part number has to stop here.
    if (partnumber < 0 || partnumber > 4) return;
    eng::World& w = world();
    color1 = w.find("Slider1c").component<eng::UiSlider>().value();
    color2 = w.find("Slider2c").component<eng::UiSlider>().value();
    color3 = w.find("Slider3c").component<eng::UiSlider>().value();
    // The material changes at once for the preview, while the stored copies below keep the same
    // values for a later save. Both are needed: the save never reads the materials.
    setPartColour(partnumber, color1, color2, color3);
    const Part& part = partOf(partnumber);
    this->*part.stored[0] = color1;
    this->*part.stored[1] = color2;
    this->*part.stored[2] = color3;
}

// Hides the colour sliders and shows the message in a new popup on the canvas. The missing
// template is reported by an exception, thrown after the sliders are already hidden.
void sliderpaintchange::refuse(const char* message) {
    colourPanel(false);
    if (!coinprefab) throw eng::MissingContent("no popup template coinprefab");
    eng::Transform& canvas = world().find("Canvas").transform();
    eng::GameObject& popup = world().instantiate(*coinprefab, canvas.position(), canvas.rotation());
    popup.transform().setParent(&canvas, false);
    // Set after the popup has its parent, so the offset is measured from the canvas.
    popup.transform().setLocalPosition(refusalAt);
    setText(popup, message);
}

// Shared ending of the five part buttons once a part is accepted: it tints the buttons, plays the
// click and decides which controls show. The paint and sticker controls belong to the body alone.
void sliderpaintchange::selectPart(int number) {
    eng::World& w = world();
    for (int i = 0; i < 5; ++i) w.find(partButtons[i]).component<eng::UiImage>().color = i == number ? selectedTint : otherTint;
    w.find("sound1").component<sound1>().soitabuttonpush();
    const bool body = number == 3;
    eng::Transform& controls = w.find("selectpaintss").transform();
    for (int i = 0; i < controls.childCount(); ++i) controls.child(i).gameObject().setActive(body);
    // A special paint has no slider colour, so the body gets its sliders only while the plain
    // paint is chosen. The other four parts get them whatever the paint.
    colourPanel(!body || specialpaint == 0);
}

// A refused chassis or rim is still the selected part: its sliders stay hidden until another
// control shows them.
void sliderpaintchange::ischassis() {
    partnumber = 0;
    if (carbon(11)) return refuse("Cant paint carbon chassis");
    selectPart(0);
}

void sliderpaintchange::isrim1() {
    partnumber = 1;
    // Slots 1 and 2 must both be carbon for a refusal. With one carbon rim the part can still be
    // selected, and isrim2 applies the same test.
    if (carbon(1) && carbon(2)) return refuse("Cant paint carbon rims");
    selectPart(1);
}

void sliderpaintchange::isrim2() {
    partnumber = 2;
    if (carbon(1) && carbon(2)) return refuse("Cant paint carbon rims");
    selectPart(2);
}

void sliderpaintchange::isbody() {
    // Tested before partnumber changes, unlike the chassis and rims: after a refusal the earlier
    // part stays selected and the sliders, once shown again, still colour that one.
    if (carbon(17)) return refuse("Cant paint carbon fairings");
    partnumber = 3;
    selectPart(3);
}

void sliderpaintchange::isseat() {
    partnumber = 4;
    selectPart(4);
}

// Paint 0 is the plain paint: the body's own shared material goes back on the panels, so the
// sliders colour them again.
void sliderpaintchange::paintBodyPanels(const eng::MaterialDesc& desc, bool perBike) {
    // Null without a render system; the panels then keep the material they have.
    eng::MaterialRef m = sharedOf(desc, perBike);
    if (!m) return;
    // The list is a reused member, so it is emptied first; pointers from an earlier search may
    // name objects of a destroyed preview.
    respawns.clear();
    world().findAllWithTag("body1", respawns);
    // Tagged objects without a mesh renderer are skipped, and of the others just slot 0 is
    // painted.
    for (eng::GameObject* o : respawns)
        if (auto* r = o->tryComponent<eng::MeshRenderer>()) r->setSharedMaterial(m, 0);
}

// Puts paint n on the preview. Most of the work is the tag search in paintBodyPanels, but bikes 5,
// 17 and 20 also have named model parts whose material slots need filling. Which bike's parts to
// look for comes from the showroom's mopo, while the plain paint's material is named after
// moponumero, so the two should agree when this runs.
void sliderpaintchange::paintModel(int n) {
    eng::World& w = world();
    const int shown = w.find("renderplace").component<rendercamera>().mopo;
    const bool plain = n == 0;
    const eng::MaterialDesc& desc = plain ? bodymaterial : specialPaint(n);
    eng::MaterialRef m = sharedOf(desc, plain);
    // Gives the first slots of a named model part the same material. Callers test m beforehand, so
    // a null material is not assigned.
    auto fill = [&](const char* name, int slots) {
        auto& r = modelPart(preview(w), name).component<eng::MeshRenderer>();
        for (int i = 0; i < slots; ++i) r.setSharedMaterial(m, i);
    };
    if (shown == 5) {
        auto& r = modelPart(preview(w), "chassis333").component<eng::MeshRenderer>();
        if (m) {
            // Slot 1 alone carries the paint on this part. Black, taillight and chrome go back
            // into slots 0, 2 and 3, and the order of the array is the slot order.
            const eng::MaterialRef slots[] = {sharedOf(mustamaterial, false), m, sharedOf(takavalomaterial, false),
                                              sharedOf(chromeomaterial, false)};
            for (int i = 0; i < 4; ++i) r.setSharedMaterial(slots[i], i);
        }
    } else if (shown == 17) {
        if (m) {
            fill("h2r tankki", 3);
            fill("h2r etukate", 4);
            fill("ksk ninj00", 5);
        }
    } else if (shown == 20) {
        if (m) fill("chassis", 5);
        // For bike 20 the chassis part is the whole job; returning here leaves the tagged panels
        // alone.
        return;
    }
    paintBodyPanels(desc, plain);
}

// Handles the paint buttons, and loadmopedcolors for a saved special paint. Numbers outside 0 to
// 16 are ignored. A special paint hides the sliders whichever part is selected, while the plain
// paint shows them again and repaints the model just when the body is the selected part.
void sliderpaintchange::ispaint(int n) {
    if (n < 0 || n > specialPaints) return;
    if (n == 0) {
        colourPanel(true);
        specialpaint = 0;
        if (partnumber != 3) return;
    } else {
        colourPanel(false);
        specialpaint = n;
    }
    // A refused paint is still the one a save stores.
    if (carbon(17)) return refuse("Cant paint carbon fairings");
    paintModel(n);
}

void sliderpaintchange::showSticker(int s) {
    // 0 means no sticker, so it shows nothing. Sticker s is child s - 1 of the parent: sticker 9
    // is child 8. This switches one on without hiding another; isticker does the hiding.
    if (s < 1 || s > stickers) return;
    modelPart(preview(world()), "stickerparent").transform().child(s - 1).gameObject().setActive(true);
}

void sliderpaintchange::isticker(int s) {
    sticker = s;
    eng::Transform& parent = modelPart(preview(world()), "stickerparent").transform();
    // All nine go off before one comes on, so a single sticker shows at a time and isticker(0)
    // clears the bike.
    for (int i = 0; i < stickers; ++i) parent.child(i).gameObject().setActive(false);
    showSticker(s);
}

// Loads the saved look of bike moponumero into the working state and onto the preview. The part
// colours come first, because setting the body colour also refreshes the plain paint, and the
// special paint is laid over them afterwards. The preview must already exist when a sticker or a
// special paint for bikes 5, 17 or 20 is to be shown.
void sliderpaintchange::loadmopedcolors() {
    const std::string b = std::to_string(moponumero);
    for (int number = 0; number < 5; ++number) {
        const Part& part = partOf(number);
        float c[3];
        for (int ch = 0; ch < 3; ++ch) {
            // For bike 7, the first rim and ch = 1 this reads "7rim1color2", the blue channel.
            c[ch] = prefs().getFloat(b + part.key + std::to_string(ch + 1));
            this->*part.stored[ch] = c[ch];
        }
        setPartColour(number, c[0], c[1], c[2]);
    }
    specialpaint = prefs().getInt("paintmopo" + b);
    sticker = prefs().getInt("stickermopo" + b);
    // Paint 0 needs no step here, since the loop above has already coloured the body's own
    // material.
    if (specialpaint >= 1 && specialpaint <= specialPaints) {
        paintBodyPanels(specialPaint(specialpaint), false);
        const int shown = world().find("renderplace").component<rendercamera>().mopo;
        // ispaint answers carbon fairings with a popup, so it is skipped for them; loading a bike
        // should not look like a refused button press. It also hides the sliders, which a special
        // paint does not use.
        if (prefs().getInt(std::to_string(shown) + "parts17") != carbonVariant) ispaint(specialpaint);
    }
    showSticker(sticker);
    // The routine is started by its registered name, so this text must match the one in
    // registersliderpaintchange.
    world().sendMessage(gameObject(), "tarraa");
}

// The preview's stickers are shown once more a moment later, after the preview has settled.
eng::Routine sliderpaintchange::tarraa() {
    co_await eng::wait(stickerDelay);
    // The key is built after the wait, from the saved sticker and the moponumero of that moment,
    // not from values held when the routine began.
    showSticker(prefs().getInt("stickermopo" + std::to_string(moponumero)));
}

// These five write one part's working copy under the current bike's keys. They are registered as
// separate operations, and savecolor runs them all.
void sliderpaintchange::storedchassis() { writeColour(prefs(), std::to_string(moponumero) + "chassiscolor", storedchassis1, storedchassis2, storedchassis3); }
void sliderpaintchange::storedrim1() { writeColour(prefs(), std::to_string(moponumero) + "rim1color", storedrim11, storedrim12, storedrim13); }
void sliderpaintchange::storedrim2() { writeColour(prefs(), std::to_string(moponumero) + "rim2color", storedrim21, storedrim22, storedrim23); }
void sliderpaintchange::storedbody() { writeColour(prefs(), std::to_string(moponumero) + "bodycolor", storedbody1, storedbody2, storedbody3); }
void sliderpaintchange::storedseat() { writeColour(prefs(), std::to_string(moponumero) + "seatcolor", storedseat1, storedseat2, storedseat3); }

// Saves all five parts, not just the selected one, along with the paint and sticker numbers. It
// also makes the painted bike the current one through the "mopo" key, then parks the paint menu
// far off to the side, hides the sliders and returns the showroom and its camera pivot to their
// browsing state.
void sliderpaintchange::savecolor() {
    eng::World& w = world();
    w.find("sound1").component<sound1>().soitaspray();
    storedchassis();
    storedrim1();
    storedrim2();
    storedbody();
    storedseat();
    const std::string b = std::to_string(moponumero);
    prefs().setInt("mopo", moponumero);
    prefs().setInt("paintmopo" + b, specialpaint);
    prefs().setInt("stickermopo" + b, sticker);
    w.find("paintmenu").transform().setLocalPosition(panelParked);
    colourPanel(false);
    w.find("renderplace").component<rendercamera>().working = 1;
    w.find("camerapivot").transform().setPosition(pivotHome);
}

namespace {

// The fold expression registers one operation per number in the sequence, because a button's
// operation takes no argument: "ispaint4" calls ispaintN<4>, which calls ispaint(4).
template <int... N>
void registerPaints(eng::Registry::ComponentBuilder<sliderpaintchange>& b, std::integer_sequence<int, N...>) {
    (b.operation("ispaint" + std::to_string(N), &sliderpaintchange::ispaintN<N>), ...);
}
template <int... S>
void registerStickers(eng::Registry::ComponentBuilder<sliderpaintchange>& b, std::integer_sequence<int, S...>) {
    (b.operation("isticker" + std::to_string(S), &sliderpaintchange::istickerN<S>), ...);
}

}  // namespace

void registersliderpaintchange() {
    using S = sliderpaintchange;
    auto b = eng::Registry::instance().component<S>("sliderpaintchange");
    b.field("moponumero", &S::moponumero)
        .field("partnumber", &S::partnumber)
        .field("color1", &S::color1)
        .field("color2", &S::color2)
        .field("color3", &S::color3)
        .field("chassismaterial", &S::chassismaterial)
        .field("vanne1material", &S::vanne1material)
        .field("vanne2material", &S::vanne2material)
        .field("bodymaterial", &S::bodymaterial)
        .field("seatmaterial", &S::seatmaterial)
        .field("mustamaterial", &S::mustamaterial)
        .field("takavalomaterial", &S::takavalomaterial)
        .field("chromeomaterial", &S::chromeomaterial)
        .field("coinprefab", &S::coinprefab)
        .field("specialpaint", &S::specialpaint)
        .field("sticker", &S::sticker)
        .operation("alustavarit", &S::alustavarit)
        .operation("updatecolor", &S::updatecolor)
        .operation("ischassis", &S::ischassis)
        .operation("isrim1", &S::isrim1)
        .operation("isrim2", &S::isrim2)
        .operation("isbody", &S::isbody)
        .operation("isseat", &S::isseat)
        .operation("loadmopedcolors", &S::loadmopedcolors)
        .routine("tarraa", &S::tarraa)
        .operation("savecolor", &S::savecolor)
        .operation("storedchassis", &S::storedchassis)
        .operation("storedrim1", &S::storedrim1)
        .operation("storedrim2", &S::storedrim2)
        .operation("storedbody", &S::storedbody)
        .operation("storedseat", &S::storedseat);
    // This array and storedNames are matched by index, so they must keep the same order and the
    // same length of 15.
    float S::*stored[] = {&S::storedchassis1, &S::storedchassis2, &S::storedchassis3, &S::storedrim11, &S::storedrim12,
                          &S::storedrim13,    &S::storedrim21,    &S::storedrim22,    &S::storedrim23, &S::storedbody1,
                          &S::storedbody2,    &S::storedbody3,    &S::storedseat1,    &S::storedseat2, &S::storedseat3};
    const char* storedNames[] = {"storedchassis1", "storedchassis2", "storedchassis3", "storedrim11", "storedrim12",
                                 "storedrim13",    "storedrim21",    "storedrim22",    "storedrim23", "storedbody1",
                                 "storedbody2",    "storedbody3",    "storedseat1",    "storedseat2", "storedseat3"};
    for (int i = 0; i < 15; ++i) b.field(storedNames[i], stored[i]);
    b.field("specialpaint0", &S::specialpaint0).field("specialpaint1", &S::specialpaint1).field("specialpaint2", &S::specialpaint2)
        .field("specialpaint3", &S::specialpaint3).field("specialpaint4", &S::specialpaint4).field("specialpaint5", &S::specialpaint5)
        .field("specialpaint6", &S::specialpaint6).field("specialpaint7", &S::specialpaint7).field("specialpaint8", &S::specialpaint8)
        .field("specialpaint9", &S::specialpaint9).field("specialpaint10", &S::specialpaint10).field("specialpaint11", &S::specialpaint11)
        .field("specialpaint12", &S::specialpaint12).field("specialpaint13", &S::specialpaint13).field("specialpaint14", &S::specialpaint14)
        .field("specialpaint15", &S::specialpaint15).field("specialpaint16", &S::specialpaint16);
    // The sequence counts from 0, so the extra one is needed to reach the last number: "ispaint0"
    // to "ispaint16" here and "isticker0" to "isticker9" below.
    registerPaints(b, std::make_integer_sequence<int, specialPaints + 1>{});
    registerStickers(b, std::make_integer_sequence<int, stickers + 1>{});
}

}  // namespace kaasu
