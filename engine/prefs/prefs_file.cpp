#include "engine/prefs/prefs_file.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/prefs_aside.h"
#include "engine/prefs/prefs_guard.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr int kOpenBusyTimeoutMs = 1000;  // ms another process may hold the file while we check it
constexpr std::size_t kMaxProblemLength = 240;  // characters of a problem kept for the log line

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL, "  // PrefType
    "ivalue INTEGER, "         // Int: the value; Float: the 32-bit pattern, so every float comes back exact
    "fvalue REAL, "            // Float: the value, for people reading the file (NULL for NaN)
    "svalue TEXT"              // String: the value
    ") WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, ivalue, fvalue, svalue FROM prefs";
constexpr const char* kPut =
    "INSERT INTO prefs(key, type, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ivalue = excluded.ivalue, "
    "fvalue = excluded.fvalue, svalue = excluded.svalue";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kEraseAll = "DELETE FROM prefs";

// How bad a failed attach is. Damaged files are moved aside; a transient failure (locked, disk
// full, out of memory) leaves the file alone, because the same file will work later.
enum class Severity { None, Damaged, Transient };

struct Problem {
    Severity severity = Severity::None;
    std::string what;
};

// Only what SQLite itself calls not a database or malformed is damage. Anything else (locked,
// full, read-only, no permission, an I/O error) leaves the file where it is: its progress is
// whole and comes back once the cause is gone.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Keeps a log entry on one line: SQLite's check reports span several.
std::string oneLine(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (out.size() >= kMaxProblemLength) {
            out += "...";
            break;
        }
        if (c == '\n' || c == '\r') {
            if (!out.empty() && out.back() != ' ') out += "; ";
        } else {
            out += c;
        }
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == ';')) out.pop_back();
    return out;
}

std::string textColumn(sqlite3_stmt* statement, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, and an empty key or string is a real value.
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Turns one stored row into a value; false for rows this version cannot read.
bool readRow(sqlite3_stmt* row, PrefValue& value) {
    const int type = sqlite3_column_int(row, 1);
    if (type == static_cast<int>(PrefType::Int)) {
        if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) return false;
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        value.type = PrefType::Int;
        value.i = static_cast<int>(v);
        return true;
    }
    if (type == static_cast<int>(PrefType::Float)) {
        if (sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
            const sqlite3_int64 bits = sqlite3_column_int64(row, 2);
            if (bits < 0 || bits > std::numeric_limits<std::uint32_t>::max()) return false;
            value.f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        } else if (sqlite3_column_type(row, 3) != SQLITE_NULL) {
            value.f = static_cast<float>(sqlite3_column_double(row, 3));  // a row written by hand
        } else {
            return false;
        }
        value.type = PrefType::Float;
        return true;
    }
    if (type == static_cast<int>(PrefType::String)) {
        value.type = PrefType::String;
        value.s = textColumn(row, 4);
        return true;
    }
    return false;
}

}  // namespace

// Connects to one file and runs every step of opening it, stopping at the first problem.
class PrefsFileOpener {
public:
    explicit PrefsFileOpener(const std::string& path) : path_(path) {}

    std::unique_ptr<PrefsFile> attach(PrefsFile::Rows& rows) {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Owned from here on, so every early return closes the connection.
        std::unique_ptr<PrefsFile> file(new PrefsFile(db));
        if (rc != SQLITE_OK) return failed(db, rc, "cannot open");
        if (sqlite3_db_readonly(db, "main") == 1) {
            problem_.severity = Severity::Transient;
            problem_.what = "opens read-only";
            return nullptr;
        }
        sqlite3_extended_result_codes(db, 1);
        // Until the file has passed its checks, closing must not checkpoint a WAL into it:
        // a damaged file is moved aside exactly as it was found.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);

        if (!quickCheck(db) || !checkLayout(db)) return nullptr;
        // The first writes: nothing above changes the file.
        if (!expectRow(db, "PRAGMA journal_mode=WAL", "wal")) return nullptr;
        if (!exec(db, "PRAGMA synchronous=NORMAL")) return nullptr;
        if (!exec(db, kCreateTable)) return nullptr;
        if (!load(db, rows)) return nullptr;
        if (!prepare(db, "BEGIN IMMEDIATE", file->begin_) || !prepare(db, "COMMIT", file->commit_) ||
            !prepare(db, "ROLLBACK", file->rollback_) || !prepare(db, kPut, file->put_) ||
            !prepare(db, kErase, file->erase_) || !prepare(db, kEraseAll, file->eraseAll_))
            return nullptr;

        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        // A flush runs at the end of a frame: when the file is busy it fails at once and the
        // changes stay dirty for the next frame, rather than stalling the game.
        sqlite3_busy_timeout(db, 0);
        return file;
    }

    const Problem& problem() const { return problem_; }
    int skippedRows() const { return skippedRows_; }

private:
    std::unique_ptr<PrefsFile> failed(sqlite3* db, int code, std::string_view doing) {
        problem_.severity = isDamage(code) ? Severity::Damaged : Severity::Transient;
        const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        problem_.what = oneLine(std::string(doing) + ": " + message);
        return nullptr;
    }

    bool exec(sqlite3* db, const char* sql) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return true;
        failed(db, rc, sql);
        return false;
    }

    // A statement of ours that does not fit the file's tables: a file made by something else.
    bool prepare(sqlite3* db, const char* sql, sqlite3_stmt*& statement) {
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        if (rc == SQLITE_OK) return true;
        failed(db, rc, "unexpected layout");
        problem_.severity = Severity::Damaged;
        return false;
    }

    // PRAGMA quick_check answers one row "ok", or rows that describe the damage.
    bool quickCheck(sqlite3* db) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
        std::string damage;
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(statement);
            if (rc != SQLITE_ROW) break;
            const std::string line = textColumn(statement, 0);
            if (line == "ok") continue;
            damage += damage.empty() ? line : "; " + line;
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) {
            failed(db, rc, "cannot read");
            return false;
        }
        if (damage.empty()) return true;
        problem_.severity = Severity::Damaged;
        problem_.what = oneLine("damaged: " + damage);
        return false;
    }

    // A prefs table made by something else would fail every later statement; find out before
    // anything is written, so such a file is moved aside untouched.
    bool checkLayout(sqlite3* db) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                                    -1, &statement, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        const bool tableExists = rc == SQLITE_ROW && sqlite3_column_int(statement, 0) > 0;
        sqlite3_finalize(statement);
        if (rc != SQLITE_ROW) {
            failed(db, rc, "cannot read");
            return false;
        }
        if (!tableExists) return true;
        // Preparing reads only the schema; these fail when a column or the key's uniqueness is missing.
        for (const char* sql : {kSelectAll, kPut, kErase}) {
            statement = nullptr;
            const bool ok = prepare(db, sql, statement);
            sqlite3_finalize(statement);
            if (!ok) return false;
        }
        return true;
    }

    bool expectRow(sqlite3* db, const char* sql, std::string_view expected) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        std::string answer;
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) answer = textColumn(statement, 0);
        sqlite3_finalize(statement);
        if (rc != SQLITE_ROW) {
            failed(db, rc, sql);
            return false;
        }
        if (answer == expected) return true;
        problem_.severity = Severity::Transient;
        problem_.what = std::string(sql) + " answered \"" + answer + "\"";
        return false;
    }

    bool load(sqlite3* db, PrefsFile::Rows& rows) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &statement, nullptr);
        if (rc != SQLITE_OK) {
            failed(db, rc, "unexpected layout");
            problem_.severity = Severity::Damaged;
            return false;
        }
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            PrefValue value;
            if (sqlite3_column_type(statement, 0) == SQLITE_NULL || !readRow(statement, value)) {
                ++skippedRows_;
                continue;
            }
            rows.emplace_back(textColumn(statement, 0), std::move(value));
        }
        sqlite3_finalize(statement);
        if (rc == SQLITE_DONE) return true;
        rows.clear();
        failed(db, rc, "cannot read");
        return false;
    }

    const std::string& path_;
    Problem problem_;
    int skippedRows_ = 0;
};

std::unique_ptr<PrefsFile> PrefsFile::open(const std::string& path, PrefsOpenStatus& status, Rows& rows) {
    status = PrefsOpenStatus::Failed;
    rows.clear();
    const std::string where = "prefs: " + path + ": ";

    // Nothing is created, opened or renamed until the path is known to be a file we may use.
    bool regularFile = false;
    if (const std::string why = prefsPathProblem(path, regularFile); !why.empty()) {
        logError(where + why + "; it is left as it is");
        return nullptr;
    }
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        logError(where + "cannot create folder " + folder.string() + " (" + ec.message() + ")");
        return nullptr;
    }

    const bool existed = prefsFileExists(path);
    auto lock = std::make_unique<PrefsLock>();
    if (const std::string why = lock->acquire(path); !why.empty()) {
        logError(where + why);
        return nullptr;
    }
    PrefsFileOpener opener(path);
    std::unique_ptr<PrefsFile> file = opener.attach(rows);
    if (file) {
        if (opener.skippedRows() > 0)
            logWarning(where + "ignored " + std::to_string(opener.skippedRows()) +
                       " rows of an unknown type or value");
        file->lock_ = std::move(lock);
        status = PrefsOpenStatus::Opened;
        return file;
    }

    const Problem& problem = opener.problem();
    // Only a regular file that SQLite found damaged is moved aside; a symlink's target stays.
    if (!existed || !regularFile || problem.severity == Severity::Transient) {
        logError(where + problem.what + "; the file is left as it is");
        return nullptr;
    }

    std::string renameError;
    const std::string aside = movePrefsFileAside(path, renameError);
    if (aside.empty()) {
        logError(where + problem.what + "; could not move it aside (" + renameError + ")");
        return nullptr;
    }
    logError(where + problem.what + "; moved it aside to " + aside + " and started with empty progress");

    if (const std::string why = lock->acquire(path); !why.empty()) {
        logError(where + "fresh file: " + why);
        return nullptr;
    }
    PrefsFileOpener fresh(path);
    file = fresh.attach(rows);
    if (!file) {
        logError(where + "fresh file: " + fresh.problem().what);
        return nullptr;
    }
    file->lock_ = std::move(lock);
    status = PrefsOpenStatus::MovedAside;
    return file;
}

PrefsFile::~PrefsFile() {
    for (sqlite3_stmt* statement : {begin_, commit_, rollback_, put_, erase_, eraseAll_}) sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
    // The lock goes last: closing its descriptor while SQLite still held the file would drop
    // SQLite's own locks on it.
    lock_.reset();
}

bool PrefsFile::fail() {
    error_ = sqlite3_errmsg(db_);
    return false;
}

bool PrefsFile::run(sqlite3_stmt* statement) {
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || fail();
}

bool PrefsFile::begin() { return run(begin_); }
bool PrefsFile::commit() { return run(commit_); }
bool PrefsFile::eraseAll() { return run(eraseAll_); }

void PrefsFile::rollback() {
    if (!sqlite3_get_autocommit(db_)) run(rollback_);
}

bool PrefsFile::put(std::string_view key, const PrefValue& value) {
    sqlite3_stmt* s = put_;
    int rc = bindText(s, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, static_cast<int>(value.type));
    if (rc == SQLITE_OK) {
        switch (value.type) {
            case PrefType::Int:
                rc = sqlite3_bind_int(s, 3, value.i);
                if (rc == SQLITE_OK) rc = sqlite3_bind_null(s, 4);
                if (rc == SQLITE_OK) rc = sqlite3_bind_null(s, 5);
                break;
            case PrefType::Float:
                rc = sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(value.f));
                if (rc == SQLITE_OK) rc = sqlite3_bind_double(s, 4, value.f);
                if (rc == SQLITE_OK) rc = sqlite3_bind_null(s, 5);
                break;
            case PrefType::String:
                rc = sqlite3_bind_null(s, 3);
                if (rc == SQLITE_OK) rc = sqlite3_bind_null(s, 4);
                if (rc == SQLITE_OK) rc = bindText(s, 5, value.s);
                break;
            case PrefType::None:
                error_ = "a deleted key cannot be stored";
                return false;
        }
    }
    if (rc != SQLITE_OK) return fail();
    return run(s);
}

bool PrefsFile::erase(std::string_view key) {
    if (bindText(erase_, 1, key) != SQLITE_OK) return fail();
    return run(erase_);
}

}  // namespace eng
