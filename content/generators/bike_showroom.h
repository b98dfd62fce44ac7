#pragma once
// The garage's showroom copy of a bike: the bike model of its table row as the rider sees it in
// the showroom, without what makes it ride (body, colliders, controller, wheels' physics), its
// rider, sounds or effects; tagged "rendermopo" and carrying the bike card "rendertiedot" filled
// from the table (number, name, price, base ratings).
#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kaasu {

struct BikeRow;

nlohmann::json showroomBikeJson(const BikeRow& row);
// Registers the templates "showroom1" ... "showroom21" (showroom N is bike N - 1).
void registerShowroomBikes();

}  // namespace kaasu
