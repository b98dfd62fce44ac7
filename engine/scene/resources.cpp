/*
 * Keeps one template object per resource name, made on first request in a separate World marked as
 * a template world. A name is sought in the cache, then among the registered builders, then as a
 * JSON file under the content root, which either names a generator or describes an object for
 * ContentLoader. Builders and generators stay registered through unloadAll, so later requests make
 * the templates again.
 */
#include "engine/scene/resources.h"

#include <filesystem>

#include "engine/scene/content_loader.h"
#include "engine/scene/content_paths.h"

namespace eng {

Resources& Resources::instance() {
    // Never destroyed: templates must not outlive the engine pieces their components use, so the
    // app unloads them explicitly before shutting those down, and nothing runs at process exit.
    static Resources* r = new Resources();
    return *r;
}

Resources::Resources() : templates_(std::make_unique<World>()) { templates_->setTemplateWorld(true); }

void Resources::registerBuilder(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
void Resources::registerGenerator(std::string name, Generator generator) {
    generators_[std::move(name)] = std::move(generator);
}

void Resources::unloadAll() {
    cache_.clear();
    templates_->clear();
}

// Checks for the file without reading it, so one with broken JSON still counts.
bool Resources::exists(std::string_view name) {
    if (cache_.count(name) || builders_.count(name)) return true;
    return std::filesystem::exists(contentRoot() + "/resources/" + std::string(name) + ".json");
}

GameObject* Resources::tryLoad(std::string_view name) {
    // A cached Ref whose object is gone gives null and falls through; the new object then replaces
    // the entry.
    if (auto it = cache_.find(name); it != cache_.end())
        if (GameObject* o = it->second.get()) return o;
    GameObject* made = nullptr;
    if (auto b = builders_.find(name); b != builders_.end()) {
        made = &b->second(*templates_);
    } else {
        const std::string path = contentRoot() + "/resources/" + std::string(name) + ".json";
        // Null means only that nothing has this name; a file that is there but broken throws
        // instead.
        if (!std::filesystem::exists(path)) return nullptr;
        const nlohmann::json doc = ContentLoader::readFile(path);
        if (doc.is_object() && doc.contains("generator")) {
            const std::string gen = doc["generator"].is_string() ? doc["generator"].get<std::string>() : "";
            auto g = generators_.find(gen);
            if (g == generators_.end()) throw ContentError(path + ": /generator: expected a known generator name");
            try {
                made = &g->second(*templates_, doc.value("params", nlohmann::json::object()), std::string(name));
            } catch (const nlohmann::json::exception& e) {
                // A generator reads its parameters with the JSON library's typed getters.
                throw ContentError(path + ": /params: a parameter of the wrong type or missing (" + e.what() + ")");
            }
        } else {
            ContentLoader loader(*templates_, this);
            made = &loader.loadObject(doc, path);
        }
    }
    // Reached only on success, so a load that threw leaves no new entry and the next call tries
    // again.
    cache_[std::string(name)] = Ref<GameObject>(made);
    return made;
}

GameObject& Resources::load(std::string_view name) {
    if (GameObject* o = tryLoad(name)) return *o;
    throw MissingContent("no resource \"" + std::string(name) + "\"");
}

}  // namespace eng
