/*
 * Runs queued jobs one at a time on a single thread; run adds them under the mutex, and loop takes
 * them from the front.
 */
#include "engine/services/service_worker.h"

#include <future>

namespace eng {

// thread_ is declared last, so the mutex, condition variable and queue exist before loop starts
// using them.
ServiceWorker::ServiceWorker() : thread_([this] { loop(); }) {}

ServiceWorker::~ServiceWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ServiceWorker::run(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

// The job captures locals by reference, which holds because this call waits; called from a job on
// this worker, it would wait for itself.
void ServiceWorker::runAndWait(std::function<void()> job) {
    std::promise<void> done;
    auto finished = done.get_future();
    run([&] {
        job();
        done.set_value();
    });
    finished.wait();
}

void ServiceWorker::loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            // Testing the queue, not stopping_, lets jobs queued before shutdown run first.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Called with the mutex released, so a job may itself call run.
        job();
    }
}

}  // namespace eng
