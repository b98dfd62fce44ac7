/*
 * Holds each clip under its name in one of three states: waiting with its maker, pending on a
 * shared future, or made. tryFind() and isReady() move waiting entries to pending, and a
 * successful tryFind() settles them as made. The mutex guards the map, but makers run and lookups
 * wait for them outside it, so a slow clip does not hold up lookups of others.
 */
#include "engine/audio/clip_library.h"

#include <exception>

namespace eng {

// The ahead thread sees the flag only between clips, so the join may last as long as the clip in
// hand. It comes before waitPending() because that thread can still turn entries pending.
ClipLibrary::~ClipLibrary() {
    stopAhead_ = true;
    if (ahead_.joinable()) ahead_.join();
    waitPending();
}

void ClipLibrary::add(ClipRef clip) {
    if (!clip) return;
    std::string name = clip->name;
    const std::lock_guard lock(mutex_);
    entries_[std::move(name)] = Entry{std::move(clip), {}, {}, ClipMaking::OnLookup};
}

void ClipLibrary::add(std::string name, std::vector<float> samples) {
    add(makeClip(std::move(name), std::move(samples)));
}

void ClipLibrary::addLater(std::string name, Maker make) {
    std::shared_future<ClipRef> future =
        std::async(std::launch::async, [name, make = std::move(make)] { return makeClip(name, make()); }).share();
    const std::lock_guard lock(mutex_);
    entries_[std::move(name)] = Entry{nullptr, std::move(future), {}, ClipMaking::InBackground};
}

void ClipLibrary::addOnDemand(std::string name, Maker make, ClipMaking making) {
    const std::lock_guard lock(mutex_);
    entries_[std::move(name)] = Entry{nullptr, {}, std::move(make), making};
}

void ClipLibrary::startInBackground(const std::string& name, Entry& entry) const {
    entry.pending = std::async(std::launch::async, [name, make = std::move(entry.make)] {
                        return makeClip(name, make());
                    }).share();
    // An empty maker is what marks the work as started, so no later call starts it twice; a
    // moved-from std::function is not guaranteed to be empty.
    entry.make = nullptr;
}

ClipRef ClipLibrary::tryFind(std::string_view name) {
    std::shared_future<ClipRef> pending;
    {
        std::unique_lock lock(mutex_);
        const auto it = entries_.find(name);
        if (it == entries_.end()) return nullptr;
        Entry& e = it->second;
        if (e.make && e.making == ClipMaking::InBackground) startInBackground(it->first, e);
        if (e.make) {
            // Made here; a lookup from another thread meanwhile waits on the promise.
            Maker make = std::move(e.make);
            e.make = nullptr;
            std::promise<ClipRef> made;
            e.pending = made.get_future().share();
            pending = e.pending;
            const std::string own(name);
            // From here another thread may replace the entry, so e must not be used after this.
            lock.unlock();
            try {
                made.set_value(makeClip(own, make()));
            } catch (...) {
                // Passes the failure to every lookup waiting on the promise. The entry stays
                // pending, so later lookups throw it again and the maker is not rerun.
                made.set_exception(std::current_exception());
            }
        } else if (!e.pending.valid()) {
            return e.clip;
        } else {
            pending = e.pending;
        }
    }
    // The reference points into the shared state, which the local future keeps alive even if the
    // entry is replaced.
    const ClipRef& clip = pending.get();  // waits without holding the lock
    const std::lock_guard lock(mutex_);
    const auto it = entries_.find(name);
    // Settle the entry, unless it was replaced meanwhile (the same shared state gives the same clip).
    if (it != entries_.end() && it->second.pending.valid() && &it->second.pending.get() == &clip)
        it->second = Entry{clip, {}, {}, it->second.making};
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
    Entry& e = it->second;
    if (e.make) {
        // Ready although not made yet: the caller's own tryFind() will make it, with no other
        // thread to wait for.
        if (e.making == ClipMaking::OnLookup) return true;
        if (backgroundHeld_) return false;
        startInBackground(it->first, e);
        return false;
    }
    // A zero wait only polls. A music clip thus answers false on the call that starts it and true
    // on the first call after it finishes.
    return !e.pending.valid() || e.pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::vector<std::string> ClipLibrary::names() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    result.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) result.push_back(name);
    return result;
}

void ClipLibrary::waitAll() {
    // names() returns a copy and releases the lock first, which tryFind() needs to take itself.
    for (const std::string& name : names()) tryFind(name);
}

void ClipLibrary::waitPending() {
    std::vector<std::shared_future<ClipRef>> pending;
    {
        const std::lock_guard lock(mutex_);
        for (const auto& [name, entry] : entries_)
            if (entry.pending.valid()) pending.push_back(entry.pending);
    }
    // Waits on copies with the lock released; wait() does not rethrow a maker's failure as get()
    // would.
    for (const auto& p : pending) p.wait();
}

void ClipLibrary::makeAheadInBackground() {
    // The thread stays joinable after it finishes, so a second call does nothing, even for clips
    // added since the first.
    if (ahead_.joinable()) return;
    ahead_ = std::thread([this] {
        for (const std::string& name : names()) {
            if (stopAhead_) return;
            bool waiting = false;
            {
                const std::lock_guard lock(mutex_);
                const auto it = entries_.find(name);
                waiting = it != entries_.end() && it->second.make && it->second.making == ClipMaking::OnLookup;
            }
            // If another thread took the clip since the check, this just waits for it or finds it
            // made.
            if (waiting) tryFind(name);
        }
    });
}

}  // namespace eng
