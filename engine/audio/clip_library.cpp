/*
 * Maps names to clips that are either finished or still held by a future. A background task never
 * touches the map: it returns its clip through the future, and the first lookup to see the result
 * moves it into the entry. One mutex guards the map and is released while a lookup waits for an
 * unfinished clip.
 */
#include "engine/audio/clip_library.h"

namespace eng {

ClipLibrary::~ClipLibrary() { waitAll(); }

void ClipLibrary::add(ClipRef clip) {
    if (!clip) return;
    std::string name = clip->name;
    const std::lock_guard lock(mutex_);
    entries_[std::move(name)] = Entry{std::move(clip), {}};
}

void ClipLibrary::add(std::string name, std::vector<float> samples) {
    add(makeClip(std::move(name), std::move(samples)));
}

void ClipLibrary::addLater(std::string name, std::function<std::vector<float>()> make) {
    // The task gets its own copy of the name, since the original is moved into the map below.
    std::shared_future<ClipRef> future =
        std::async(std::launch::async, [name, make = std::move(make)] { return makeClip(name, make()); }).share();
    const std::lock_guard lock(mutex_);
    entries_[std::move(name)] = Entry{nullptr, std::move(future)};
}

ClipRef ClipLibrary::tryFind(std::string_view name) {
    std::shared_future<ClipRef> pending;
    {
        const std::lock_guard lock(mutex_);
        const auto it = entries_.find(name);
        if (it == entries_.end()) return nullptr;
        if (!it->second.pending.valid()) return it->second.clip;
        // This copy keeps the shared state alive, and with it the reference that get() returns,
        // even if the entry is replaced during the wait.
        pending = it->second.pending;
    }
    const ClipRef& clip = pending.get();  // waits without holding the lock
    const std::lock_guard lock(mutex_);
    const auto it = entries_.find(name);
    // Settle the entry, unless it was replaced meanwhile (the same shared state gives the same clip).
    if (it != entries_.end() && it->second.pending.valid() && &it->second.pending.get() == &clip)
        it->second = Entry{clip, {}};
    return clip;
}

bool ClipLibrary::contains(std::string_view name) const {
    const std::lock_guard lock(mutex_);
    return entries_.find(name) != entries_.end();
}

bool ClipLibrary::isReady(std::string_view name) const {
    const std::lock_guard lock(mutex_);
    const auto it = entries_.find(name);
    if (it == entries_.end()) return false;
    // A finished future counts as ready even before a lookup has settled the entry.
    return !it->second.pending.valid() ||
           it->second.pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::vector<std::string> ClipLibrary::names() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    result.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) result.push_back(name);
    return result;
}

void ClipLibrary::waitAll() {
    // names() returns a copy and releases the lock first; tryFind() takes the same non-recursive
    // mutex.
    for (const std::string& name : names()) tryFind(name);
}

}  // namespace eng
