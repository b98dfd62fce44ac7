#pragma once
// "upgraderows": the rows of the garage's upgrade panel, one group of four per bike. The garage
// places it inside "upgradeskehys"; every group starts switched off and the menu turns on the
// group of the bike on show, so each row and text name is found once.
//
//   upgraderows
//     upgradegroup0 ... upgradegroup20   one per bike, off
//       upgrademotor, upgraderpm, upgradesuspension, upgradeturbo   (buyupgrade; the buy button)
//         0 "motorprice" ...   the next level's price
//         1 "motorinfo" ...    what the upgrade does
//         2 "motorlevel" ...   "3 / 10"
//         3 "upgrademotorminus" ... the minus button (minuslevel), off until a level above 1
//         4 "buycaption"
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kaasu {

inline constexpr int upgradeBikes = 21;
inline constexpr const char* upgradeWords[] = {"motor", "rpm", "suspension", "turbo"};
// The base price of a bike's upgrades, which its rows start from.
int upgradeRowBasePrice(int bike);
std::string upgradeGroupName(int bike);

nlohmann::json upgradeRowsJson();
eng::GameObject& generateUpgradeRows(eng::World& templates, const nlohmann::json& params, const std::string& name);

}  // namespace kaasu
