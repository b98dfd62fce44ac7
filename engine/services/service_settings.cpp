/*
 * Fills a ServiceSettings in two layers: loadServiceSettings takes identifiers and two timings
 * from a JSON file, then applyServiceOverride changes one field per KEY=VALUE text. Both report
 * through the returned string, where empty means success. The small parsers write their output
 * only once the text is accepted, so a refused override leaves its field as it was. An error in
 * the JSON fields, by contrast, can leave other fields already changed.
 */
#include "engine/services/service_settings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

// The end pointer must reach the end of the text, so "1.5" gives 1.5 while "1.5s" is refused.
// Infinity, NaN, negatives and anything above 3600 are refused too.
bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so a value left by an earlier call
    // would refuse good text.
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v) || v < 0.0 || v > 3600.0) return false;
    out = v;
    return true;
}

bool parseFlag(const std::string& text, bool& out) {
    if (text == "0") out = false;
    else if (text == "1") out = true;
    else return false;
    return true;
}

bool validDate(const std::string& text) {
    // The length test comes first because the index and substr calls below rely on ten characters
    // being there.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    // Both pieces are known to be two digits by now, so stoi cannot throw; "2024-13-01" gets this
    // far and fails on the month.
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

const std::set<std::string>& backendOperations() {
    static const std::set<std::string> ops{"login", "userdata", "getuserdata", "statistics", "displayname", "leaderboard", "all"};
    return ops;
}

}  // namespace

std::string defaultServiceDataFolder() {
    // An empty variable counts as unset, here and for HOME; with neither set, the folder is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kaasu";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/kaasu";
}

std::string loadServiceSettings(const std::string& path, ServiceSettings& s) {
    // No file: the defaults, with no identifiers (a log-in then fails for want of a title id).
    std::error_code ec;
    // The error-code form does not throw; a path that cannot be examined counts as a missing file.
    if (!std::filesystem::exists(path, ec)) return {};
    std::ifstream in(path);
    if (!in) return path + ": cannot be read";
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const std::exception& ex) {
        return path + ": " + ex.what();
    }
    if (!doc.is_object()) return path + ": expected an object";
    // An absent key keeps the field's present value, while a key of another type, null included,
    // is an error.
    const auto text = [&](const char* key, std::string& out) -> std::string {
        if (!doc.contains(key)) return {};
        if (!doc[key].is_string()) return path + ": /" + key + ": expected a string";
        out = doc[key].get<std::string>();
        return {};
    };
    const auto seconds = [&](const char* key, double& out) -> std::string {
        if (!doc.contains(key)) return {};
        if (!doc[key].is_number() || doc[key].get<double>() < 0.0) return path + ": /" + key + ": expected a number of seconds";
        out = doc[key].get<double>();
        return {};
    };
    // The braces run all nine readers before the loop looks at a result, so a bad titleId does not
    // stop later fields from being stored. The first error in list order is returned.
    for (std::string err : {text("titleId", s.titleId), text("interstitialUnit", s.interstitialUnit),
                            text("rewardedUnit", s.rewardedUnit), text("requestKeyword", s.requestKeyword),
                            text("socialPageLink", s.socialPageLink), text("otherGameLink", s.otherGameLink),
                            text("storePageLink", s.storePageLink), seconds("backendLatency", s.backendLatency),
                            seconds("advertWatch", s.adsWatch)})
        if (!err.empty()) return err;
    return {};
}

std::string applyServiceOverride(const std::string& text, ServiceSettings& s) {
    // Splits at the first '=', so a value may hold more of them: "backend.path=a=b" gives the
    // value "a=b".
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return "--service " + text + ": expected KEY=VALUE";
    const std::string key = text.substr(0, eq);
    const std::string value = text.substr(eq + 1);
    const auto bad = [&] { return "--service " + key + ": bad value \"" + value + "\""; };
    if (key == "backend.latency") {
        if (!parseSeconds(value, s.backendLatency)) return bad();
    } else if (key == "backend.fail") {
        // Names gather in a local set, so an unknown one leaves backendFail untouched, and success
        // replaces the old set instead of adding to it. "login,login" stores one entry, and
        // "login,,all" fails on the empty name.
        std::set<std::string> ops;
        std::stringstream list(value);
        for (std::string op; std::getline(list, op, ',');) {
            if (!backendOperations().count(op)) return "--service backend.fail: unknown operation \"" + op + "\"";
            ops.insert(op);
        }
        // Reached with nothing collected only when the value is empty, since getline then yields
        // no piece at all.
        if (ops.empty()) return bad();
        s.backendFail = std::move(ops);
    } else if (key == "backend.path") {
        if (value.empty()) return bad();
        s.backendPath = value;
    } else if (key == "backend.seed") {
        if (value.empty()) return bad();
        s.backendSeed = value;
    } else if (key == "ads.fill") {
        if (!parseFlag(value, s.adsFill)) return bad();
    } else if (key == "ads.fail") {
        if (value != "load" && value != "show") return bad();
        s.adsFail = value;
    } else if (key == "ads.skip") {
        if (!parseFlag(value, s.adsSkip)) return bad();
    } else if (key == "ads.watch") {
        if (!parseSeconds(value, s.adsWatch)) return bad();
    } else if (key == "signin.fail") {
        if (!parseFlag(value, s.signinFail)) return bad();
    } else if (key == "app.today") {
        if (!validDate(value)) return bad();
        s.today = value;
    } else {
        return "--service: unknown key \"" + key + "\"";
    }
    return {};
}

}  // namespace eng
