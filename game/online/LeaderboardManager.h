#pragma once
// LeaderboardManager: on the garage's "rankingbutton", which is also the sign-in button. A press
// signs the player in through the platform's social sign-in; the identity it gets (user name and
// user id, both public) becomes `email`, the custom id of the player's cloud copy, and the
// account's private credential is kept beside it for the cloud log-in. Both are lost when the
// garage reloads, so the player signs in again before the cloud buttons do anything.
#include <string>

#include "engine/core/component.h"

namespace kaasu {

class LeaderboardManager : public eng::Component {
public:
    std::string email = "ggg";   // the cloud copy's custom id; "ggg" until a sign-in succeeds

    // The sign-in button.
    void kirjaaennenostoo();
    // The platform's answer: on success the identity becomes user name + user id.
    void authenticated(bool ok, const std::string& userName, const std::string& userId, const std::string& credential);

    // What the account presents at the cloud log-in; empty before a sign-in. Never logged,
    // shown or saved (it is no registered field).
    const std::string& credential() const { return credential_; }

    // Operations buttons of other garages call; they do nothing here.
    void AuthenticateToGameCenter() {}
    void addscoretolongesttail() {}
    void addscoretofastest() {}
    void addscoretotimeattack1() {}
    void addscoretotimeattack2() {}
    void addscoretotimeattack3() {}
    void addscoretotimeattack4() {}
    void addscoretodriftmeter() {}
    void addscoretohyppy() {}
    void addscoretodrift() {}
    void addscoretolava() {}
    void addscoretochallenge() {}
    void addscoretofly() {}
    void addscoretolongestwheelie() {}
    void addscoretolongestendo() {}
    void totalwheelies() {}
    void ShowLeaderboard() {}

private:
    std::string credential_;
};

void registerLeaderboardManager();

}  // namespace kaasu
