#pragma once
// Named resource templates: object trees kept in a template world that never runs, copied into
// the live world by instantiate. A name resolves, in order, to a template built by code
// (`registerBuilder`), or to content/resources/<name>.json, which holds either an object tree or
// {"generator": "bike", "params": {...}} for families made by a registered generator.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace eng {

class Resources {
public:
    using Builder = std::function<GameObject&(World& templates)>;
    using Generator = std::function<GameObject&(World& templates, const nlohmann::json& params, const std::string& name)>;

    static Resources& instance();   // one of the engine's documented singletons

    GameObject* tryLoad(std::string_view name);
    GameObject& load(std::string_view name);   // throws MissingContent "no resource \"name\""
    bool exists(std::string_view name);

    void registerBuilder(std::string name, Builder builder);
    void registerGenerator(std::string name, Generator generator);
    World& templates() { return *templates_; }
    // Drops every cached template (a test changing content, or freeing memory between scenes).
    void unloadAll();

private:
    Resources();
    std::unique_ptr<World> templates_;
    std::unordered_map<std::string, Ref<GameObject>, StringHash, std::equal_to<>> cache_;
    std::unordered_map<std::string, Builder, StringHash, std::equal_to<>> builders_;
    std::unordered_map<std::string, Generator, StringHash, std::equal_to<>> generators_;
};

}  // namespace eng
