#pragma once
// The one road by which every outside-service answer reaches the game: results are queued here
// and run on the main thread when the queue is drained at the start of a frame, never inside
// the call that asked for them.
//
// An entry carries the engine object that asked (its owner). When that owner has been destroyed
// by the time the entry is due, the entry is dropped: a component that left the scene never
// hears back.
//
// Entries from the main thread are due at a run time (the world's unscaled clock), and never in
// the frame that posted them. Worker threads answer through tickets: the main thread takes a
// ticket with the due time before it hands work to a worker, the worker fulfils it, and the drain
// waits for a due ticket's worker (its work is short), so a headless run delivers every answer
// in the same frame on every run.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/handle.h"

namespace eng {

class ServiceQueue {
public:
    using Action = std::function<void()>;

    // A worker's promise to answer. Fulfil it once, from any thread.
    class Ticket {
    public:
        void fulfil(Action action);

    private:
        friend class ServiceQueue;
        struct State;
        std::shared_ptr<State> state_;
    };

    // Runs action at the first drain at or after dueTime, and not before the next frame.
    // A null owner means nobody can go away: the entry always runs.
    void post(Ref<Object> owner, double dueTime, Action action);
    // Main thread: reserves a place for a worker's answer, due like post().
    Ticket expect(Ref<Object> owner, double dueTime);
    // Any thread: runs action at the next drain (the adverts' "run on the main thread" queue).
    void postFromAnyThread(Action action);

    // Main thread, once a frame: runs every due entry in the order they were posted.
    // now is the world's unscaled time, frame the frame counter.
    void drain(double now, std::int64_t frame);

    // Sets the frame that main-thread posts belong to (they run from the next one on).
    void setFrame(std::int64_t frame) { frame_ = frame; }
    std::size_t pending() const;
    // Forgets every entry, answered or not (a new configuration of the services).
    void clear();

private:
    struct Entry {
        Ref<Object> owner;
        bool owned = false;
        double dueTime = 0.0;
        std::int64_t postedFrame = 0;
        Action action;                            // main-thread posts
        std::shared_ptr<Ticket::State> ticket;    // worker answers
    };

    std::vector<Entry> entries_;    // main thread only
    std::vector<Entry> runNow_;     // scratch of drain(), reused
    std::int64_t frame_ = 0;

    mutable std::mutex anyThreadMutex_;
    std::vector<Action> anyThread_;
};

struct ServiceQueue::Ticket::State {
    std::mutex mutex;
    std::condition_variable done;
    bool fulfilled = false;
    Action action;
};

}  // namespace eng
