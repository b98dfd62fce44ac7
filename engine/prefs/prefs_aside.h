#pragma once
// Moving a damaged preferences file out of the way without touching its bytes.
#include <string>

namespace eng {

// True when the file or any of its SQLite companions (-wal, -shm, -journal) is there.
bool prefsFileExists(const std::string& path);

// Renames path to <path>.corrupt-<unix seconds> (with -1, -2... when that name is taken) and its
// companions to the same name plus their suffix, so the moved copy still opens with its WAL.
// Returns the new name, or empty with error set.
std::string movePrefsFileAside(const std::string& path, std::string& error);

}  // namespace eng
