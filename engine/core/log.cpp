/*
 * Passes each line to the innermost live capture, then to stderr if the quiet flag and level allow
 * it.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace eng {
namespace {
LogCapture* activeCapture = nullptr;
bool quietLog = false;
LogLevel shownFrom = LogLevel::Info;
}  // namespace

void logLine(LogLevel level, std::string_view line) {
    if (activeCapture) activeCapture->lines_.emplace_back(line);
    if (quietLog || level < shownFrom) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a zero byte, so its length is given as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

void setLogQuiet(bool quiet) { quietLog = quiet; }
void setLogShownFrom(LogLevel level) { shownFrom = level; }

// previous_ links captures into a stack, so they must be destroyed in reverse order of creation.
LogCapture::LogCapture() : previous_(activeCapture) { activeCapture = this; }
LogCapture::~LogCapture() { activeCapture = previous_; }

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace eng
