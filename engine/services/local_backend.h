#pragma once
// The back end's stand-in: a SQLite file (backend.db in the data folder, apart from the saved
// progress; WAL, bound parameters only). Work is done at the call; the answer is queued for the
// configured latency. A corrupt file is moved aside and reported, and a fresh one started.
#include <memory>
#include <string>

#include "engine/services/backend.h"

struct sqlite3;

namespace eng {

class ServiceQueue;
class ServiceJournal;
struct ServiceSettings;

class LocalBackend : public Backend {
public:
    LocalBackend(const ServiceSettings& settings, ServiceQueue& queue, ServiceJournal& journal, const double& now);
    ~LocalBackend() override;
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    void setTitleId(const std::string& titleId) override { titleId_ = titleId; }
    void loginWithCustomId(Ref<Object> owner, const std::string& customId, bool createAccount,
                           const std::string& credential, std::function<void(const LoginResult&)> done,
                           Fail fail) override;
    void updateUserData(Ref<Object> owner, const UserData& data, std::function<void()> done, Fail fail) override;
    void getUserData(Ref<Object> owner, std::function<void(const UserData&)> done, Fail fail) override;
    void updateStatistics(Ref<Object> owner, const std::vector<std::pair<std::string, int>>& statistics,
                          std::function<void()> done, Fail fail) override;
    void updateDisplayName(Ref<Object> owner, const std::string& name, std::function<void(const std::string&)> done,
                           Fail fail) override;
    void getLeaderboard(Ref<Object> owner, const std::string& statistic, int start, int maxCount,
                        std::function<void(const Leaderboard&)> done, Fail fail) override;

    // The file in use; empty when none could be opened (every call then fails).
    const std::string& path() const { return path_; }

private:
    bool openFile();
    bool seed(const std::string& seedPath);
    bool injected(const char* op) const;
    template <class Done, class... Args>
    void answer(Ref<Object> owner, Done done, Args... args);
    void refuse(Ref<Object> owner, const char* op, Fail fail, ServiceError error);

    const ServiceSettings& settings_;
    ServiceQueue& queue_;
    ServiceJournal& journal_;
    const double& now_;
    std::string path_;
    std::string titleId_;
    sqlite3* db_ = nullptr;
    long long session_ = 0;   // row of the logged-in player, 0: none
};

}  // namespace eng
