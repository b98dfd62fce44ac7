#pragma once
// The SQLite file behind the preferences: checks it at open, moves a bad one aside, loads every
// row and writes changes in one transaction. Only Preferences uses it.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/pref_value.h"
#include "engine/prefs/prefs_guard.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

enum class PrefsOpenStatus {
    Opened,      // the file was fine (or new) and its rows are loaded
    MovedAside,  // SQLite found it damaged: renamed to <path>.corrupt-<unix seconds>, a fresh file is open
    Failed,      // no file can be used (already logged), nothing was renamed; values stay in memory only
};

class PrefsFile {
public:
    using Rows = std::vector<std::pair<std::string, PrefValue>>;

    // Opens path, creating it and its folders when missing, and locks it against a second running
    // game. Every problem is logged as one line naming the path. Returns null only when status is
    // Failed; rows gets every stored key.
    static std::unique_ptr<PrefsFile> open(const std::string& path, PrefsOpenStatus& status, Rows& rows);

    ~PrefsFile();  // closes the connection, which checkpoints the WAL into the file
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // One write transaction: begin, any number of put/erase/eraseAll, then commit (or rollback
    // after a failure). Each returns false on failure; error() then says why.
    bool begin();
    bool put(std::string_view key, const PrefValue& value);
    bool erase(std::string_view key);
    bool eraseAll();
    bool commit();
    void rollback();
    const std::string& error() const { return error_; }

private:
    explicit PrefsFile(sqlite3* db) : db_(db) {}
    bool run(sqlite3_stmt* statement);  // steps to the end, then resets
    bool fail();                        // records the connection's error message, returns false

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    std::string error_;
    std::unique_ptr<PrefsLock> lock_;   // no second game on this file while it is open

    friend class PrefsFileOpener;
};

}  // namespace eng
