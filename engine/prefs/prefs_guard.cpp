/*
 * Judges from file metadata whether a path may hold the preferences, and holds the flock that
 * keeps a second process off it. prefsPathProblem checks the path, its companions and the nearest
 * existing folder, returning the first objection as text. PrefsLock keeps a descriptor of its own
 * open for as long as the lock is held. Since acquire creates a missing file, the path check has
 * to come first for a refused path to stay untouched.
 */
#include "engine/prefs/prefs_guard.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

std::string kindOf(mode_t mode) {
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISDIR(mode)) return "a folder";
    return "not a regular file";
}

// Why the thing at p is no place for saved progress; empty when it is missing or a usable file.
std::string entryProblem(const std::string& p, bool& isRegular, bool mustAccess) {
    isRegular = false;
    struct stat link {};
    // lstat sees the link itself; stat alone would report ENOENT for a dangling link, which would
    // then pass as a file yet to be created.
    if (::lstat(p.c_str(), &link) != 0) {
        if (errno == ENOENT) return {};
        return std::string("cannot be looked at: ") + std::strerror(errno);
    }
    struct stat target = link;
    const bool symlink = S_ISLNK(link.st_mode);
    if (symlink && ::stat(p.c_str(), &target) != 0) return "is a symbolic link to nothing";
    if (!S_ISREG(target.st_mode)) return (symlink ? "is a symbolic link to " : "is ") + kindOf(target.st_mode);
    // A link to a regular file passes but leaves this false, because renaming it would move the
    // link and not the data.
    isRegular = !symlink;
    if (!mustAccess) return {};
    if (::access(p.c_str(), R_OK) != 0) return std::string("cannot be read: ") + std::strerror(errno);
    if (::access(p.c_str(), W_OK) != 0) return std::string("cannot be written: ") + std::strerror(errno);
    return {};
}

}  // namespace

std::string prefsPathProblem(const std::string& path, bool& isRegular) {
    std::string problem = entryProblem(path, isRegular, true);
    if (!problem.empty()) return problem;
    // SQLite's companions are written through as well.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        bool regular = false;
        const std::string companion = path + suffix;
        if (std::string p = entryProblem(companion, regular, false); !p.empty()) return companion + " " + p;
    }
    // The nearest folder that exists must take new files (the companions, a moved-aside copy).
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // With ec, exists reports errors without throwing, and an error counts as missing. For
    // "saves/p.db" without a saves folder the walk ends empty, meaning ".".
    std::error_code ec;
    while (!folder.empty() && !std::filesystem::exists(folder, ec)) folder = folder.parent_path();
    const std::string f = folder.empty() ? "." : folder.string();
    if (::access(f.c_str(), W_OK | X_OK) != 0) return "its folder " + f + " cannot be written: " + std::strerror(errno);
    return {};
}

PrefsLock::~PrefsLock() { release(); }

void PrefsLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::string PrefsLock::acquire(const std::string& path) {
    // flock conflicts even between two opens in one process, so a lock already held here must go
    // first.
    release();
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return std::string("cannot be opened: ") + std::strerror(errno);
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return {};
    // Saved now because the close in release() may overwrite errno.
    const int error = errno;
    release();
    if (error == EWOULDBLOCK) return "is in use by another running game (one game at a time per save file)";
    return std::string("cannot be locked: ") + std::strerror(error);
}

}  // namespace eng
