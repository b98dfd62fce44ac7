#pragma once
// "levelpickers": the lava and drift level pickers of the in-ride menu, in one row under the
// menu's buttons. Each riding scene places it as the last child of "gamemenu", outside the part
// that belongs to a running ride, so the pickers show after a fall as in a pause.
//
//   levelpickers
//     lavapicker   (selectlavalevel)  "lavaprev", "lavanext", "tracklavaleveltext", "lavastart"
//     driftpicker  (selectdriftlevel) "driftprev", "driftnext", "trackdriftleveltext", "driftstart"
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kaasu {

nlohmann::json levelPickersJson();
eng::GameObject& generateLevelPickers(eng::World& templates, const nlohmann::json& params, const std::string& name);

}  // namespace kaasu
