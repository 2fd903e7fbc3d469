#include "engine/background_save.h"

#include "engine/log.h"
#include "engine/safe_file.h"
#include "engine/trace.h"

#include <SDL2/SDL_thread.h>

#include <filesystem>
#include <map>
#include <memory>
#include <utility>

// A page without threads saves at once.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define GAME_SAVE_THREADS 0
#else
#define GAME_SAVE_THREADS 1
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#endif

namespace engine {
namespace {

struct Save {
    std::string path;
    SaveContents make;
    bool ok = false;
    long long bytes = 0;
    std::string error;
};

// The part that may run on the worker: nothing here logs or traces.
void run(Save& s) {
    std::vector<unsigned char> data;
    s.ok = s.make(data, s.error) && replace_file(s.path, data, s.error);
    if (s.ok)
        s.bytes = static_cast<long long>(data.size());
    else if (s.error.empty())
        s.error = "the contents could not be made";
}

// One file, however its path is spelt.
std::string key_of(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

struct Saver {
    std::unique_ptr<Save> save;  // asked for and not yet told
    std::map<std::string, bool> failed;
    int waits = 0;
#if GAME_SAVE_THREADS
    std::thread worker;
    std::mutex m;
    std::condition_variable cv;
    bool ended = true;      // guarded by m
    bool deferred = false;  // guarded by m
    bool go = true;         // guarded by m: the worker may begin
    ~Saver() {
        // A save still running at exit ends before the process does.
        if (!worker.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(m);
            go = true;
        }
        cv.notify_all();
        worker.join();
    }
#endif
};

Saver& saver() {
    static Saver s;
    return s;
}

// On the main thread, once the save has ended.
void tell(Saver& s) {
    const std::unique_ptr<Save> done = std::move(s.save);
    s.failed[key_of(done->path)] = !done->ok;
    if (done->ok)
        trace().record("file", {{"path", done->path}, {"bytes", done->bytes}});
    else
        user_log("Could not write \"%s\": %s; any earlier file of that name is kept", done->path.c_str(),
                 done->error.c_str());
}

}  // namespace

void save_in_background(const std::string& path, SaveContents make) {
    Saver& s = saver();
    finish_background_saves();
    s.save = std::make_unique<Save>();
    s.save->path = path;
    s.save->make = std::move(make);
#if GAME_SAVE_THREADS
    {
        std::lock_guard<std::mutex> lock(s.m);
        s.ended = false;
        s.go = !s.deferred;
    }
    Save* job = s.save.get();
    try {
        s.worker = std::thread([&s, job] {
            {
                std::unique_lock<std::mutex> lock(s.m);
                s.cv.wait(lock, [&s] { return s.go; });
            }
            run(*job);
            SDL_TLSCleanup();  // the thread's SDL error message, which SDL frees only for its own threads
            {
                std::lock_guard<std::mutex> lock(s.m);
                s.ended = true;
            }
            s.cv.notify_all();
        });
        return;
    } catch (const std::system_error&) {
        // No thread to be had: saved at once, as without threads.
        std::lock_guard<std::mutex> lock(s.m);
        s.ended = true;
    }
#endif
    run(*s.save);
}

void finish_background_saves() {
    Saver& s = saver();
    if (!s.save) return;
#if GAME_SAVE_THREADS
    if (s.worker.joinable()) {
        {
            std::lock_guard<std::mutex> lock(s.m);
            if (!s.ended) ++s.waits;
            s.go = true;
        }
        s.cv.notify_all();
        s.worker.join();
    }
#endif
    tell(s);
}

void report_finished_saves() {
    Saver& s = saver();
    if (!s.save) return;
#if GAME_SAVE_THREADS
    {
        std::lock_guard<std::mutex> lock(s.m);
        if (!s.ended) return;
    }
    if (s.worker.joinable()) s.worker.join();
#endif
    tell(s);
}

bool latest_save_failed(const std::string& path) {
    const auto& failed = saver().failed;
    const auto it = failed.find(key_of(path));
    return it != failed.end() && it->second;
}

void defer_background_saves(bool deferred) {
#if GAME_SAVE_THREADS
    std::lock_guard<std::mutex> lock(saver().m);
    saver().deferred = deferred;
#else
    (void)deferred;
#endif
}

int background_save_waits() { return saver().waits; }

}  // namespace engine
