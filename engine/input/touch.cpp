/*
 * Translates touch phases to script names and back by searching one shared table, so both
 * directions agree.
 */
#include "engine/input/touch.h"

#include <array>
#include <utility>

namespace eng {
namespace {

constexpr std::array<std::pair<TouchPhase, std::string_view>, 5> kPhaseNames = {{
    {TouchPhase::Began, "began"},
    {TouchPhase::Moved, "moved"},
    {TouchPhase::Stationary, "stationary"},
    {TouchPhase::Ended, "ended"},
    {TouchPhase::Canceled, "canceled"},
}};

}  // namespace

std::string_view touchPhaseName(TouchPhase phase) {
    for (const auto& [p, name] : kPhaseNames)
        if (p == phase) return name;
    // Reached only by a value outside the enum's five phases.
    return "?";
}

std::optional<TouchPhase> touchPhaseFromName(std::string_view name) {
    // The match is exact: "Began" gives nullopt.
    for (const auto& [p, n] : kPhaseNames)
        if (n == name) return p;
    return std::nullopt;
}

}  // namespace eng
