/*
 * Checks the numbers of one bike table row and its controller setting against fixed limits and
 * throws a ContentError at the first that falls outside. The row's own numbers go first, then the
 * setting is walked key by key. Both paths end in one comparison that also builds the message, so
 * the prefix naming the bike is made once and carried along.
 */
#include "content/generators/bike_ranges.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "content/generators/bike_table.h"
#include "engine/core/errors.h"

namespace kaasu {

namespace {

struct Range {
    // Only the lookup by setting key reads this; messages take the path handed to check, so the
    // names in anyNumber, reverseGear and forwardGear never show.
    std::string_view field;
    double lo;
    double hi;
};

// The controller's settings a table row may give. Any other number must still be finite and of
// a sane size.
constexpr Range settingRanges[] = {
    {"maxWheelie", 0, 180},        {"speedWheelie", 0, 200},     {"slipBrake", 0, 100},
    {"springs", 1000, 1e6},        {"dampers", 10, 1e5},         {"bikePower", 0, 1e4},
    {"shiftPower", 0, 1e4},        {"brakePower", 0, 1e5},       {"maxSteerAngle", 1, 80},
    {"maxTurn", 0.1, 10},          {"shiftDownRPM", 100, 20000}, {"shiftUpRPM", 500, 25000},
    {"idleRPM", 100, 5000},        {"stiffness", 0.01, 10},      {"LimitBackwardSpeed", 0, 400},
    {"LimitForwardSpeed", 1, 500}, {"shiftCentre", -10, 10},
};
constexpr Range anyNumber{"", -1e6, 1e6};
constexpr Range reverseGear{"gears/0", -50, -0.5};   // slot 0 drives backwards
constexpr Range forwardGear{"gears", 0.3, 50};
constexpr int maxGears = 10;

// The table's numbers are floats: written as the shortest text that reads back as the float.
std::string number(double v) {
    // The cast to float keeps messages short: a wheelbase of 2.7f widened to double would
    // otherwise print as 2.700000047..., not 2.7.
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

class Checker {
public:
    Checker(const BikeRow& row, const std::string& at)
        : where_(at + ": bike " + std::to_string(row.number) + " (" + row.name + "): ") {}

    void check(std::string_view field, double v, double lo, double hi) const {
        // Both limits are inclusive, and NaN or infinity fails whatever the limits are.
        if (std::isfinite(v) && v >= lo && v <= hi) return;
        throw eng::ContentError(where_ + "/" + std::string(field) + ": " + number(v) + " is outside " + number(lo) + " to " +
                                number(hi));
    }
    void check(std::string_view field, const nlohmann::json& v, const Range& r) const {
        if (v.is_number()) return check(field, v.get<double>(), r.lo, r.hi);
        // Arrays are checked element by element under the same range, so "springs": [30000, 500]
        // fails as setting/springs/1. Strings, booleans, null and objects are passed over.
        if (!v.is_array()) return;
        for (std::size_t i = 0; i < v.size(); ++i) check(std::string(field) + "/" + std::to_string(i), v[i], r);
    }
    void fail(const std::string& what) const { throw eng::ContentError(where_ + "/" + what); }

private:
    std::string where_;
};

}  // namespace

void checkBikeRanges(const BikeRow& row, const nlohmann::json& setting, const std::string& at) {
    const Checker c(row, at);
    c.check("price", row.price, 0, 1e8);
    for (std::size_t i = 0; i < row.card.size(); ++i) c.check("card/" + std::to_string(i), row.card[i], 0, 1000);
    for (std::size_t i = 0; i < row.color.size(); ++i) c.check("color/" + std::to_string(i), row.color[i], 0, 1);
    c.check("mass", row.mass, 20, 1000);
    c.check("wheelbase", row.wheelbase, 0.6, 2.5);
    c.check("wheelRadius/0", row.wheelRadius[0], 0.15, 0.6);
    c.check("wheelRadius/1", row.wheelRadius[1], 0.15, 0.6);
    if (!setting.is_object()) return;
    for (auto it = setting.begin(); it != setting.end(); ++it) {
        const std::string field = "setting/" + it.key();
        if (it.key() == "gears") {
            const nlohmann::json& g = it.value();
            // This must come before the reads below, since g[0] needs a non-empty array. With
            // maxGears at 10, slot 0 is reverse and slots 1 to 9 are forward.
            if (!g.is_array() || g.size() < 2 || g.size() > maxGears)
                c.fail(field + ": expected a reverse ratio and 1 to " + std::to_string(maxGears - 1) + " forward ratios");
            c.check(field + "/0", g[0], reverseGear);
            for (std::size_t i = 1; i < g.size(); ++i) c.check(field + "/" + std::to_string(i), g[i], forwardGear);
            continue;
        }
        // A key without an entry in settingRanges keeps this wide fallback.
        const Range* range = &anyNumber;
        for (const Range& r : settingRanges)
            if (r.field == it.key()) range = &r;
        c.check(field, it.value(), *range);
    }
}

}  // namespace kaasu
