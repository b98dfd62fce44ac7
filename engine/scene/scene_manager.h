#pragma once
// Scenes by index and by name. A load takes effect at the end of the frame: every object of the
// running scene is destroyed and the new scene's content is built. An asynchronous load reports
// progress from 0 to 1 and a done flag while it reads the scene, then switches at a frame end.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace eng {

struct AsyncSceneLoad {
    float progress = 0.0f;   // 0 to 1
    bool isDone = false;
    bool allowSceneActivation = true;
};

class SceneManager : public WorldSystem {
public:
    explicit SceneManager(World& world);
    int order() const override { return 1000; }   // after the other systems' end-of-frame work

    // Scene files by index, relative to the content root ("scenes/scene1.json").
    void setSceneFiles(std::vector<std::string> files);
    int sceneCount() const { return static_cast<int>(files_.size()); }
    const std::string& sceneFile(int index) const { return files_.at(static_cast<std::size_t>(index)); }
    // A number ("2") or a name (the file stem or the document's "name"); -1 when there is none.
    int indexOf(std::string_view numberOrName) const;

    void loadScene(int index);                          // at the end of this frame
    void loadScene(std::string_view name);              // by the document's "name" or the file stem
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int index);
    void loadNow(int index);                            // immediately (app start, tests); throws ContentError

    int activeSceneIndex() const { return active_; }
    const std::string& activeSceneName() const { return activeName_; }
    bool loadPending() const { return pending_ >= 0; }

    void beginFrame(World&) override;
    void endFrame(World&) override;

private:
    int indexOfName(std::string_view name) const;
    void build(int index, const nlohmann::json& doc, const std::string& path);

    World& world_;
    std::vector<std::string> files_;
    int active_ = -1;
    std::string activeName_;
    int pending_ = -1;
    std::shared_ptr<AsyncSceneLoad> async_;
    int asyncIndex_ = -1;
    nlohmann::json asyncDoc_;
    int asyncStage_ = 0;
};

}  // namespace eng
