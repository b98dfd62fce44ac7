#pragma once
// "levelselect": the garage's map menu and challenge-levels window on a canvas of their own, so
// that a garage scene places both with one line ({"instance": "levelselect"}).
//
//   levelselect (Canvas)
//     mapsmenu            the map tiles "maptile0" ... "maptile13" and "maptile112" (the levels)
//     levelswindow        parked at (9990, 0, 0) until the levels tile opens it
//       contentlevels     "level1" ... "level75", one row each; child 0 of a row is its number
//       levelsheader      title and the close button "levelsclose"
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kaasu {

// The map tiles in menu order: map number, shown name, open from the start.
struct MapTile {
    int map = 0;
    const char* name = "";
    bool open = false;
};
inline constexpr MapTile mapTiles[] = {
    {112, "Challenge\nLevels", true}, {0, "Stunt\nPark", true}, {1, "Town", true},
    {2, "Woods", true},              {3, "Dirt\nPark", true}, {4, "Woods 2", false},
    {5, "Woods 3", false},            {6, "Woods 4", false},  {7, "Yard", false},
    {8, "Yard 2", false},             {9, "Gas\nStation", false}, {10, "Night\nPolice", false},
    {11, "Highway", false},           {12, "Endless\nRoad", false}, {13, "Old\nTown", false},
};
inline constexpr int lockedTilePrice = 10000;
inline constexpr int levelButtons = 75;   // level 1 (the scene's own button) and the 74 the fill opens

nlohmann::json levelSelectJson();
eng::GameObject& generateLevelSelect(eng::World& templates, const nlohmann::json& params, const std::string& name);

}  // namespace kaasu
