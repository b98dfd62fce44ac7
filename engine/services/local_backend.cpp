/*
 * Keeps players, their key/value data and their statistics in one SQLite file and answers online
 * calls from it. A call first meets the same gates: an injected failure, a missing database
 * handle, then its own checks such as a live session, and the first that applies ends in refuse().
 * Otherwise it does its SQL at once, writes a journal entry and queues the callback for now_ plus
 * the latency. Log-in stores the player's row in session_, which the other calls require to be
 * non-zero, so it must come first. Changes stand in the file even if the queue later drops the
 * answer.
 */
#include "engine/services/local_backend.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/prefs/prefs_aside.h"
#include "engine/services/service_journal.h"
#include "engine/services/service_queue.h"
#include "engine/services/service_settings.h"
#include "engine/services/sha256.h"

namespace eng {
namespace {

// getLeaderboard lowers a larger request to this bound instead of refusing it, so a caller that
// wants more rows has to page on with start.
constexpr int kMaxBoardRows = 100;
// Limit in code points. The refusal text in updateDisplayName spells out the 25 by hand, so change
// both together.
constexpr std::size_t kMaxDisplayName = 25;

// Run at every open. IF NOT EXISTS leaves present tables as they are, so a column edited here does
// not reach a file made earlier. players.row is the key that user_data.player and
// statistics.player hold, with no foreign key to enforce the link.
const char* const kSchema = R"(
CREATE TABLE IF NOT EXISTS players(
  row INTEGER PRIMARY KEY,
  title TEXT NOT NULL,
  custom_id TEXT NOT NULL,
  player_id TEXT NOT NULL UNIQUE,
  credential_digest TEXT,
  display_name TEXT NOT NULL DEFAULT '',
  UNIQUE(title, custom_id));
CREATE TABLE IF NOT EXISTS user_data(
  player INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY(player, key));
CREATE TABLE IF NOT EXISTS statistics(
  player INTEGER NOT NULL, name TEXT NOT NULL, value INTEGER NOT NULL, reached INTEGER NOT NULL,
  PRIMARY KEY(player, name));
CREATE TABLE IF NOT EXISTS statistic_versions(
  title TEXT NOT NULL, name TEXT NOT NULL, version INTEGER NOT NULL, PRIMARY KEY(title, name));
CREATE TABLE IF NOT EXISTS counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL);
)";

// One prepared statement with bound parameters; finalised when it goes.
class Statement {
public:
    // A failed prepare leaves ok_ false, and from then on the binds and row() do nothing, so a
    // chain of calls needs just one check at its end.
    Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& text(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. Callers pass temporaries,
        // such as the string built from a char pointer in nextCounter, that can be gone before the
        // statement is stepped.
        ok_ = ok_ && sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT) == SQLITE_OK;
        return *this;
    }
    Statement& integer(int i, long long v) {
        ok_ = ok_ && sqlite3_bind_int64(s_, i, v) == SQLITE_OK;
        return *this;
    }
    Statement& null(int i) {
        ok_ = ok_ && sqlite3_bind_null(s_, i) == SQLITE_OK;
        return *this;
    }
    // True while a row is there.
    bool row() {
        if (!ok_) return false;
        const int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        // The end of the rows and an error both return false. Only ok() tells them apart
        // afterwards, which is why getUserData checks it after its loop.
        if (rc != SQLITE_DONE) ok_ = false;
        return false;
    }
    bool run() {
        while (row()) {}
        return ok_;
    }
    // Columns count from 0, while the bind positions above count from 1. The column readers have a
    // meaning only after row() has returned true.
    long long integerAt(int col) const { return sqlite3_column_int64(s_, col); }
    std::string textAt(int col) const {
        // The text is fetched before its size, because sqlite3_column_bytes gives the length of
        // the converted text. SQL NULL comes back as an empty string; use isNull() where the
        // difference matters.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s_, col))) : std::string();
    }
    bool isNull(int col) const { return sqlite3_column_type(s_, col) == SQLITE_NULL; }
    bool ok() const { return ok_; }

private:
    sqlite3_stmt* s_ = nullptr;
    bool ok_ = false;
};

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Adds one to the named counter, creating it at 1, and reads the result back: the first call for a
// name returns 1, the next 2. It opens no transaction of its own, so inside a caller's BEGIN a
// rollback takes the number back too. Returns 0 if the value cannot be read.
long long nextCounter(sqlite3* db, const char* name) {
    Statement(db, "INSERT INTO counters(name, value) VALUES(?1, 1) ON CONFLICT(name) DO UPDATE SET value = value + 1")
        .text(1, name)
        .run();
    Statement read(db, "SELECT value FROM counters WHERE name = ?1");
    read.text(1, name);
    return read.row() ? read.integerAt(0) : 0;
}

// The back end's own player id: a number of its own, so no answer ever carries the custom id.
std::string makePlayerId(long long n) {
    char buffer[32];
    // Multiplies first, then takes the remainder, and prints twelve hex digits: n = 1 gives
    // P00009E3779B1 and n = 2 gives P00013C6EF362. A repeated n gives a repeated id, which the
    // UNIQUE player_id column then rejects.
    std::snprintf(buffer, sizeof buffer, "P%012llX", static_cast<unsigned long long>(n) * 2654435761ULL % 0xFFFFFFFFFFFFULL);
    return buffer;
}

ServiceError storageError(const char* op) {
    return ServiceError::make(ServiceErrorCode::StorageError, std::string(op) + " failed", "the back end's file could not be used");
}

}  // namespace

// The clock is kept as a reference, so later calls read the time as it stands then. It must
// outlive this object, as must the settings, the queue and the journal. The title id is copied
// because setTitleId may replace it.
LocalBackend::LocalBackend(const ServiceSettings& settings, ServiceQueue& queue, ServiceJournal& journal, const double& now)
    : settings_(settings), queue_(queue), journal_(journal), now_(now), titleId_(settings.titleId) {
    path_ = settings.backendPath.empty() ? settings.dataFolder + "/backend.db" : settings.backendPath;
    // A failed open does not throw: db_ is null and path_ is emptied, and the object stays usable
    // in the sense that its calls are refused through the normal error callback.
    if (!openFile()) {
        path_.clear();
        return;
    }
    // A configured seed is applied at every construction, over whatever the file already holds. If
    // it fails, that is logged and the back end goes on.
    if (!settings.backendSeed.empty() && !seed(settings.backendSeed))
        logError("backend: seed " + settings.backendSeed + " could not be loaded");
}

// db_ is null after a failed open, which sqlite3_close accepts as a no-op.
LocalBackend::~LocalBackend() { sqlite3_close(db_); }

bool LocalBackend::openFile() {
    std::error_code ec;
    const auto folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // Two tries at most: a file found damaged on the first is moved away so that the second can
    // create a new one. Other failures give up at once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
            exec(db_, "PRAGMA journal_mode=WAL") &&
            exec(db_, "PRAGMA synchronous=NORMAL") && exec(db_, kSchema)) {
            // From here on a statement that meets another connection's lock waits up to 200 ms,
            // holding up the calling thread, before it fails.
            sqlite3_busy_timeout(db_, 200);
            return true;
        }
        // The code is read before the close, which frees the handle that holds it. SQLite can hand
        // out a handle even when the open fails, so this path has to close it as well.
        const int code = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
        sqlite3_close(db_);
        db_ = nullptr;
        struct stat st {};
        // lstat does not follow links, so a symbolic link or a folder at this path is never moved
        // aside.
        const bool regular = ::lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        if (attempt == 0 && regular && (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)) {
            std::string error;
            const std::string moved = movePrefsFileAside(path_, error);
            if (moved.empty()) break;
            logError("backend: " + path_ + " was damaged and is kept as " + moved + "; starting a new one");
            continue;
        }
        break;
    }
    logError("backend: " + path_ + " cannot be opened: every online call will fail");
    return false;
}

bool LocalBackend::seed(const std::string& seedPath) {
    std::ifstream in(seedPath);
    if (!in) return false;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const std::exception&) {
        return false;
    }
    if (!doc.is_object() || !doc.contains("players") || !doc["players"].is_array()) return false;
    // One transaction covers the whole seed and spares a commit for each statement.
    exec(db_, "BEGIN");
    for (const auto& p : doc["players"]) {
        // An entry without a string id is skipped and the rest still load.
        if (!p.is_object() || !p.contains("id") || !p["id"].is_string()) continue;
        const std::string customId = p["id"].get<std::string>();
        const std::string name = p.value("name", std::string());
        Statement find(db_, "SELECT row FROM players WHERE title = ?1 AND custom_id = ?2");
        find.text(1, titleId_).text(2, customId);
        // 0 can stand for "not found" because SQLite's automatic row numbers start at 1.
        long long row = find.row() ? find.integerAt(0) : 0;
        if (row == 0) {
            // The number is taken before the insert, because nextCounter may insert a row of its
            // own and sqlite3_last_insert_rowid below must report the players row.
            const std::string playerId = makePlayerId(nextCounter(db_, "players"));
            Statement(db_, "INSERT INTO players(title, custom_id, player_id, display_name) VALUES(?1, ?2, ?3, ?4)")
                .text(1, titleId_).text(2, customId).text(3, playerId).text(4, name).run();
            row = sqlite3_last_insert_rowid(db_);
        } else {
            Statement(db_, "UPDATE players SET display_name = ?1 WHERE row = ?2").text(1, name).integer(2, row).run();
        }
        if (p.contains("statistics") && p["statistics"].is_object())
            for (const auto& [stat, value] : p["statistics"].items())
                if (value.is_number_integer()) {
                    // A seeded value takes a new number even when it equals the stored one,
                    // whereas updateStatistics keeps the old number then. Statistic versions are
                    // not touched here.
                    const long long reached = nextCounter(db_, "reached");
                    Statement(db_, "INSERT INTO statistics(player, name, value, reached) VALUES(?1, ?2, ?3, ?4) "
                                   "ON CONFLICT(player, name) DO UPDATE SET value = ?3, reached = ?4")
                        .integer(1, row).text(2, stat).integer(3, value.get<int>()).integer(4, reached).run();
                }
        if (p.contains("data") && p["data"].is_object())
            for (const auto& [key, value] : p["data"].items())
                if (value.is_string())
                    Statement(db_, "INSERT INTO user_data(player, key, value) VALUES(?1, ?2, ?3) "
                                   "ON CONFLICT(player, key) DO UPDATE SET value = ?3")
                        .integer(1, row).text(2, key).text(3, value.get<std::string>()).run();
    }
    return exec(db_, "COMMIT");
}

// An entry "all" in the setting fails every operation; otherwise an entry must equal the op string
// set at the top of a call, such as "getuserdata".
bool LocalBackend::injected(const char* op) const {
    return settings_.backendFail.count("all") > 0 || settings_.backendFail.count(op) > 0;
}

// The arguments are held by value in the queued lambda, because the caller's locals, such as
// result or board, are gone by the time it runs. An empty callback is skipped.
template <class Done, class... Args>
void LocalBackend::answer(Ref<Object> owner, Done done, Args... args) {
    queue_.post(owner, now_ + settings_.backendLatency, [done = std::move(done), args...]() {
        if (done) done(args...);
    });
}

void LocalBackend::refuse(Ref<Object> owner, const char* op, Fail fail, ServiceError error) {
    // Journalled at the time of the call, before the error is moved into the answer. The entry
    // takes the short message and leaves out the details.
    journal_.backend({{"op", op}, {"ok", false}, {"error", error.message}});
    answer(owner, std::move(fail), std::move(error));
}

// Finds the account by title and custom id, then checks its credential or creates it. A refusal
// leaves session_ as it was, so after a failed second log-in the earlier player is still the
// current one.
void LocalBackend::loginWithCustomId(Ref<Object> owner, const std::string& customId, bool createAccount,
                                     const std::string& credential, std::function<void(const LoginResult&)> done,
                                     Fail fail) {
    const char* op = "login";
    if (injected(op))
        return refuse(owner, op, std::move(fail), ServiceError::make(ServiceErrorCode::ServiceUnavailable, "login failed", "the back end is unavailable"));
    if (!db_) return refuse(owner, op, std::move(fail), storageError(op));
    if (titleId_.empty())
        return refuse(owner, op, std::move(fail), ServiceError::make(ServiceErrorCode::InvalidTitle, "login failed", "no title id is set"));
    if (customId.empty())
        return refuse(owner, op, std::move(fail), ServiceError::make(ServiceErrorCode::InvalidParameters, "login failed", "the custom id is empty"));

    Statement find(db_, "SELECT row, player_id, credential_digest FROM players WHERE title = ?1 AND custom_id = ?2");
    find.text(1, titleId_).text(2, customId);
    LoginResult result;
    long long row = 0;
    if (find.row()) {
        row = find.integerAt(0);
        result.playerId = find.textAt(1);
        // A NULL digest means that no credential is bound to the account, as with seeded players,
        // and the comparison is skipped.
        if (!find.isNull(2) && find.textAt(2) != sha256Hex(credential))
            return refuse(owner, op, std::move(fail),
                          ServiceError::make(ServiceErrorCode::InvalidCredential, "login failed", "this account signs in with another credential"));
    } else if (!find.ok()) {
        // Here the lookup itself failed. Without this branch a read error would be taken for an
        // unknown player.
        return refuse(owner, op, std::move(fail), storageError(op));
    } else if (!createAccount) {
        return refuse(owner, op, std::move(fail),
                      ServiceError::make(ServiceErrorCode::AccountNotFound, "login failed", "no account has this id"));
    } else {
        result.playerId = makePlayerId(nextCounter(db_, "players"));
        Statement insert(db_, "INSERT INTO players(title, custom_id, player_id, credential_digest) VALUES(?1, ?2, ?3, ?4)");
        insert.text(1, titleId_).text(2, customId).text(3, result.playerId);
        // Stored as NULL instead of a digest, so that the check above sees the account as unbound.
        if (credential.empty()) insert.null(4);
        else insert.text(4, sha256Hex(credential));
        if (!insert.run()) return refuse(owner, op, std::move(fail), storageError(op));
        row = sqlite3_last_insert_rowid(db_);
        result.newlyCreated = true;
    }
    // Set now and not when the answer is delivered, so a call made right after this one already
    // works on the new player.
    session_ = row;
    journal_.backend({{"op", op}, {"ok", true}, {"error", ""}, {"created", result.newlyCreated}});
    answer(owner, std::move(done), result);
}

void LocalBackend::updateUserData(Ref<Object> owner, const UserData& data, std::function<void()> done, Fail fail) {
    const char* op = "userdata";
    if (injected(op))
        return refuse(owner, op, std::move(fail), ServiceError::make(ServiceErrorCode::ServiceUnavailable, "user data update failed", "the back end is unavailable"));
    if (!db_) return refuse(owner, op, std::move(fail), storageError(op));
    if (session_ == 0)
        return refuse(owner, op, std::move(fail), ServiceError::make(ServiceErrorCode::NotLoggedIn, "user data update failed", "not logged in"));
    // Either all keys are written or none: after the first failure the && chain stops further
    // writes, and the rollback undoes the earlier ones. Stored keys that are absent from data keep
    // their values.
    exec(db_, "BEGIN");
    bool ok = true;
    for (const auto& [key, value] : data)
        ok = ok && Statement(db_, "INSERT INTO user_data(player, key, value) VALUES(?1, ?2, ?3) "
                                  "ON CONFLICT(player, key) DO UPDATE SET value = ?3")
                       .integer(1, session_).text(2, key).text(3, value).run();
    if (!ok || !exec(db_, "COMMIT")) {
        // Also needed when COMMIT itself fails, since that can leave the transaction open and the
        // next BEGIN would then be an error.
        exec(db_, "ROLLBACK");
        return refuse(owner, op, std::move(fail), storageError(op));
    }
    journal_.backend({{"op", op}, {"ok", true}, {"error", ""}, {"data", data}});
    queue_.post(owner, now_ + settings_.backendLatency, [done = std::move(done)] {
        if (done) done();
    });
}

void LocalBackend::getUserData(Ref<Object> owner, std::function<void(const UserData&)> done, Fail fail) {
    const char* op = "getuserdata";
    if (injected(op))
        return refuse(owner, op, std::move(fail), ServiceError::make(ServiceErrorCode::ServiceUnavailable, "user data read failed", "the back end is unavailable"));
    if (!db_) return refuse(owner, op, std::move(fail), storageError(op));
    if (session_ == 0)
        return refuse(owner, op, std::move(fail), ServiceError::make(ServiceErrorCode::NotLoggedIn, "user data read failed", "not logged in"));
    UserData data;
    Statement read(db_, "SELECT key, value FROM user_data WHERE player = ?1 ORDER BY key");
    read.integer(1, session_);
    while (read.row()) data[read.textAt(0)] = read.textAt(1);
    // An error part way through the rows leaves data incomplete, so it is refused instead of
    // delivered.
    if (!read.ok()) return refuse(owner, op, std::move(fail), storageError(op));
    journal_.backend({{"op", op}, {"ok", true}, {"error", ""}, {"data", data}});
    answer(owner, std::move(done), data);
}

void LocalBackend::updateStatistics(Ref<Object> owner, const std::vector<std::pair<std::string, int>>& statistics,
                                    std::function<void()> done, Fail fail) {
    const char* op = "statistics";
    if (injected(op))
        return refuse(owner, op, std::move(fail), ServiceError::make(ServiceErrorCode::ServiceUnavailable, "statistics update failed", "the back end is unavailable"));
    if (!db_) return refuse(owner, op, std::move(fail), storageError(op));
    if (session_ == 0)
        return refuse(owner, op, std::move(fail), ServiceError::make(ServiceErrorCode::NotLoggedIn, "statistics update failed", "not logged in"));
    // Checked before BEGIN, so one empty name refuses the whole list with nothing written and
    // nothing to undo.
    for (const auto& [name, value] : statistics)
        if (name.empty())
            return refuse(owner, op, std::move(fail), ServiceError::make(ServiceErrorCode::InvalidParameters, "statistics update failed", "a statistic has no name"));
    exec(db_, "BEGIN");
    bool ok = true;
    nlohmann::json sent = nlohmann::json::object();
    for (const auto& [name, value] : statistics) {
        Statement old(db_, "SELECT value FROM statistics WHERE player = ?1 AND name = ?2");
        old.integer(1, session_).text(2, name);
        const bool had = old.row();
        // With 50 stored, sending 50 again writes nothing but is still listed in the journal.
        // Sending 40 is written: the latest value counts, not the highest.
        if (had && old.integerAt(0) == value) {   // no change: the tie order and the version stay
            sent[name] = value;
            continue;
        }
        // The new number places this player behind those who already hold the same value: if A got
        // 50 with number 3 and B with number 5, A ranks first.
        const long long reached = nextCounter(db_, "reached");
        ok = ok && Statement(db_, "INSERT INTO statistics(player, name, value, reached) VALUES(?1, ?2, ?3, ?4) "
                                  "ON CONFLICT(player, name) DO UPDATE SET value = ?3, reached = ?4")
                       .integer(1, session_).text(2, name).integer(3, value).integer(4, reached).run();
        // The version counts changes per title and statistic over all players: when two players
        // each set a new statistic once, it stands at 2.
        ok = ok && Statement(db_, "INSERT INTO statistic_versions(title, name, version) VALUES(?1, ?2, 1) "
                                  "ON CONFLICT(title, name) DO UPDATE SET version = version + 1")
                       .text(1, titleId_).text(2, name).run();
        sent[name] = value;
    }
    if (!ok || !exec(db_, "COMMIT")) {
        exec(db_, "ROLLBACK");
        return refuse(owner, op, std::move(fail), storageError(op));
    }
    journal_.backend({{"op", op}, {"ok", true}, {"error", ""}, {"statistics", sent}});
    queue_.post(owner, now_ + settings_.backendLatency, [done = std::move(done)] {
        if (done) done();
    });
}

void LocalBackend::updateDisplayName(Ref<Object> owner, const std::string& name, std::function<void(const std::string&)> done,
                                     Fail fail) {
    const char* op = "displayname";
    if (injected(op))
        return refuse(owner, op, std::move(fail), ServiceError::make(ServiceErrorCode::ServiceUnavailable, "display name update failed", "the back end is unavailable"));
    if (!db_) return refuse(owner, op, std::move(fail), storageError(op));
    if (session_ == 0)
        return refuse(owner, op, std::move(fail), ServiceError::make(ServiceErrorCode::NotLoggedIn, "display name update failed", "not logged in"));
    // Counted in characters (UTF-8 code points), not bytes.
    const std::size_t length = static_cast<std::size_t>(
        std::count_if(name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    // UTF-8 continuation bytes have the form 10xxxxxx and were left out of the count, so the pair
    // 0xC3 0xA9 counts as 1. A name of 25 such letters takes 50 bytes and still passes.
    if (length < 1 || length > kMaxDisplayName)
        return refuse(owner, op, std::move(fail),
                      ServiceError::make(ServiceErrorCode::InvalidDisplayName, "display name update failed", "a display name has 1 to 25 characters"));
    if (!Statement(db_, "UPDATE players SET display_name = ?1 WHERE row = ?2").text(1, name).integer(2, session_).run())
        return refuse(owner, op, std::move(fail), storageError(op));
    journal_.backend({{"op", op}, {"ok", true}, {"error", ""}});
    answer(owner, std::move(done), name);
}

void LocalBackend::getLeaderboard(Ref<Object> owner, const std::string& statistic, int start, int maxCount,
                                  std::function<void(const Leaderboard&)> done, Fail fail) {
    const char* op = "leaderboard";
    if (injected(op))
        return refuse(owner, op, std::move(fail), ServiceError::make(ServiceErrorCode::ServiceUnavailable, "leaderboard read failed", "the back end is unavailable"));
    if (!db_) return refuse(owner, op, std::move(fail), storageError(op));
    if (session_ == 0)
        return refuse(owner, op, std::move(fail), ServiceError::make(ServiceErrorCode::NotLoggedIn, "leaderboard read failed", "not logged in"));
    // A count of 0 is refused too, not answered with an empty board.
    if (start < 0 || maxCount < 1 || statistic.empty())
        return refuse(owner, op, std::move(fail), ServiceError::make(ServiceErrorCode::InvalidParameters, "leaderboard read failed", "bad statistic, start or count"));
    Leaderboard board;
    Statement rows(db_, "SELECT p.display_name, s.value FROM statistics s JOIN players p ON p.row = s.player "
                        "WHERE p.title = ?1 AND s.name = ?2 ORDER BY s.value DESC, s.reached ASC LIMIT ?3 OFFSET ?4");
    rows.text(1, titleId_).text(2, statistic).integer(3, std::min(maxCount, kMaxBoardRows)).integer(4, start);
    // Positions start at 0 and carry on from start: start 10 with maxCount 500 reads at most 100
    // rows, numbered 10 to 109. A start past the last row gives an empty board, not an error.
    for (int position = start; rows.row(); ++position)
        board.rows.push_back({position, rows.textAt(0), static_cast<int>(rows.integerAt(1))});
    Statement version(db_, "SELECT version FROM statistic_versions WHERE title = ?1 AND name = ?2");
    version.text(1, titleId_).text(2, statistic);
    // 0 when there is no version row, as for a statistic that has only been seeded.
    board.version = version.row() ? static_cast<int>(version.integerAt(0)) : 0;
    if (!rows.ok()) return refuse(owner, op, std::move(fail), storageError(op));
    // The journal gets the number of rows, not the display names or values in them.
    journal_.backend({{"op", op}, {"ok", true}, {"error", ""}, {"statistic", statistic}, {"rows", board.rows.size()}});
    answer(owner, std::move(done), board);
}

}  // namespace eng
