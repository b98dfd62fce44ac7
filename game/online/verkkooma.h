#pragma once
// verkkooma ("online"): on the garage object "verkko". Every operation logs in to the online back
// end afresh (no log-in state is kept) and then does its one job. This half keeps a cloud copy of
// the coin balance: the upload button sends the balance, the restore button brings it back and
// reloads the garage. Both act only for a player signed in on "rankingbutton" and log in with that
// identity and the account's credential, so knowing a player's public name and id opens nothing.
// Every result is a log line; the player sees nothing.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/services/backend.h"

namespace kaasu {

class verkkooma : public eng::Component {
public:
    std::string email = "0";   // the custom id of the current log-in
    std::string coins = "0";   // the "coins" value last received from the cloud

    // The cloud buttons.
    void reggausfabiinjatallennus();   // upload the balance
    void loginfabiinjalataus();        // restore the balance

    // Results of the log-ins.
    void OnLoginSuccess();    // after the upload's log-in
    void OnLoginSuccess2();   // after the restore's log-in
    void OnLoginFailure(const eng::ServiceError& error);
    // The cloud transfers.
    void tallennarahat();   // send {"coins": balance}
    void lataarahat();      // ask for the player's data
    void gotUserData(const eng::Backend::UserData& data);

    // The log-in every operation starts with: the title id from the settings, then the custom id
    // with account creation asked; next runs on the main thread once it succeeded.
    void logIn(const std::string& customId, const std::string& credential, std::function<void()> next);
};

// A cloud "coins" value as a balance: decimal digits only, 0 to 2147483647.
bool readCoins(const std::string& text, int& balance);

void registerverkkooma();

}  // namespace kaasu
