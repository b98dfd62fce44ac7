#pragma once
// verkkooma ("online"): on the garage object "verkko". Every operation logs in to the online back
// end afresh (no log-in state is kept) and then does its one job. This half keeps a cloud copy of
// the coin balance: the upload button sends the balance, the restore button brings it back and
// reloads the garage. Both act only for a player signed in on "rankingbutton" and log in with that
// identity and the account's credential, so knowing a player's public name and id opens nothing.
// Every result is a log line; the player sees nothing.
//
// The other half (verkkooma_boards.cpp) shows the three leaderboards of the garage: wheelie,
// lap time and total wheelie distance. Opening one runs one chain of answers: log in with this
// installation's own random id, send the player's record as a statistic when it counts, set the
// player's name as display name, fetch the first 100 rows and write them into the board panel.
// The name menu asks for the player's name before the first board.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/services/backend.h"

namespace kaasu {

class verkkooma : public eng::Component {
public:
    std::string email = "0";   // the custom id of the current log-in
    std::string coins = "0";   // the "coins" value last received from the cloud
    eng::Ref<eng::GameObject> loading;          // the loading indicator's template, scene content
    eng::Ref<eng::GameObject> rankingcontent;   // the board's rows: child i holds row i + 1, its text at child 0
    int howmanys = 1;                           // rows written by the current result
    int ismails = 0;                            // 1: distances in miles (preference, read at start)

    void start() override;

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

    // The boards: entries the garage menu calls, then each board's chain.
    void gotoleadernow();    // wheelie
    void gotoleadernow3();   // lap time
    void gotoleadernow4();   // total wheelie distance
    void loginfabiinjalatausldeader();
    void loginfabiinjalatausldeader2();
    void loginfabiinjalatausldeader3();
    void savetaleaderboard();
    void savetaleaderboard2();
    void savetaleaderboard2b();
    void paivitanimi();
    void paivitanimi2();
    void paivitanimi3();
    void lataaleaderboard();
    void lataaleaderboard2();
    void lataaleaderboard3();
    void FailureCallback(const eng::ServiceError& error);
    // The name menu and its two save buttons.
    void opennamemenu();
    void savename();    // save, then the wheelie board
    void savename2();   // save only

    // The log-in every operation starts with: the title id from the settings, then the custom id
    // with account creation asked; next runs on the main thread once it succeeded.
    void logIn(const std::string& customId, const std::string& credential, std::function<void()> next);

private:
    enum class Board { Wheelie, Time, Total };
    void startChain(Board board);
    void sendStatistic(Board board);
    void sendName(Board board);
    void fetch(Board board);
    void showBoard(Board board, const eng::Leaderboard& result);
    std::string ownLine(Board board) const;
    std::string rowValue(Board board, int statistic) const;
    bool storeName();
};

// The preference holding this installation's board id. It is private: never logged, shown or
// reported.
extern const char* const boardIdKey;

// A cloud "coins" value as a balance: decimal digits only, 0 to 2147483647.
bool readCoins(const std::string& text, int& balance);

void registerverkkooma();

}  // namespace kaasu
