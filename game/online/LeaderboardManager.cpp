/*
 * Signs the player in and keeps the resulting identity and credential in memory. kirjaaennenostoo
 * sends the request and authenticated takes the answer when it comes; until then email and the
 * credential hold their earlier values. The other registered operations have empty bodies and
 * change nothing.
 */
#include "game/online/LeaderboardManager.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/services/services.h"

namespace kaasu {

void LeaderboardManager::kirjaaennenostoo() {
    eng::SignIn& signIn = world().system<eng::Services>().signIn();
    // Name, id and credential are read inside the callback, when the answer is in, not at the time
    // of the request. The callback uses signIn by reference, so the service must outlive the
    // request.
    signIn.authenticate(this, [this, &signIn](bool ok) {
        authenticated(ok, signIn.userName(), signIn.userId(), signIn.credential());
    });
}

void LeaderboardManager::authenticated(bool ok, const std::string& userName, const std::string& userId,
                                       const std::string& credential) {
    // A failed attempt leaves an identity from an earlier sign-in in place.
    if (!ok) {
        eng::logInfo("Authentication failed");
        return;
    }
    eng::logInfo("Authentication successful" + userName + userId);
    // Joined without a separator: name "rider" and id "42" give "rider42".
    email = userName + userId;
    credential_ = credential;
}

void registerLeaderboardManager() {
    using L = LeaderboardManager;
    eng::Registry::instance()
        .component<L>("LeaderboardManager")
        .field("email", &L::email)
        .operation("kirjaaennenostoo", &L::kirjaaennenostoo)
        .operation("AuthenticateToGameCenter", &L::AuthenticateToGameCenter)
        .operation("addscoretolongesttail", &L::addscoretolongesttail)
        .operation("addscoretofastest", &L::addscoretofastest)
        .operation("addscoretotimeattack1", &L::addscoretotimeattack1)
        .operation("addscoretotimeattack2", &L::addscoretotimeattack2)
        .operation("addscoretotimeattack3", &L::addscoretotimeattack3)
        .operation("addscoretotimeattack4", &L::addscoretotimeattack4)
        .operation("addscoretodriftmeter", &L::addscoretodriftmeter)
        .operation("addscoretohyppy", &L::addscoretohyppy)
        .operation("addscoretodrift", &L::addscoretodrift)
        .operation("addscoretolava", &L::addscoretolava)
        .operation("addscoretochallenge", &L::addscoretochallenge)
        .operation("addscoretofly", &L::addscoretofly)
        .operation("addscoretolongestwheelie", &L::addscoretolongestwheelie)
        .operation("addscoretolongestendo", &L::addscoretolongestendo)
        .operation("totalwheelies", &L::totalwheelies)
        .operation("ShowLeaderboard", &L::ShowLeaderboard);
}

}  // namespace kaasu
