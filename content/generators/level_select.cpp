#include "content/generators/level_select.h"

#include "content/generators/ui_json.h"
#include "engine/core/number_text.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu {

using nlohmann::json;
using namespace ui_json;

namespace {

// ---- the map menu -----------------------------------------------------------------------------

constexpr float tileWidth = 108.0f;
constexpr float tileHeight = 104.0f;
constexpr float tileStepX = 116.0f;
constexpr float tileStepY = 112.0f;
constexpr float firstTileY = 190.0f;
constexpr int tileColumns = 3;

// A tile's press rides (or buys) the map, then tells the analytics which map is set.
json tileButton() {
    json b = button({{"operation", "click"}});
    b["fields"]["onClick"].push_back({{"targetName", "eventtracker"}, {"operation", "tracks"}});
    return b;
}

json mapTile(const MapTile& t, int index) {
    const float x = (static_cast<float>(index % tileColumns) - 1.0f) * tileStepX;
    const float y = firstTileY - static_cast<float>(index / tileColumns) * tileStepY;
    const bool levels = t.map == 112;
    json fields = {{"maanumero", t.map}, {"unlocked", t.open ? 1 : 0}, {"prize", lockedTilePrice}};
    if (levels) fields["contentlevels"] = "levelselect/levelswindow/contentlevels";
    json tile = node("maptile" + std::to_string(t.map), x, y,
                     json::array({rect(tileWidth, tileHeight),
                                  image(levels ? "plate_orange" : t.open ? "plate_green" : "plate_grey"),
                                  tileButton(),
                                  {{"type", "selecttrack"}, {"fields", fields}}}));
    // Locked tiles show their price under the name, beside a lock.
    tile["children"].push_back(label("mapname", 0, t.open ? 0.0f : 16.0f, tileWidth - 4.0f, 60, t.name, 18));
    if (!t.open) {
        tile["children"].push_back(node("lock", -38, -30, json::array({rect(20, 24), image("lock")})));
        tile["children"].push_back(label("price", 10, -30, 76, 30, eng::coinText(lockedTilePrice), 18, gold));
    }
    return tile;
}

json mapsMenu() {
    // At the left-hand edge of the screen: the bike on show stands in the middle, its card on the right.
    json menu = node("mapsmenu", 8, 0, json::array({rect(360, 640, {0, 0.5}, {0, 0.5}, {0, 0.5}), image("panel_dark")}));
    menu["children"].push_back(label("mapstitle", 0, 278, 340, 56, "MAPS", 40, gold));
    int index = 0;
    for (const MapTile& t : mapTiles) menu["children"].push_back(mapTile(t, index++));
    return menu;
}

// ---- the levels window --------------------------------------------------------------------------

constexpr float headerHeight = 110.0f;
constexpr float rowHeight = 80.0f;        // a ninth of the 720 design height: the list's scroll step
constexpr float firstRowY = 360.0f - headerHeight - rowHeight * 0.5f - 5.0f;

json levelRow(int index) {
    // Row 0 is level 1 (map 100), open from the start; the fill numbers and opens the others.
    const bool first = index == 0;
    json fields = {{"levelnumber", 0}, {"isopen", first ? 1 : 0}};
    json row = node("level" + std::to_string(index + 1), 0, firstRowY - rowHeight * static_cast<float>(index),
                    json::array({rect(560, 70), image("plate_blue"),
                                 button({{"operation", "clickmee"}}, first),
                                 {{"type", "openchallengee"}, {"fields", fields}}}));
    row["children"].push_back(label("number", 70, 0, 200, 70, std::to_string(index + 1), 44));
    row["children"].push_back(label("caption", -100, 0, 200, 70, "LEVEL", 32));
    return row;
}

json levelsWindow() {
    json window = node("levelswindow", 9990, 0,
                       json::array({rect(0, 0, {0, 0}, {1, 1}), image("", {0.06, 0.07, 0.09, 0.97}),
                                    {{"type", "closepanel"}}}));
    json list = node("contentlevels", 0, 0, json::array({rect(600, 100)}));
    for (int i = 0; i < levelButtons; ++i) list["children"].push_back(levelRow(i));
    window["children"].push_back(std::move(list));
    // The header comes after the list, so rows scrolled up pass under it and it takes the taps.
    json header = node("levelsheader", 0, 0,
                       json::array({rect(0, headerHeight, {0, 1}, {1, 1}, {0.5, 1}), image("", {0.1, 0.11, 0.14, 1})}));
    header["children"].push_back(label("levelstitle", 0, 0, 700, 80, "Challenge levels", 48, gold));
    json close = node("levelsclose", 0, 0,
                      json::array({rect(200, 80, {1, 0.5}, {1, 0.5}, {1, 0.5}), image("plate_red"),
                                   button({{"target", "levelselect/levelswindow"}, {"operation", "close"}})}));
    close["position"] = {-24, 0, 0};
    close["children"].push_back(label("closetext", 0, 0, 200, 80, "Close", 36));
    // The close button's anchor is its parent's right edge: its parent is the header bar.
    header["children"].push_back(std::move(close));
    window["children"].push_back(std::move(header));
    return window;
}

}  // namespace

json levelSelectJson() {
    json root = {{"name", "levelselect"},
                 {"components",
                  {{{"type", "Canvas"},
                    {"fields", {{"referenceResolution", {1280, 720}}, {"matchWidthOrHeight", 0.5}, {"sortOrder", 5}}}}}}};
    root["children"] = json::array({mapsMenu(), levelsWindow()});
    return root;
}

eng::GameObject& generateLevelSelect(eng::World& templates, const json&, const std::string& name) {
    eng::ContentLoader loader(templates, &eng::Resources::instance());
    return loader.loadObject(levelSelectJson(), "content/resources/" + name + ".json (level select generator)");
}

}  // namespace kaasu
