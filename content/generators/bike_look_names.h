#pragma once
// The names of a bike model's colour-group materials ("bodymaterial_5"): every renderer of one
// group on one bike model shares the material, so its showroom copy and its ride copy wear the
// same colours, and each model keeps its own colours until the garage paints it.
#include <string>
#include <string_view>

namespace kaasu {

inline std::string bikeLookMaterial(std::string_view group, int bike) {
    return std::string(group) + "_" + std::to_string(bike);
}

}  // namespace kaasu
