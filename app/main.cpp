// kaasu: a window to ride in, or a headless run with a report.
#include <cstdio>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "app/options.h"

#ifndef KAASU_VERSION
#define KAASU_VERSION "0"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const kaasu::ParseResult parsed = kaasu::parseOptions(args);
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
    if (o.headless) return kaasu::runHeadless(o);
    // Until the window exists, a plain start rides headless and reports.
    std::fprintf(stderr, "kaasu: no window in this build yet; running headless\n");
    kaasu::Options headless = o;
    headless.headless = true;
    headless.report = true;
    if (headless.seconds <= 0.0f) headless.seconds = 20.0f;
    return kaasu::runHeadless(headless);
}
