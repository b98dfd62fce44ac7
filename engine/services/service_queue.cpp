/*
 * Holds answers until drain() runs them. post() stores a finished action and expect() reserves a
 * slot that a worker fills through its ticket; both share one list, so due entries run in the
 * order of asking. Actions from postFromAnyThread() wait in a second, mutex-guarded list and run
 * after them.
 */
#include "engine/services/service_queue.h"

#include <utility>

namespace eng {

void ServiceQueue::Ticket::fulfil(Action action) {
    if (!state_) return;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        // The first answer counts; a later one is dropped.
        if (state_->fulfilled) return;
        state_->action = std::move(action);
        state_->fulfilled = true;
    }
    state_->done.notify_all();
}

void ServiceQueue::post(Ref<Object> owner, double dueTime, Action action) {
    Entry e;
    e.owner = owner;
    // Noted now, because a destroyed owner later tests false just like a null one.
    e.owned = owner.index() != 0;
    e.dueTime = dueTime;
    e.postedFrame = frame_;
    e.action = std::move(action);
    entries_.push_back(std::move(e));
}

ServiceQueue::Ticket ServiceQueue::expect(Ref<Object> owner, double dueTime) {
    Ticket ticket;
    ticket.state_ = std::make_shared<Ticket::State>();
    Entry e;
    e.owner = owner;
    e.owned = owner.index() != 0;
    e.dueTime = dueTime;
    e.postedFrame = frame_;
    e.ticket = ticket.state_;
    entries_.push_back(std::move(e));
    return ticket;
}

void ServiceQueue::postFromAnyThread(Action action) {
    std::lock_guard<std::mutex> lock(anyThreadMutex_);
    anyThread_.push_back(std::move(action));
}

void ServiceQueue::clear() {
    entries_.clear();
    std::lock_guard<std::mutex> lock(anyThreadMutex_);
    anyThread_.clear();
}

std::size_t ServiceQueue::pending() const {
    std::lock_guard<std::mutex> lock(anyThreadMutex_);
    return entries_.size() + anyThread_.size();
}

void ServiceQueue::drain(double now, std::int64_t frame) {
    frame_ = frame;
    // Take what is due first: an action may post again, and that post waits for a later frame.
    runNow_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // An entry posted in frame 7 waits for frame 8 even if its time has already come.
        if (e.postedFrame < frame && e.dueTime <= now)
            runNow_.push_back(std::move(e));
        else
            entries_[kept++] = std::move(e);
    }
    entries_.resize(kept);

    std::vector<Action> fromThreads;
    {
        // Swapped out so that the actions run without the mutex held and may themselves call
        // postFromAnyThread().
        std::lock_guard<std::mutex> lock(anyThreadMutex_);
        fromThreads.swap(anyThread_);
    }

    for (Entry& e : runNow_) {
        Action action;
        if (e.ticket) {
            std::unique_lock<std::mutex> lock(e.ticket->mutex);
            // Blocks until the worker answers, so every ticket handed out must be fulfilled.
            e.ticket->done.wait(lock, [&] { return e.ticket->fulfilled; });
            action = std::move(e.ticket->action);
        } else {
            action = std::move(e.action);
        }
        if (e.owned && !e.owner) continue;   // whoever asked is gone
        if (action) action();
    }
    runNow_.clear();
    for (Action& action : fromThreads)
        if (action) action();
}

}  // namespace eng
