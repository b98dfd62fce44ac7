/*
 * Moves the coin balance between the local preferences and the online back end. Both directions
 * follow one pattern: check the signed-in identity, log in, and let the log-in's success callback
 * start the single transfer. An upload goes from reggausfabiinjatallennus through logIn and
 * OnLoginSuccess to tallennarahat; a restore goes from loginfabiinjalataus through OnLoginSuccess2
 * and lataarahat to gotUserData. The next step is reached only from the success callback of the
 * one before, so a failure ends the chain with log lines and leaves the saved balance alone.
 */
#include "game/online/verkkooma.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "game/online/LeaderboardManager.h"

namespace kaasu {

namespace {

constexpr std::size_t shortestIdentity = 4;   // "ggg", the identity before a sign-in, is shorter
const char* const coinsKey = "coins";
const char* const userDataFailed = "Setting the user data failed:";
constexpr int garageScene = 0;

// Characters, not bytes: a user name may be written in any script.
std::size_t characters(const std::string& text) {
    // Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 are continuation bytes.
    // "äää" is six bytes but counts as 3, so it is still too short for an identity.
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The identity of the player signed in on "rankingbutton"; false before a sign-in.
bool signedInIdentity(eng::World& w, std::string& identity, std::string& credential) {
    // Both outputs are filled before the test, so after a false result they may hold half an
    // identity. Callers must not use them unless true came back.
    const auto& manager = w.find("rankingbutton").component<LeaderboardManager>();
    identity = manager.email;
    credential = manager.credential();
    // A credential always comes with a sign-in; without one the account could be opened by id.
    return characters(identity) >= shortestIdentity && !credential.empty();
}

}  // namespace

// The length limit comes first because it keeps the sum in range: ten digits give at most
// 9999999999, which fits a long long and can then be compared with the int limit. "2147483647"
// passes and "2147483648" does not; a sign, space or decimal point fails the digit test. On false,
// balance is not written.
bool readCoins(const std::string& text, int& balance) {
    if (text.empty() || text.size() > 10) return false;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > std::numeric_limits<int>::max()) return false;
    balance = static_cast<int>(value);
    return true;
}

// The boards use this log-in too, with an empty credential. The step to run afterwards is moved
// into the success callback, so it cannot run when the log-in fails.
void verkkooma::logIn(const std::string& customId, const std::string& credential, std::function<void()> next) {
    eng::Services& services = world().system<eng::Services>();
    eng::Backend& backend = services.backend();
    backend.setTitleId(services.settings().titleId);
    backend.loginWithCustomId(
        this, customId, true, credential,
        [next = std::move(next)](const eng::LoginResult&) {
            eng::logInfo("Congratulations, you made your first successful API call!");
            next();
        },
        [this](const eng::ServiceError& error) { OnLoginFailure(error); });
}

// Ends whichever chain asked for the log-in, since next is not called: no transfer is sent, and a
// board's loading indicator stays up.
void verkkooma::OnLoginFailure(const eng::ServiceError& error) {
    eng::logWarning("Something went wrong with your first API call.  :(");
    eng::logError("Here's some debug information:");
    eng::logError(error.report);
}

void verkkooma::reggausfabiinjatallennus() {
    std::string identity, credential;
    // A refused press returns before email is touched, so the field keeps the id of the last
    // log-in that was really tried.
    if (!signedInIdentity(world(), identity, credential)) return;
    email = identity;
    logIn(email, credential, [this] { OnLoginSuccess(); });
}

void verkkooma::loginfabiinjalataus() {
    std::string identity, credential;
    if (!signedInIdentity(world(), identity, credential)) return;
    email = identity;
    logIn(email, credential, [this] { OnLoginSuccess2(); });
}

// The transfer passes no identity of its own and relies on the log-in just made, so it has to come
// after it.
void verkkooma::OnLoginSuccess() { tallennarahat(); }

void verkkooma::OnLoginSuccess2() { lataarahat(); }

void verkkooma::tallennarahat() {
    // The balance is read when the request is sent, not when the button was pressed. It travels as
    // text, so 1250 becomes {"coins": "1250"}, the form readCoins accepts on the way back.
    const int balance = eng::Preferences::instance().getInt(coinsKey);
    world().system<eng::Services>().backend().updateUserData(
        this, {{coinsKey, std::to_string(balance)}}, [] { eng::logInfo("Successfully updated user data"); },
        [](const eng::ServiceError& error) {
            eng::logError(userDataFailed);
            eng::logError(error.details);
        });
}

void verkkooma::lataarahat() {
    world().system<eng::Services>().backend().getUserData(
        this, [this](const eng::Backend::UserData& data) { gotUserData(data); },
        [](const eng::ServiceError& error) {
            eng::logError("Got error retrieving user data:");
            eng::logError(error.message);
        });
}

void verkkooma::gotUserData(const eng::Backend::UserData& data) {
    eng::logInfo("Got user data:");
    if (data.empty()) {
        eng::logInfo("No user data available");
        return;
    }
    // Points into data, which outlives this call, and stays null when no "coins" entry was
    // received. The loop visits every entry instead of looking the key up because each one is also
    // logged.
    const std::string* received = nullptr;
    for (const auto& [key, value] : data) {
        eng::logInfo("    " + key + " == " + value);
        if (key == coinsKey) received = &value;
    }
    // Only a whole, non-negative balance that fits is taken; anything else leaves the saved
    // balance as it is and the garage where it is.
    int balance = 0;
    // The null test must stand first, since the second half dereferences the pointer.
    if (!received || !readCoins(*received, balance)) {
        eng::logWarning("The cloud copy holds no valid coin balance: nothing restored");
        return;
    }
    // The preference is written before the scene is loaded, so the reloaded garage finds the
    // restored balance there.
    coins = *received;
    eng::Preferences::instance().setInt(coinsKey, balance);
    world().system<eng::SceneManager>().loadScene(garageScene);
}

void registerverkkooma() {
    // Scenes and messages reach these members by the quoted names, so renaming a string breaks
    // whatever refers to it. The board and name menu operations are registered here as well,
    // although their bodies are in verkkooma_boards.cpp.
    eng::Registry::instance()
        .component<verkkooma>("verkkooma")
        .field("email", &verkkooma::email)
        .field("coins", &verkkooma::coins)
        .field("loading", &verkkooma::loading)
        .field("rankingcontent", &verkkooma::rankingcontent)
        .field("howmanys", &verkkooma::howmanys)
        .field("ismails", &verkkooma::ismails)
        .operation("reggausfabiinjatallennus", &verkkooma::reggausfabiinjatallennus)
        .operation("loginfabiinjalataus", &verkkooma::loginfabiinjalataus)
        .operation("OnLoginSuccess", &verkkooma::OnLoginSuccess)
        .operation("OnLoginSuccess2", &verkkooma::OnLoginSuccess2)
        .operation("tallennarahat", &verkkooma::tallennarahat)
        .operation("lataarahat", &verkkooma::lataarahat)
        .operation("gotoleadernow", &verkkooma::gotoleadernow)
        .operation("gotoleadernow3", &verkkooma::gotoleadernow3)
        .operation("gotoleadernow4", &verkkooma::gotoleadernow4)
        .operation("loginfabiinjalatausldeader", &verkkooma::loginfabiinjalatausldeader)
        .operation("loginfabiinjalatausldeader2", &verkkooma::loginfabiinjalatausldeader2)
        .operation("loginfabiinjalatausldeader3", &verkkooma::loginfabiinjalatausldeader3)
        .operation("savetaleaderboard", &verkkooma::savetaleaderboard)
        .operation("savetaleaderboard2", &verkkooma::savetaleaderboard2)
        .operation("savetaleaderboard2b", &verkkooma::savetaleaderboard2b)
        .operation("paivitanimi", &verkkooma::paivitanimi)
        .operation("paivitanimi2", &verkkooma::paivitanimi2)
        .operation("paivitanimi3", &verkkooma::paivitanimi3)
        .operation("lataaleaderboard", &verkkooma::lataaleaderboard)
        .operation("lataaleaderboard2", &verkkooma::lataaleaderboard2)
        .operation("lataaleaderboard3", &verkkooma::lataaleaderboard3)
        .operation("opennamemenu", &verkkooma::opennamemenu)
        .operation("savename", &verkkooma::savename)
        .operation("savename2", &verkkooma::savename2);
}

}  // namespace kaasu
