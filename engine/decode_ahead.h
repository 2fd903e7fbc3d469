#pragma once
// Files decoded ahead of their use, off the main thread: named jobs run in
// the order asked, on one worker thread, and wait, decoded, until the main
// thread takes them. Taking a name still queued decodes it on the spot;
// taking one the worker has under way waits for it, so what is taken is
// always whole. Without threads (a page in the browser, or after
// setThreaded(false)) nothing runs until step() decodes the next job on the
// caller's thread. waitAll() returns once nothing is queued or under way,
// so a test never waits on a clock.
//
// A job must be safe on any thread: it reads and decodes, and asks nothing
// of the renderer, the mixer's channels or the trace. Its result (and any
// error text) travels back with it, since SDL's error is per thread.

#include <SDL2/SDL_thread.h>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

// A page in the browser has one thread: there the worker never starts (and
// no thread is ever made).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define GAME_DECODE_THREAD 0
#else
#define GAME_DECODE_THREAD 1
#endif

namespace engine {

inline constexpr bool kDecodeThread = GAME_DECODE_THREAD != 0;

template <class Result>
class DecodeAhead {
public:
    using Job = std::function<Result()>;
    // Frees a result nobody took (at clear() and destruction).
    explicit DecodeAhead(std::function<void(Result&)> release) : release_(std::move(release)) {}
    ~DecodeAhead() {
        stopWorker();
        for (auto& [name, r] : done_) release_(r);
    }
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    // Queues `job` under `name`, unless that name is queued, under way or
    // decoded and not taken yet. Returns at once.
    void ask(const std::string& name, Job job) {
        {
            std::lock_guard lock(m_);
            if (knowsLocked(name)) return;
            queue_.push_back({name, std::move(job)});
        }
        startWorker();
        work_.notify_one();
    }
    // The result of `name` if it was asked for (`here`: decoded now, on the
    // caller's thread, because it was still queued); nothing otherwise.
    std::optional<Result> take(const std::string& name, bool& here) {
        here = false;
        std::unique_lock lock(m_);
        auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const Entry& e) { return e.name == name; });
        if (queued != queue_.end()) {
            Job job = std::move(queued->job);
            queue_.erase(queued);
            lock.unlock();
            here = true;
            return job();
        }
        finished_.wait(lock, [&] { return inFlight_ != name; });
        auto it = done_.find(name);
        if (it == done_.end()) return std::nullopt;
        Result r = std::move(it->second);
        done_.erase(it);
        return r;
    }
    // Everything decoded and not taken yet, handed over.
    std::unordered_map<std::string, Result> takeFinished() {
        std::unordered_map<std::string, Result> out;
        std::lock_guard lock(m_);
        out.swap(done_);
        return out;
    }
    void waitAll() {
        if (!threaded_) {
            while (pending() != 0) step();
            return;
        }
        std::unique_lock lock(m_);
        finished_.wait(lock, [&] { return queue_.empty() && inFlight_.empty(); });
    }
    // Queued or under way.
    size_t pending() const {
        std::lock_guard lock(m_);
        return queue_.size() + (inFlight_.empty() ? 0 : 1);
    }
    void setThreaded(bool on) {
        if (!kDecodeThread) on = false;
        if (on == threaded_) return;
        if (!on) stopWorker();
        threaded_ = on;
        if (on && pending() != 0) {
            startWorker();
            work_.notify_one();
        }
    }
    bool threaded() const { return threaded_; }
    // Without the worker: decodes the next queued job here.
    void step() {
        if (threaded_) return;
        Entry e;
        {
            std::lock_guard lock(m_);
            if (queue_.empty()) return;
            e = std::move(queue_.front());
            queue_.pop_front();
        }
        Result r = e.job();
        std::lock_guard lock(m_);
        done_[e.name] = std::move(r);
    }
    // Drops the queue, waits for a job under way and frees every result.
    void clear() {
        std::unique_lock lock(m_);
        queue_.clear();
        finished_.wait(lock, [&] { return inFlight_.empty(); });
        for (auto& [name, r] : done_) release_(r);
        done_.clear();
    }

private:
    struct Entry {
        std::string name;
        Job job;
    };
    bool knowsLocked(const std::string& name) const {
        return inFlight_ == name || done_.count(name) != 0 ||
               std::any_of(queue_.begin(), queue_.end(), [&](const Entry& e) { return e.name == name; });
    }
    void startWorker() {
#if GAME_DECODE_THREAD
        if (!threaded_ || worker_.joinable()) return;
        stop_ = false;
        worker_ = std::thread([this] {
            run();
            // SDL keeps an error message per thread (a failed decode sets
            // one) and frees it only for threads it made itself.
            SDL_TLSCleanup();
        });
#endif
    }
    void stopWorker() {
        {
            std::lock_guard lock(m_);
            stop_ = true;
        }
        work_.notify_all();
        if (worker_.joinable()) worker_.join();
    }
    void run() {
        std::unique_lock lock(m_);
        for (;;) {
            work_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            Entry e = std::move(queue_.front());
            queue_.pop_front();
            inFlight_ = e.name;
            lock.unlock();
            Result r = e.job();
            lock.lock();
            done_[e.name] = std::move(r);
            inFlight_.clear();
            finished_.notify_all();
        }
    }

    std::function<void(Result&)> release_;
    mutable std::mutex m_;
    std::condition_variable work_;      // a job came, or the worker is to stop
    std::condition_variable finished_;  // a job is done
    std::deque<Entry> queue_;
    std::string inFlight_;  // the job the worker runs, empty when none
    std::unordered_map<std::string, Result> done_;
    bool stop_ = false;
    bool threaded_ = kDecodeThread;
    std::thread worker_;
};

}  // namespace engine
