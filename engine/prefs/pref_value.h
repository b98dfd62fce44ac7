#pragma once
// One preference value as the map and the file hold it.
#include <string>

namespace eng {

// Stored as is in the file's type column, so the numbers must never change.
enum class PrefType : int {
    None = 0,    // a deleted key waiting for the next flush; never stored
    Int = 1,
    Float = 2,
    String = 3,
};

struct PrefValue {
    PrefType type = PrefType::None;
    int i = 0;        // when type is Int
    float f = 0.0f;   // when type is Float
    std::string s;    // when type is String
};

}  // namespace eng
