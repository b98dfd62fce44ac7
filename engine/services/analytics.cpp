/*
 * Turns each event into one JSON line and appends it to a file from a background thread. event
 * records the event in the journal, then queues the line under the mutex and wakes loop, which
 * takes everything queued as one batch and does the file work without the lock. wake_ tells the
 * writer of new lines or shutdown; idle_ tells flush that a batch is finished.
 */
#include "engine/services/analytics.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/services/service_journal.h"
#include "engine/services/service_queue.h"

namespace eng {

// thread_ is declared last in the class, so the mutex, conditions and flags that loop uses exist
// before it starts.
JsonLinesAnalytics::JsonLinesAnalytics(std::string path, ServiceQueue& queue, ServiceJournal& journal)
    : path_(std::move(path)), queue_(queue), journal_(journal), thread_([this] { loop(); }) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void JsonLinesAnalytics::event(const std::string& name, const AnalyticsParams& params) {
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [key, value] : params)
        std::visit([&](const auto& v) { fields[key] = v; }, value);
    journal_.analytics({{"name", name}, {"params", fields}});
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    std::string line = nlohmann::json{{"time", millis}, {"name", name}, {"params", fields}}.dump() + "\n";
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(std::move(line));
    }
    wake_.notify_one();
}

void JsonLinesAnalytics::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough: the writer may have taken the lines and still be writing them,
    // which writing_ shows.
    idle_.wait(lock, [&] { return lines_.empty() && !writing_; });
}

void JsonLinesAnalytics::loop() {
    for (;;) {
        std::deque<std::string> batch;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !lines_.empty(); });
            // The wait ends with an empty queue only when stopping, so lines queued before
            // destruction get their write attempt before the thread leaves.
            if (lines_.empty()) return;
            batch.swap(lines_);
            writing_ = true;
        }
        std::error_code ec;
        const auto folder = std::filesystem::path(path_).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        bool ok = false;
        if (std::FILE* f = std::fopen(path_.c_str(), "a")) {
            ok = true;
            for (const std::string& line : batch) ok = ok && std::fwrite(line.data(), 1, line.size(), f) == line.size();
            // The result of fclose counts too, because buffered data may fail to reach the file
            // only at that point.
            ok = std::fclose(f) == 0 && ok;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!ok && !failureTold_) {
                failureTold_ = true;
                queue_.postFromAnyThread([path = path_] { logWarning("analytics: cannot write " + path + "; events are dropped"); });
            }
            writing_ = false;
        }
        idle_.notify_all();
    }
}

}  // namespace eng
