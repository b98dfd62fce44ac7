#pragma once
// Builds objects from JSON content. An object is
//   { "name": "mopo", "tag": "seisoja", "active": true, "layer": 0,
//     "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//     "components": [ { "type": "BikeControl", "fields": { ... } } ],
//     "children": [ ... ],
//     "instance": "resourceName", "instanceOverrides": { "childPath": { "fields of a component type": ... } } }
// Field values that refer to objects are paths inside the same file ("Canvas/coins"), with a
// fallback to live objects of the world, or {"resource": "name"}. Errors name the file, the JSON
// pointer and what was expected. Awake runs only after every field of the file is set.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace eng {

class Resources;

class ContentLoader {
public:
    ContentLoader(World& world, Resources* resources) : world_(world), resources_(resources) {}

    // Builds every object of a scene document ({"objects": [...]}) into the world.
    void loadScene(const nlohmann::json& doc, const std::string& file);
    // Builds one object tree (a resource template or a scene object) under `parent`.
    GameObject& loadObject(const nlohmann::json& obj, const std::string& file, Transform* parent = nullptr);

    // Reads a content file; throws ContentError when it cannot be read, is not JSON or nests
    // deeper than maxDepth (the loader and generators walk it by recursion, so an absurdly deep
    // file would run out of stack).
    static nlohmann::json readFile(const std::string& path);
    static nlohmann::json parseText(const std::string& text, const std::string& path);
    static constexpr int maxDepth = 512;   // arrays and objects inside each other (about 250 levels of children)

private:
    struct Pending {
        Component* component = nullptr;
        const ComponentType* type = nullptr;
        const nlohmann::json* fields = nullptr;
        std::vector<std::string> pointer;
    };
    GameObject& build(const nlohmann::json& obj, LoadContext& ctx, Transform* parent,
                      std::vector<std::pair<GameObject*, bool>>& actives, std::vector<Pending>& pending,
                      std::vector<GameObject*>& roots);
    void finish(LoadContext& ctx, std::vector<std::pair<GameObject*, bool>>& actives, std::vector<Pending>& pending,
                std::vector<GameObject*>& roots);

    World& world_;
    Resources* resources_ = nullptr;
};

}  // namespace eng
