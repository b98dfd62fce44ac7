/*
 * Moves a preferences database out of the way under an unused name, together with the files SQLite
 * keeps beside it, so that a new one can take its path.
 */
#include "engine/prefs/prefs_aside.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace eng {
namespace {

namespace fs = std::filesystem;

// SQLite finds these by name, so one left behind would be taken as belonging to the next database
// at that path.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

bool pathExists(const std::string& path) {
    std::error_code ec;
    // Does not follow links, so a dangling link still counts as present.
    return fs::exists(fs::symlink_status(path, ec));
}

// A name next to path that nothing uses yet.
std::string asideName(const std::string& path) {
    const std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string candidate = base;
    for (int n = 1; prefsFileExists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

}  // namespace

bool prefsFileExists(const std::string& path) {
    if (pathExists(path)) return true;
    // A leftover companion counts even when the database itself is gone.
    for (const char* suffix : kCompanionSuffixes)
        if (pathExists(path + suffix)) return true;
    return false;
}

std::string movePrefsFileAside(const std::string& path, std::string& error) {
    const std::string aside = asideName(path);
    std::error_code ec;
    if (pathExists(path)) {
        fs::rename(path, aside, ec);
        if (ec) {
            error = ec.message();
            return {};
        }
    }
    for (const char* suffix : kCompanionSuffixes) {
        if (!pathExists(path + suffix)) continue;
        // The same suffix keeps each companion paired with the moved database.
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            error = std::string(suffix) + ": " + ec.message();
            return {};
        }
    }
    return aside;
}

}  // namespace eng
