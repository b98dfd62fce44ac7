#pragma once
// What the outside services were asked during a run, for the run report. Never holds an id or
// a secret: only operation names, results and the data and statistics that were sent or read.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class ServiceJournal {
public:
    // One call of the sign-in or the back end: {"op", "ok", "error"} plus any extra fields.
    void signin(const std::string& op, bool ok, const std::string& error);
    void backend(nlohmann::json entry);
    void advertLoad(const std::string& kind) { adLoads_.push_back(kind); }
    void advertShow(const std::string& kind) { adShows_.push_back(kind); }
    void advertReward(const std::string& kind) { adRewards_.push_back(kind); }
    void analytics(nlohmann::json event) { analytics_.push_back(std::move(event)); }
    void link(const std::string& url) { links_.push_back(url); }
    void quit() { quit_ = true; }

    // {"signin": [...], "backend": [...], "ads": {...}, "analytics": [...], "links": [...], "quit"}
    nlohmann::json toJson() const;

private:
    nlohmann::json signin_ = nlohmann::json::array();
    nlohmann::json backend_ = nlohmann::json::array();
    std::vector<std::string> adLoads_, adShows_, adRewards_;
    nlohmann::json analytics_ = nlohmann::json::array();
    std::vector<std::string> links_;
    bool quit_ = false;
};

}  // namespace eng
