#pragma once
// The analytics client, and its stand-in: named events with text or whole-number parameters,
// fire-and-forget. The stand-in's background writer appends one JSON line per event,
// {"time", "name", "params"}, to analytics.jsonl in the data folder; a frame never waits for it.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

class ServiceQueue;
class ServiceJournal;

using AnalyticsValue = std::variant<std::string, long long>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void event(const std::string& name, const AnalyticsParams& params = {}) = 0;
};

class JsonLinesAnalytics : public Analytics {
public:
    // A write failure is told once, through the queue, as one log line on the main thread.
    JsonLinesAnalytics(std::string path, ServiceQueue& queue, ServiceJournal& journal);
    ~JsonLinesAnalytics() override;   // writes what is queued, then joins
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void event(const std::string& name, const AnalyticsParams& params = {}) override;
    // Waits until every event so far is written (tests and the end of a run).
    void flush();
    const std::string& path() const { return path_; }

private:
    void loop();
    std::string path_;
    ServiceQueue& queue_;
    ServiceJournal& journal_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::string> lines_;
    bool writing_ = false;
    bool stopping_ = false;
    bool failureTold_ = false;
    std::thread thread_;
};

}  // namespace eng
