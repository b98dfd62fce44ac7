// kaasu: a window to ride in, or a headless run with a report.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_loop.h"
#include "app/nav_bake.h"
#include "app/options.h"

#ifndef KAASU_VERSION
// Used when the build defines no version of its own.
#define KAASU_VERSION "0"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const kaasu::ParseResult parsed = kaasu::parseOptions(args);
    // Errors come before help and version, so "--help --foo" exits with 2 and prints no usage.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "kaasu: %s (see kaasu --help)\n", parsed.error.c_str());
        return 2;
    }
    const kaasu::Options& o = parsed.options;
    if (o.help) {
        std::fputs(kaasu::usageText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("kaasu %s\n", KAASU_VERSION);
        return 0;
    }
    // Baking takes over the whole run: bakeShippedNav fills in its own options for each map, so a
    // --map given beside it has no effect.
    if (!o.bakeNavFolder.empty()) return kaasu::bakeShippedNav(o.bakeNavFolder);
    return kaasu::runGame(o);
}
