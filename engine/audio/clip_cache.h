#pragma once
// Made clips kept on disk between runs, so a later start reads a sound instead of making it
// again. One file per clip in a folder named by the maker's version, so a changed synthesizer
// finds an empty folder and makes everything anew. A file that is cut short, too long or not
// ours is ignored (the clip is made and the file written again); a folder that cannot be
// written only costs the time to make the clip next run. Safe to use from several threads and
// several processes: a file is written under a private name and renamed into place.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ClipCache {
public:
    // root: the game's cache folder (see defaultFolder); version: the maker's version text.
    ClipCache(const std::string& root, std::string_view version);

    // The samples stored for the clip, or nothing when there is no whole, valid file.
    std::optional<std::vector<float>> load(std::string_view name) const;
    // Best effort: returns false when the file could not be written.
    bool store(std::string_view name, const std::vector<float>& samples) const;

    const std::string& folder() const { return folder_; }

    // $XDG_CACHE_HOME/kaasu, else ~/.cache/kaasu (empty when neither can be found).
    static std::string defaultFolder();

private:
    std::string pathOf(std::string_view name) const;  // empty for a name unfit for a file
    std::string folder_;
};

}  // namespace eng
