/*
 * Serves typed reads and writes from a map and carries the changes to the file later. The setters
 * and deleteKey() go through write(), which lists the slot in dirty_; flush() replays that list in
 * one transaction and empties it only once the commit has succeeded. Because dirty_ points into
 * values_, whatever clears the map must clear the list too.
 */
#include "engine/prefs/preferences.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include <pwd.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs_file.h"

namespace eng {

Preferences& Preferences::instance() {
    static Preferences preferences;
    return preferences;
}

Preferences::Preferences() = default;

Preferences::~Preferences() { close(); }

bool Preferences::open(const std::string& path) {
    close();
    PrefsOpenStatus status = PrefsOpenStatus::Failed;
    PrefsFile::Rows rows;
    file_ = PrefsFile::open(path, status, rows);
    if (file_) path_ = path;
    values_.reserve(rows.size());
    // Loaded slots start clean, so opening a file gives the next flush nothing to write.
    for (auto& [key, value] : rows) values_.emplace(std::move(key), Slot{std::move(value), false});
    return status == PrefsOpenStatus::Opened;
}

void Preferences::openInMemory() { close(); }

bool Preferences::close() {
    flush();
    // In memory flush() drops every mark, so a count can remain only when writing to a file
    // failed. It has to be read before reset() discards the changes.
    const bool saved = !file_ || dirtyCount() == 0;
    if (!saved) logError("prefs: " + path_ + ": " + std::to_string(dirtyCount()) + " unsaved changes lost on close");
    reset();
    return saved;
}

void Preferences::reset() {
    file_.reset();
    path_.clear();
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    flushFailing_ = false;
}

std::string Preferences::defaultPath() {
    namespace fs = std::filesystem;
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') {  // the XDG rules say to ignore a relative value
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !home[0]) {
            const passwd* user = getpwuid(getuid());
            home = user ? user->pw_dir : nullptr;
        }
        // With no home folder at all the path becomes relative to the working directory.
        base = home && home[0] ? fs::path(home) / ".local" / "share" : fs::path(".");
    }
    return (base / "kaasu" / "prefs.db").string();
}

const PrefValue* Preferences::tryFind(std::string_view key, PrefType type) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.value.type != type) return nullptr;
    return &it->second.value;
}

int Preferences::getInt(std::string_view key, int def) const {
    const PrefValue* v = tryFind(key, PrefType::Int);
    return v ? v->i : def;
}

float Preferences::getFloat(std::string_view key, float def) const {
    const PrefValue* v = tryFind(key, PrefType::Float);
    return v ? v->f : def;
}

std::string Preferences::getString(std::string_view key, std::string_view def) const {
    const PrefValue* v = tryFind(key, PrefType::String);
    return v ? v->s : std::string(def);
}

bool Preferences::hasKey(std::string_view key) const {
    const auto it = values_.find(key);
    return it != values_.end() && it->second.value.type != PrefType::None;
}

// A new slot has type None, which flush() takes as a delete, so the caller must set the type. A
// key changed several times between flushes is listed once, and only its last value is written.
PrefValue& Preferences::write(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Slot{}).first;
    if (!it->second.dirty) {
        it->second.dirty = true;
        dirty_.push_back(&*it);
    }
    return it->second.value;
}

void Preferences::setInt(std::string_view key, int value) {
    PrefValue& v = write(key);
    v.type = PrefType::Int;
    v.i = value;
    v.s.clear();
}

void Preferences::setFloat(std::string_view key, float value) {
    // Refused before write() is reached, so a bad value neither creates a slot nor marks one
    // dirty.
    if (!std::isfinite(value)) {
        if (std::find(badFloatKeys_.begin(), badFloatKeys_.end(), key) == badFloatKeys_.end()) {
            badFloatKeys_.emplace_back(key);
            logError("prefs: \"" + std::string(key) + "\" was given " + (std::isnan(value) ? "NaN" : "an infinite value") +
                     "; it keeps its old value");
        }
        return;
    }
    PrefValue& v = write(key);
    v.type = PrefType::Float;
    v.f = value;
    v.s.clear();
}

void Preferences::setString(std::string_view key, std::string_view value) {
    PrefValue& v = write(key);
    v.type = PrefType::String;
    v.s.assign(value);
}

void Preferences::deleteKey(std::string_view key) {
    // A key missing from the map has no row either (the map holds every stored key), so only
    // keys it holds need a delete written.
    if (!hasKey(key)) return;
    // The slot stays as a marker, because flush() needs the key to erase its row. Setting the key
    // again before then reuses the slot.
    PrefValue& v = write(key);
    v.type = PrefType::None;
    v.s.clear();
}

void Preferences::deleteAll() {
    // Earlier changes are dropped with the map, since their pointers would dangle and the pending
    // wipe overrides them.
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

void Preferences::flush() {
    if (dirty_.empty() && !clearAll_) return;
    if (file_) {
        bool ok = file_->begin();
        // The wipe goes first because the keys in dirty_ were changed after it. For example,
        // deleteAll() and then setInt("a", 1) make dirtyCount() 2, and the flush empties the table
        // before storing a.
        if (ok && clearAll_) ok = file_->eraseAll();
        for (const Map::value_type* node : dirty_) {
            if (!ok) break;
            const PrefValue& v = node->second.value;
            ok = v.type == PrefType::None ? file_->erase(node->first) : file_->put(node->first, v);
        }
        if (ok) ok = file_->commit();
        if (!ok) {
            const std::string error = file_->error();
            file_->rollback();
            if (!flushFailing_)
                logError("prefs: " + path_ + ": saving failed (" + error + "); the changes are kept for the next try");
            flushFailing_ = true;
            // Returning here leaves dirty_ and clearAll_ as they were, so the next flush repeats
            // the whole batch.
            return;
        }
        if (flushFailing_) logInfo("prefs: " + path_ + ": saving works again");
        flushFailing_ = false;
    }
    for (Map::value_type* node : dirty_) {
        // Erased through an iterator because node->first lives inside the node being destroyed.
        if (node->second.value.type == PrefType::None)
            values_.erase(values_.find(node->first));
        else
            node->second.dirty = false;
    }
    dirty_.clear();
    clearAll_ = false;
}

}  // namespace eng
