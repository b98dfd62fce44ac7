#pragma once
// Clips by name. A clip can be added made, or added with its maker so that it is made only when
// it is first needed: on the looking-up thread (short sound effects), or on a thread of its own
// (the music, slow to make). A clip that is being made is pending: a lookup of it waits for it,
// so callers never see a half-made clip. All operations may be called from any thread.
#include "engine/audio/audio_clip.h"

#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace eng {

// When a clip added with its maker is made.
enum class ClipMaking {
    OnLookup,       // by the first tryFind, on its thread
    InBackground,   // on a thread of its own, started by the first tryFind or isReady
};

class ClipLibrary {
public:
    using Maker = std::function<std::vector<float>()>;

    ClipLibrary() = default;
    ~ClipLibrary();  // stops making clips ahead and waits for pending ones: their threads write here
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // Adds or replaces a clip under its own name.
    void add(ClipRef clip);
    void add(std::string name, std::vector<float> samples);

    // Starts making a clip on a background thread; until it is done the name is known
    // (contains() is true) and tryFind() waits for it.
    void addLater(std::string name, Maker make);

    // Adds a clip that is made when it is first needed (see ClipMaking). Its name is known at once.
    void addOnDemand(std::string name, Maker make, ClipMaking making);

    // The clip, or null when no clip of that name exists. Waits when the clip is pending, and
    // makes it (or starts it and waits) when it was added on demand.
    ClipRef tryFind(std::string_view name);

    bool contains(std::string_view name) const;
    // Known and lookable without waiting for another thread: made, or made on lookup. A clip
    // made in the background is started by this question, unless background work is held.
    bool isReady(std::string_view name) const;
    std::vector<std::string> names() const;     // sorted
    void waitAll();                             // makes every clip not made yet, and waits for all

    // Makes, one after another on one background thread, every clip still waiting to be made
    // on lookup, so that later lookups find them made (a game with a display calls it once its
    // first frame is up, and a first coin does not stall a frame).
    void makeAheadInBackground();

    // While held, isReady() starts no background clip (it answers false), so a start-up's
    // first frame does not share the processor with the music; tryFind() still makes what it
    // is asked for. Released, the next isReady() starts it.
    void holdBackground(bool held) { backgroundHeld_ = held; }

private:
    struct Entry {
        ClipRef clip;
        std::shared_future<ClipRef> pending;  // valid while the clip is being made
        Maker make;                           // set while the clip waits to be made on demand
        ClipMaking making = ClipMaking::OnLookup;
    };
    // Starts an on-demand background clip. Called with the lock held.
    void startInBackground(const std::string& name, Entry& entry) const;
    void waitPending();

    mutable std::mutex mutex_;
    mutable std::map<std::string, Entry, std::less<>> entries_;
    std::thread ahead_;
    std::atomic<bool> stopAhead_{false};
    std::atomic<bool> backgroundHeld_{false};
};

}  // namespace eng
