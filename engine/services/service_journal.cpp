/*
 * Appends sign-in and back-end calls to JSON arrays in call order and, on request, copies them
 * with the advert, analytics, link and quit records into one report object.
 */
#include "engine/services/service_journal.h"

namespace eng {

void ServiceJournal::signin(const std::string& op, bool ok, const std::string& error) {
    signin_.push_back({{"op", op}, {"ok", ok}, {"error", error}});
}

void ServiceJournal::backend(nlohmann::json entry) { backend_.push_back(std::move(entry)); }

nlohmann::json ServiceJournal::toJson() const {
    return {{"signin", signin_},
            {"backend", backend_},
            {"ads", {{"loads", adLoads_}, {"shows", adShows_}, {"rewards", adRewards_}}},
            {"analytics", analytics_},
            {"links", links_},
            {"quit", quit_}};
}

}  // namespace eng
