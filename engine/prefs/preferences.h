#pragma once
// Typed key-value preferences: all saved progress. One of the engine's documented singletons.
//
// The map here is the truth during play; reads never touch the file. Every set or delete marks
// its key dirty, and flush() writes the dirty keys to the SQLite file in one transaction. The
// engine flushes at the end of every frame, on scene load and on quit, so a crash loses at most
// the last frame. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/prefs/pref_value.h"

namespace eng {

class PrefsFile;

class Preferences {
public:
    // The game's preferences. Until open() they live in memory only.
    static Preferences& instance();

    Preferences();
    ~Preferences();  // closes, which flushes
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Closes what was open, then loads every key of the file at path (created with its folders
    // when missing) and locks it against a second running game. False, with one log line, when
    // SQLite found the file damaged and it was moved aside to <path>.corrupt-<unix seconds> (a
    // fresh file is open: path() is set), or when no file could be used at all (path() is empty:
    // a device, FIFO, socket or symlink to nothing, a file we may not read or write, a file in
    // use or locked); either way the preferences are usable and start empty, and nothing but a
    // damaged regular file is ever renamed.
    bool open(const std::string& path);
    // Closes what was open and starts empty with no file: flush() only clears the dirty marks.
    void openInMemory();
    // Flushes, closes the file and starts empty in memory. False (and logged) when changes could
    // not be saved.
    bool close();
    // $XDG_DATA_HOME/kaasu/prefs.db, or ~/.local/share/kaasu/prefs.db when that is unset.
    static std::string defaultPath();
    // The open file; empty in memory.
    const std::string& path() const { return path_; }

    // A key that is absent or holds another type reads as def.
    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string_view def = "") const;

    // A set replaces the key's value whatever type it had. A float that is not finite is never
    // stored: the key keeps what it had, with one log line per key.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    // Every key that holds a value, in no particular order (reports and tools; not for play).
    template <class Fn>
    void forEach(Fn&& fn) const {
        for (const auto& [key, slot] : values_)
            if (slot.value.type != PrefType::None) fn(key, slot.value);
    }
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes the dirty keys in one transaction; does nothing when nothing changed. When the write
    // fails (file locked, disk full) it logs once and keeps the changes dirty for the next flush.
    void flush();
    // Changes waiting for flush(): one per dirty key, plus one for a pending deleteAll().
    std::size_t dirtyCount() const { return dirty_.size() + (clearAll_ ? 1 : 0); }

private:
    // Lets string_view keys find std::string keys without building a string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    struct Slot {
        PrefValue value;     // type None: deleted, kept until flush() has deleted the row
        bool dirty = false;  // listed in dirty_
    };
    using Map = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

    const PrefValue* tryFind(std::string_view key, PrefType type) const;
    PrefValue& write(std::string_view key);  // the key's value, made and marked dirty as needed
    void reset();                            // empty, in memory, nothing dirty

    Map values_;
    // Map nodes never move, so these stay valid until the node is erased.
    std::vector<Map::value_type*> dirty_;
    bool clearAll_ = false;      // deleteAll() waits for flush()
    bool flushFailing_ = false;  // the last flush failed and was logged
    std::vector<std::string> badFloatKeys_;   // keys already logged for a non-finite float
    std::unique_ptr<PrefsFile> file_;
    std::string path_;
};

}  // namespace eng
