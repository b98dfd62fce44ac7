#pragma once
// The engine's diagnostic log: plain lines. Tests capture it to check what was said.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

// Writes one line to stderr (unless quiet) and to the capture, when one is active.
void logLine(LogLevel level, std::string_view line);
inline void logInfo(std::string_view line) { logLine(LogLevel::Info, line); }
inline void logWarning(std::string_view line) { logLine(LogLevel::Warning, line); }
inline void logError(std::string_view line) { logLine(LogLevel::Error, line); }

// Silences stderr output (lines still reach a capture).
void setLogQuiet(bool quiet);
// Lines below `level` stay off stderr (they still reach a capture): a headless report keeps its
// stdout clean of chatter but still says what went wrong.
void setLogShownFrom(LogLevel level);

// Collects every line logged while it lives. Captures nest; the innermost gets the lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    friend void logLine(LogLevel, std::string_view);
    std::vector<std::string> lines_;
    LogCapture* previous_ = nullptr;
};

}  // namespace eng
