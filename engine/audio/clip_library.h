#pragma once
// Clips by name. The game's clips are synthesized at start; slow ones (the music) are made
// on background threads and added as pending: a lookup of a pending clip waits for it, so
// callers never see a half-made clip. All operations may be called from any thread.
#include "engine/audio/audio_clip.h"

#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ClipLibrary {
public:
    ClipLibrary() = default;
    ~ClipLibrary();  // waits for pending clips: their threads write into this library
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // Adds or replaces a clip under its own name.
    void add(ClipRef clip);
    void add(std::string name, std::vector<float> samples);

    // Starts making a clip on a background thread; until it is done the name is known
    // (contains() is true) and tryFind() waits for it.
    void addLater(std::string name, std::function<std::vector<float>()> make);

    // The clip, or null when no clip of that name exists. Waits when the clip is pending.
    ClipRef tryFind(std::string_view name);

    bool contains(std::string_view name) const;
    bool isReady(std::string_view name) const;  // known and not pending
    std::vector<std::string> names() const;     // sorted
    void waitAll();                             // until no clip is pending

private:
    struct Entry {
        ClipRef clip;
        std::shared_future<ClipRef> pending;  // valid while the clip is being made
    };
    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace eng
