/*
 * The root is worked out afresh on each call: a non-empty override wins, then a non-empty
 * environment variable, then the compiled-in source tree or a relative folder.
 */
#include "engine/scene/content_paths.h"

#include <cstdlib>

namespace eng {
namespace {
std::string& overrideRoot() {
    static std::string root;
    return root;
}
}  // namespace

std::string contentRoot() {
    if (!overrideRoot().empty()) return overrideRoot();
    if (const char* env = std::getenv("KAASU_CONTENT"); env && *env) return env;
#ifdef KAASU_SOURCE_DIR
    return std::string(KAASU_SOURCE_DIR) + "/content";
#else
    return "content";
#endif
}

void setContentRoot(std::string root) { overrideRoot() = std::move(root); }

}  // namespace eng
