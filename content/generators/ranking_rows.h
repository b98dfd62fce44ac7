#pragma once
// "rankingrows": the rows of the garage's board panel, one object "rankingcontent" placed with
// one line ({"instance": "rankingrows"}).
//
//   rankingcontent        1000 x 500, four columns of 25 rows, so all 100 fit without scrolling
//     row1 ... row100     tagged "dailytag"; child 0 "text" is the row's plain text
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kaasu {

inline constexpr int rankingRowCount = 100;

eng::GameObject& generateRankingRows(eng::World& templates, const nlohmann::json& params, const std::string& name);

}  // namespace kaasu
