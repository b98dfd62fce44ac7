#pragma once
// The online game back end: log-in with a custom id, per-player text data, statistics, display
// names and leaderboards. Every answer reaches its callback on the main thread in a later frame
// (ServiceQueue); a call whose owner is gone by then is never answered.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/services/service_error.h"

namespace eng {

struct LoginResult {
    std::string playerId;      // the back end's own id of the player (not the custom id)
    bool newlyCreated = false;
};

struct LeaderboardRow {
    int position = 0;          // from 0
    std::string displayName;
    int value = 0;
};

struct Leaderboard {
    std::vector<LeaderboardRow> rows;
    int version = 0;           // grows with every change of the statistic
};

class Backend {
public:
    using Fail = std::function<void(const ServiceError&)>;
    using UserData = std::map<std::string, std::string>;

    virtual ~Backend() = default;
    virtual void setTitleId(const std::string& titleId) = 0;
    // credential: empty for an account that needs none. An account created with a credential
    // takes later log-ins only with the same one.
    virtual void loginWithCustomId(Ref<Object> owner, const std::string& customId, bool createAccount,
                                   const std::string& credential, std::function<void(const LoginResult&)> done,
                                   Fail fail) = 0;
    // The calls below act for the last successful log-in and fail without one.
    virtual void updateUserData(Ref<Object> owner, const UserData& data, std::function<void()> done, Fail fail) = 0;
    virtual void getUserData(Ref<Object> owner, std::function<void(const UserData&)> done, Fail fail) = 0;
    virtual void updateStatistics(Ref<Object> owner, const std::vector<std::pair<std::string, int>>& statistics,
                                  std::function<void()> done, Fail fail) = 0;
    // 1 to 25 characters.
    virtual void updateDisplayName(Ref<Object> owner, const std::string& name,
                                   std::function<void(const std::string&)> done, Fail fail) = 0;
    // Rows from position start, at most maxCount (up to 100), highest value first; equal values
    // in the order the players reached them.
    virtual void getLeaderboard(Ref<Object> owner, const std::string& statistic, int start, int maxCount,
                                std::function<void(const Leaderboard&)> done, Fail fail) = 0;
};

}  // namespace eng
