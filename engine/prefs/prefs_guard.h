#pragma once
// What must be true of a preferences path before SQLite is let near it, and the lock that keeps
// a second running game off the same file.
//
// Saved progress lives in a regular file (or a symlink to one) that we may read and write, in a
// folder we may write (SQLite keeps its -wal and -shm beside it). A device node, FIFO, socket,
// folder or symlink to nothing is never opened, renamed or written through, so a mistyped
// --prefs cannot replace a system file.
#include <string>

namespace eng {

// Empty when path may be used (it need not exist yet); otherwise why not ("is a character
// device", "cannot be written: Permission denied"). `isRegular` tells whether path itself is a
// regular file that exists (only those are ever moved aside).
std::string prefsPathProblem(const std::string& path, bool& isRegular);

// An advisory lock on the preferences file, held while it lives. The file is created (empty,
// which SQLite takes for a new database) when missing.
class PrefsLock {
public:
    PrefsLock() = default;
    ~PrefsLock();
    PrefsLock(const PrefsLock&) = delete;
    PrefsLock& operator=(const PrefsLock&) = delete;

    // Empty on success, else why not ("in use by another running game").
    std::string acquire(const std::string& path);
    void release();

private:
    int fd_ = -1;
};

}  // namespace eng
