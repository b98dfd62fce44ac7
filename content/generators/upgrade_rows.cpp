/*
 * Builds the garage's upgrade panel as a JSON tree and hands it to the content loader, which makes
 * the objects. The tree is built top down: the root holds one group per bike, and each group holds
 * four rows whose root object is itself the buy button. Row text and the minus button are children
 * placed relative to that button, so moving it moves the whole row.
 */
#include "content/generators/upgrade_rows.h"

#include "content/generators/ui_json.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu {

using nlohmann::json;
using namespace ui_json;

namespace {

constexpr float rowStep = 80.0f;
// Rows step down from here: upgrades 0 to 3 sit at y 120, 40, -40 and -120.
constexpr float firstRowY = 120.0f;
constexpr float buyX = 140.0f;   // the row object is the buy plate at the right-hand end
constexpr float buyWidth = 160.0f;
constexpr float rowHeight = 66.0f;

// What each upgrade's label says, in row order.
constexpr const char* captions[] = {"MOTOR\nEngine power", "RPM\nRev range", "SUSPENSION\nSoft landings",
                                    "TURBO\nBoost"};

// A button whose tap calls "click" on its own object.
json tapButton() {
    return {{"type", "UiButton"}, {"fields", {{"onClick", json::array({{{"operation", "click"}}})}}}};
}

// `upgrade` indexes both upgradeWords and captions, so it must be 0 to 3 and the two arrays must
// keep the same order. The "isrpm" field carries this index, not a flag.
json row(int bike, int upgrade) {
    const std::string word = upgradeWords[upgrade];
    json r = node("upgrade" + word, buyX, firstRowY - rowStep * static_cast<float>(upgrade),
                  json::array({rect(buyWidth, rowHeight), image("plate_green"), tapButton(),
                               {{"type", "buyupgrade"},
                                {"fields", {{"isrpm", upgrade}, {"bikenumber", bike}, {"prize", upgradeRowBasePrice(bike)}}}}}));
    // Children by place: 0 the price, 2 the level, 3 the minus button (the rows find them so).
    r["children"].push_back(label(word + "price", 0, -9, buyWidth - 10, 40, "0", 28));
    json info = label(word + "info", -298, 0, 124, rowHeight, captions[upgrade], 16);
    // Component 1 is the text, because label() puts the rect first.
    info["components"][1]["fields"]["alignment"] = "middleLeft";
    r["children"].push_back(std::move(info));
    r["children"].push_back(label(word + "level", -140, 0, 90, rowHeight, "1 / 10", 26, gold));
    json minus = node("upgrade" + word + "minus", -215, 0,
                      json::array({rect(50, 50), image("plate_red"), tapButton(), {{"type", "minuslevel"}}}));
    minus["active"] = false;
    minus["children"].push_back(label("minuslabel", 0, 2, 50, 50, "-", 40));
    r["children"].push_back(std::move(minus));
    r["children"].push_back(label("buycaption", 0, 20, buyWidth - 10, 22, "BUY", 15));
    return r;
}

// All groups share one position, so two switched on together would overlap.
json group(int bike) {
    json g = node(upgradeGroupName(bike), 0, 0, json::array({rect(460, 340)}));
    g["active"] = false;
    for (int u = 0; u < 4; ++u) g["children"].push_back(row(bike, u));
    return g;
}

}  // namespace

// The bounds are inclusive: bike 4 gives 3000, bike 5 gives 6000, bike 20 gives 30000.
int upgradeRowBasePrice(int bike) {
    if (bike <= 4) return 3000;
    if (bike <= 9) return 6000;
    if (bike <= 19) return 10000;
    return 30000;
}

std::string upgradeGroupName(int bike) { return "upgradegroup" + std::to_string(bike); }

json upgradeRowsJson() {
    json root = node("upgraderows", 0, -25, json::array({rect(460, 340)}));
    for (int b = 0; b < upgradeBikes; ++b) root["children"].push_back(group(b));
    return root;
}

eng::GameObject& generateUpgradeRows(eng::World& templates, const json&, const std::string& name) {
    eng::ContentLoader loader(templates, &eng::Resources::instance());
    return loader.loadObject(upgradeRowsJson(), "content/resources/" + name + ".json (upgrade rows generator)");
}

}  // namespace kaasu
