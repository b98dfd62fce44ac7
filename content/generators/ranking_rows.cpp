/*
 * Lays out a grid of empty text rows as JSON, column by column, then has the content loader build
 * it in the templates world.
 */
#include "content/generators/ranking_rows.h"

#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu {

namespace {

using json = nlohmann::json;

// With rankingRowCount at 100 this gives the 4 columns written out in generateRankingRows; change
// either count and that 4 must follow.
constexpr int rowsPerColumn = 25;
constexpr float columnWidth = 250.0f;   // design pixels
// 5 less than columnWidth, which leaves a gap between neighbouring columns.
constexpr float rowWidth = 245.0f;
constexpr float rowHeight = 20.0f;
constexpr float fontSize = 15.0f;

json rect(float w, float h, json anchorMin, json anchorMax, json pivot) {
    return {{"type", "UiRect"}, {"fields", {{"size", {w, h}}, {"anchorMin", anchorMin}, {"anchorMax", anchorMax}, {"pivot", pivot}}}};
}

json row(int index) {
    const int column = index / rowsPerColumn;
    const int line = index % rowsPerColumn;
    json text = {{"name", "text"},
                 {"position", {0, 0, 0}},
                 {"components",
                  {rect(0, 0, {0, 0}, {1, 1}, {0.5, 0.5}),
                   {{"type", "UiText"},
                    {"fields", {{"text", ""}, {"fontSize", fontSize}, {"alignment", "middleLeft"}, {"color", {1, 1, 1, 1}}}}}}}};
    return {{"name", "row" + std::to_string(index + 1)},
            {"tag", "dailytag"},
            {"position", {column * columnWidth, -line * rowHeight, 0}},
            {"components", {rect(rowWidth, rowHeight, {0, 1}, {0, 1}, {0, 1})}},
            {"children", {text}}};
}

}  // namespace

eng::GameObject& generateRankingRows(eng::World& templates, const json&, const std::string& name) {
    json root = {{"name", "rankingcontent"},
                 {"position", {0, 0, 0}},
                 {"components", {rect(4 * columnWidth, rowsPerColumn * rowHeight, {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5})}},
                 {"children", json::array()}};
    // Pushed in index order, so "row1" is child 0.
    for (int i = 0; i < rankingRowCount; ++i) root["children"].push_back(row(i));
    eng::ContentLoader loader(templates, &eng::Resources::instance());
    return loader.loadObject(root, "content/resources/" + name + ".json (ranking rows generator)");
}

}  // namespace kaasu
