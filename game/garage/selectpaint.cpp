/*
 * Carries out one palette button press. The colour number becomes a material, the preview objects
 * tagged for the chosen group are dressed in it, and the number and its pricing go to the
 * savepaint component. Only the preview and that component change here; coins and preferences wait
 * for the purchase.
 */
#include "game/garage/selectpaint.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/garage/paintcolors.h"
#include "game/garage/palette_paint.h"
#include "game/garage/rendercamera.h"
#include "game/garage/savepaint.h"

namespace kaasu {

namespace {

constexpr int chassisGroup = 2;
constexpr int bodyGroup = 0;
constexpr int noColour = 12;
constexpr int twoToneBike = 6;   // its frame and panels carry more than one paint slot

}  // namespace

void selectpaint::select() {
    eng::World& w = world();
    const int c = colornumber;
    const int bike = w.find("renderplace").component<rendercamera>().mopo;
    const paintcolors& pal = palette(w);
    const eng::MaterialDesc* colour = pal.colour(c);
    // Null when the palette has no such colour. The preview then stays as it is, but the number is
    // still handed to the purchase below.
    const eng::MaterialRef m = colour ? paletteMaterial(w, *colour) : nullptr;
    savepaint& purchase = w.find("savepaintbutton").component<savepaint>();
    respawns.clear();
    if (isrim == chassisGroup) {
        if (c != noColour && m) {
            w.findAllWithTag("chassis", respawns);
            for (eng::GameObject* o : respawns) {
                // On this bike the named frame part takes the same material twice, once for each
                // of its two slots.
                if (bike == twoToneBike && o->name() == "crossirunko") dress(*o, {m, m});
                else dress(*o, {m});
            }
        }
        purchase.savedchassis = c;
        purchase.paint3(c);
    } else if (isrim == bodyGroup) {
        if (c != noColour && m) {
            const eng::MaterialRef reflector = paletteMaterial(w, pal.reff);
            const eng::MaterialRef black = paletteMaterial(w, pal.defaultmusta);
            w.findAllWithTag("body1", respawns);
            for (eng::GameObject* o : respawns) {
                // Other bikes take the colour alone. On the two-tone bike the fixed materials come
                // first and the chosen colour last: second on "Steer", third on the other body
                // objects.
                if (bike != twoToneBike) dress(*o, {m});
                else if (o->name() == "Steer") dress(*o, {reflector, m});
                else dress(*o, {reflector, black, m});
            }
        }
        purchase.savedbody = c;
        purchase.paint1(c);
    } else {
        // No test for colour 12 here; the rims rely on the material being null.
        if (m) {
            w.findAllWithTag("rim", respawns);
            for (eng::GameObject* o : respawns) dress(*o, {m});
        }
        purchase.savedrim = c;
        purchase.paint2(c);
    }
}

void registerselectpaint() {
    eng::Registry::instance()
        .component<selectpaint>("selectpaint")
        .field("isrim", &selectpaint::isrim)
        .field("colornumber", &selectpaint::colornumber)
        .operation("select", &selectpaint::select);
}

}  // namespace kaasu
