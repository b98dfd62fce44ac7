/*
 * Keeps the list of scene files and swaps the world's content from one scene to another. A plain
 * load request only records an index for endFrame to pick up, so objects that ask for a switch
 * mid-frame are not destroyed under their own code. loadSceneAsync spreads the work out:
 * beginFrame advances it by one stage per frame, and endFrame makes the switch. Both routes, and
 * the immediate loadNow, end in build, which empties the world before filling it.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/scene/content_loader.h"
#include "engine/scene/content_paths.h"
#include "engine/scene/resources.h"

namespace eng {

SceneManager::SceneManager(World& world) : world_(world) {
    for (int i = 0; i < 5; ++i) files_.push_back("scenes/scene" + std::to_string(i) + ".json");
}

void SceneManager::setSceneFiles(std::vector<std::string> files) { files_ = std::move(files); }

// File stems are tried across the whole list before any document is opened, so a stem match wins
// over a document's "name", even one at a lower index. The second pass reads files from disk until
// one matches and passes over those that raise ContentError.
int SceneManager::indexOfName(std::string_view name) const {
    for (int i = 0; i < sceneCount(); ++i)
        if (std::filesystem::path(files_[static_cast<std::size_t>(i)]).stem().string() == name) return i;
    for (int i = 0; i < sceneCount(); ++i) {
        const std::string path = contentRoot() + "/" + files_[static_cast<std::size_t>(i)];
        try {
            const nlohmann::json doc = ContentLoader::readFile(path);
            if (doc.is_object() && doc.value("name", "") == name) return i;
        } catch (const ContentError&) {
        }
    }
    return -1;
}

int SceneManager::indexOf(std::string_view numberOrName) const {
    if (!numberOrName.empty() && std::all_of(numberOrName.begin(), numberOrName.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // Digits past any scene (even past an int) name no scene.
        int i = 0;
        // With five scenes, "3" and "03" both give 3, "7" gives -1 by the count, and "99999999999"
        // gives -1 because from_chars reports it out of range.
        const auto [end, ec] = std::from_chars(numberOrName.data(), numberOrName.data() + numberOrName.size(), i);
        return ec == std::errc() && end == numberOrName.data() + numberOrName.size() && i < sceneCount() ? i : -1;
    }
    return indexOfName(numberOrName);
}

void SceneManager::loadScene(int index) {
    if (index < 0 || index >= sceneCount()) {
        logError("SceneManager: no scene " + std::to_string(index));
        return;
    }
    // A second request before the frame ends overwrites the first, so the last one wins.
    pending_ = index;
}

void SceneManager::loadScene(std::string_view name) {
    const int i = indexOfName(name);
    if (i < 0) {
        logError("SceneManager: no scene \"" + std::string(name) + "\"");
        return;
    }
    pending_ = i;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadSceneAsync(int index) {
    async_ = std::make_shared<AsyncSceneLoad>();
    if (index < 0 || index >= sceneCount()) {
        logError("SceneManager: no scene " + std::to_string(index));
        async_->isDone = true;
        async_->progress = 1.0f;
        return async_;
    }
    // An index of 0 or more marks a load in progress; beginFrame and endFrame do no asynchronous
    // work while it is -1.
    asyncIndex_ = index;
    asyncStage_ = 0;
    return async_;
}

void SceneManager::build(int index, const nlohmann::json& doc, const std::string& path) {
    world_.clear();
    active_ = index;
    activeName_ = doc.is_object() ? doc.value("name", std::filesystem::path(path).stem().string()) : "";
    world_.time().levelLoadTime = world_.time().time;
    ContentLoader loader(world_, &Resources::instance());
    loader.loadScene(doc, path);
}

void SceneManager::loadNow(int index) {
    if (index < 0 || index >= sceneCount()) throw ContentError("no scene " + std::to_string(index));
    const std::string path = contentRoot() + "/" + files_[static_cast<std::size_t>(index)];
    // The file is read before build is entered, so one that cannot be read throws while the
    // running scene is still whole.
    build(index, ContentLoader::readFile(path), path);
}

void SceneManager::beginFrame(World&) {
    if (!async_ || asyncIndex_ < 0) return;
    // Stage 0 reads and parses the scene file; stage 1 warms the resources it instances; then the
    // switch waits for allowSceneActivation and happens at the end of a frame.
    const std::string path = contentRoot() + "/" + files_[static_cast<std::size_t>(asyncIndex_)];
    if (asyncStage_ == 0) {
        try {
            asyncDoc_ = ContentLoader::readFile(path);
        } catch (const ContentError& e) {
            logError(e.what());
            // The handle ends as done with progress still at 0, and the index of -1 stops the read
            // from being retried next frame.
            async_->isDone = true;
            asyncIndex_ = -1;
            return;
        }
        async_->progress = 0.45f;
        asyncStage_ = 1;
    } else if (asyncStage_ == 1) {
        if (asyncDoc_.is_object() && asyncDoc_.contains("objects") && asyncDoc_["objects"].is_array())
            for (const auto& o : asyncDoc_["objects"])
                if (o.is_object() && o.contains("instance") && o["instance"].is_string())
                    Resources::instance().tryLoad(o["instance"].get<std::string>());
        async_->progress = 0.9f;
        asyncStage_ = 2;
    }
}

void SceneManager::endFrame(World&) {
    if (async_ && asyncIndex_ >= 0 && asyncStage_ == 2 && async_->allowSceneActivation) {
        const int index = asyncIndex_;
        // Reset before build, so a scene that throws is logged once rather than rebuilt every
        // frame.
        asyncIndex_ = -1;
        const std::string path = contentRoot() + "/" + files_[static_cast<std::size_t>(index)];
        nlohmann::json doc = std::move(asyncDoc_);
        try {
            build(index, doc, path);
        } catch (const std::exception& e) {
            logError(e.what());
        }
        async_->progress = 1.0f;
        async_->isDone = true;
        // A pending plain load stays recorded for a later frame end, so one call never builds two
        // scenes.
        return;
    }
    if (pending_ < 0) return;
    const int index = pending_;
    pending_ = -1;
    try {
        loadNow(index);
    } catch (const std::exception& e) {
        logError(e.what());
    }
}

}  // namespace eng
