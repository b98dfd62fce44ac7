#pragma once
// Every identifier and stand-in behaviour of the outside services in one place. The identifiers
// come from content/services.json (placeholders: the real ones are configuration of a release);
// `--service KEY=VALUE` changes one value for a run, to make a service slow or failing.
#include <set>
#include <string>

namespace eng {

struct ServiceSettings {
    // Identifiers (content/services.json)
    std::string titleId;                 // the game's title on the back end; without one a log-in fails
    std::string interstitialUnit;        // advert unit ids
    std::string rewardedUnit;
    std::string requestKeyword;          // carried by every advert request
    std::string socialPageLink;          // the maker's social page
    std::string otherGameLink;           // the store page of the maker's other game
    std::string storePageLink;           // the game's own store page

    // Stand-in behaviour
    double backendLatency = 0.3;         // seconds of run time before an answer
    std::set<std::string> backendFail;   // operations that fail: login, userdata, getuserdata, statistics, displayname, leaderboard, all
    std::string backendPath;             // empty: <data folder>/backend.db
    std::string backendSeed;             // a JSON file of players loaded before the first call
    bool adsFill = true;                 // false: every load answers "no fill"
    std::string adsFail;                 // "", "load" or "show"
    bool adsSkip = false;                // a shown advert closes before its reward
    double adsWatch = 2.0;               // seconds an advert stays on screen
    bool signinFail = false;             // the platform refuses the sign-in
    std::string today;                   // YYYY-MM-DD in place of the local date; empty: the real date

    // Where the stand-ins keep their files: $XDG_DATA_HOME/kaasu (~/.local/share/kaasu).
    std::string dataFolder;
};

// The user's data folder of the game, whatever --prefs says.
std::string defaultServiceDataFolder();

// Reads the identifiers and defaults from a JSON file (a missing file leaves the defaults).
// Empty on success, else one line naming the file and what was wrong.
std::string loadServiceSettings(const std::string& path, ServiceSettings& settings);

// Applies one "KEY=VALUE" override. Empty on success, else one line naming the key or value.
std::string applyServiceOverride(const std::string& text, ServiceSettings& settings);

}  // namespace eng
