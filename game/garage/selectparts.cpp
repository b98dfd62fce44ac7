/*
 * Previews a part variant without storing it. select2 hands the slot, variant and a zero price to
 * the save button, records the variant on the bike's card, then has showparts2 swap the model,
 * show the description and recalculate the card. The finish goes on last. Preferences are only
 * read here; storing is left to saveparts.
 */
#include "game/garage/selectparts.h"

#include <algorithm>
#include <string>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/bike/sound1.h"
#include "game/common/engine_bits.h"
#include "game/garage/parts_look.h"
#include "game/garage/parts_panel.h"
#include "game/garage/partsinfoo.h"
#include "game/garage/rendertiedot.h"
#include "game/garage/saveparts.h"
#include "game/garage/sliderpaintchange.h"

namespace kaasu {

void selectparts::select2() {
    eng::World& w = world();
    if (eng::GameObject* sound = w.tryFind("sound1")) sound->component<sound1>().soitaalennus();
    mopo = bikeOnShow(w);
    auto& save = w.find("savepartsbutton").component<saveparts>();
    save.selectedpartstype = selectedpartis;
    save.selectedpartsnumber = number;
    save.prize = 0;
    // Redraws the price text from the zero just set, so it must follow that line.
    save.check();
    // The index is kept within 0 to 19, so the table needs 20 entries. The entry is set before
    // showparts2 has the card recalculate.
    previewCard(w).paidparts[static_cast<std::size_t>(std::clamp(selectedpartis, 0, 19))] = number;
    showparts2();
    applyPartFinish(previewBike(w), w.find("savepaintbutton").component<sliderpaintchange>(), selectedpartis + 1,
                    number, mopo, eng::Preferences::instance().getInt("mopo"), FinishUse::Preview);
}

void selectparts::showparts2() {
    eng::World& w = world();
    eng::GameObject& model = previewBike(w);
    showPartVariant(modelPart(model, "parts" + std::to_string(selectedpartis + 1)), number);
    tellpartsinfo();
    // Comes after the variant switch, so the alignment works on the model now shown.
    alignToRearWheel(model);
    rendertiedot& card = previewCard(w);
    card.loadfrompre = 0;
    card.calculatepowers3();
}

void selectparts::tellpartsinfo() {
    eng::World& w = world();
    std::string text = w.find("partsinfoo").component<partsinfoo>().describe(selectedpartis + 1, number);
    // Each full stop becomes a line break, giving one sentence per line. A decimal such as 1.5
    // would be split too, so descriptions have to do without them.
    std::replace(text.begin(), text.end(), '.', '\n');
    setText(w.find("partinfotext"), text);
}

void selectparts::showparts() {
    eng::World& w = world();
    eng::GameObject& model = previewBike(w);
    const int v = number;
    // A variant outside 1 to 5 leaves the shown models alone; only the rear wheel alignment at the
    // end still runs.
    const bool inRange = v >= 1 && v <= 5;
    // `shown` counts from 0 and exactly one of the five children ends up active, so callers pass v
    // - 1.
    auto showOf = [&](const char* socket, int shown) {
        eng::GameObject& s = modelPart(model, socket);
        for (int i = 0; i < 5; ++i) s.transform().child(i).gameObject().setActive(i == shown);
    };
    // Indexed by selectedpartis. Entry 0 is a placeholder, as 0 goes to the wheel branch below.
    const char* const places[] = {nullptr, "putkenpaikka1", "chassisparent", "iskarinpaikka", "turbonpaikka", "nitronpaikka"};
    if (inRange) {
        if (selectedpartis >= 1 && selectedpartis <= 5 && selectedpartis != 4) showOf(places[selectedpartis], v - 1);
        else if (selectedpartis == 4) {
            eng::GameObject& t = modelPart(model, "turbonpaikka");
            // This holder has two models for five variants: variant 1 shows child 0, and 2 to 5
            // all show child 1.
            t.transform().child(0).gameObject().setActive(v == 1);
            t.transform().child(1).gameObject().setActive(v != 1);
        } else {
            eng::GameObject& back = modelPart(model, "WheelBack1");
            // The rear wheel's variants are children 1 to 5 and child 0 is left untouched, while
            // the front wheel's are children 0 to 4. Variant 3 therefore shows rear child 3 and
            // front child 2.
            for (int i = 1; i <= 5; ++i) back.transform().child(i).gameObject().setActive(i == v);
            showOf("WheelFront1", v - 1);
        }
    }
    alignPartToRearWheel(model, "WheelBack1");
}

void registerselectparts() {
    eng::Registry::instance()
        .component<selectparts>("selectparts")
        .field("number", &selectparts::number)
        .field("selectedpartis", &selectparts::selectedpartis)
        .field("mopo", &selectparts::mopo)
        .operation("select2", &selectparts::select2)
        .operation("showparts2", &selectparts::showparts2)
        .operation("tellpartsinfo", &selectparts::tellpartsinfo)
        .operation("showparts", &selectparts::showparts);
}

}  // namespace kaasu
