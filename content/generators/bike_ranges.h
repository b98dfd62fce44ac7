#pragma once
// The numbers a bike of the table may have: each within what a real bike (or the game's idea of
// one) could have, so a typing slip such as a gear ratio of 3e38 or a mass of -1 is a content
// error naming the bike, the field and its range instead of a bike that flies apart.
#include <string>

#include <nlohmann/json.hpp>

namespace kaasu {

struct BikeRow;

// Throws ContentError("<at>: bike N (NAME): /FIELD: V is outside LO to HI") for the first number
// out of its range, in the row or in its controller setting. How settings must relate to each
// other (shifting above idle) the bike generator checks (validateBikeSetting).
void checkBikeRanges(const BikeRow& row, const nlohmann::json& setting, const std::string& at);

}  // namespace kaasu
