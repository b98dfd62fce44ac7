#pragma once
// One background thread that runs jobs in order. The advert stand-in answers from it, as the
// real advertising client does, and the analytics writer writes from one.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eng {

class ServiceWorker {
public:
    ServiceWorker();
    ~ServiceWorker();   // finishes the queued jobs, then joins
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    void run(std::function<void()> job);
    // Runs job on the worker and returns once it is done.
    void runAndWait(std::function<void()> job);
    std::thread::id id() const { return thread_.get_id(); }

private:
    void loop();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace eng
