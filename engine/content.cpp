/*
 * Runs callbacks once the content they name can be used, asking a replaceable source what is
 * ready. A callback for ready content runs at once; otherwise it is queued and the source is asked
 * to fetch. An arrival carries no name, so it rechecks the whole queue and runs what has become
 * ready. Off the web the platform source counts everything as ready, so it never leaves a callback
 * queued.
 */
#include "engine/content.h"

#include "engine/trace.h"

#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
// The page's side (Module.page.content in web/index.html): it knows which
// packages each name needs, fetches them (again after a failure) and calls
// page_content_arrived once one is mounted. A page without it has everything.
EM_JS(int, page_content_ready, (const char* name), {
    if (!Module.page || !Module.page.content) return 1;
    return Module.page.content.ready(UTF8ToString(name)) ? 1 : 0;
});
EM_JS(void, page_content_request, (const char* name), {
    if (Module.page && Module.page.content) Module.page.content.request(UTF8ToString(name));
});
EM_JS(void, page_content_waiting, (const char* name, int waiting), {
    if (Module.page && Module.page.content) Module.page.content.waiting(UTF8ToString(name), waiting !== 0);
});

class PageSource : public ContentSource {
public:
    bool ready(const std::string& name) override { return page_content_ready(name.c_str()) != 0; }
    void request(const std::string& name) override { page_content_request(name.c_str()); }
    void waiting(const std::string& name, bool waiting) override { page_content_waiting(name.c_str(), waiting); }
};
#else
// Everything is on disk.
class PageSource : public ContentSource {
public:
    bool ready(const std::string&) override { return true; }
    void request(const std::string&) override {}
    void waiting(const std::string&, bool) override {}
};
#endif

ContentSource& platform_source() {
    static PageSource source;
    return source;
}

ContentSource* g_source = nullptr;
ContentSource& source() { return g_source ? *g_source : platform_source(); }

std::vector<std::pair<std::string, std::function<void()>>>& callbacks() {
    static std::vector<std::pair<std::string, std::function<void()>>> waiting;
    return waiting;
}

}  // namespace

bool content_ready(const std::string& name) { return source().ready(name); }

void when_content_ready(const std::string& name, std::function<void()> then) {
    if (source().ready(name)) {
        then();
        return;
    }
    // Queued before the request, so a source that reports an arrival from inside request() still
    // finds this callback.
    callbacks().emplace_back(name, std::move(then));
    source().request(name);
}

void content_wait(const std::string& name, bool waiting) {
    trace().record("content_wait", {{"name", name}, {"waiting", waiting}});
    source().waiting(name, waiting);
}

void content_arrived() {
    // A callback may ask for more: those wait for the next arrival.
    std::vector<std::pair<std::string, std::function<void()>>> due, still;
    // Sorts every entry before running any, keeping the order they were asked in. With two waiting
    // on A and one on B, A's arrival runs two and keeps one.
    for (auto& entry : callbacks()) (source().ready(entry.first) ? due : still).push_back(std::move(entry));
    // Put back before the callbacks run, so what they queue is not overwritten.
    callbacks() = std::move(still);
    for (auto& entry : due) entry.second();
}

// Takes no ownership: the source must outlive its use here. Null restores the platform's own;
// callbacks still waiting are dropped unrun.
void set_content_source(ContentSource* s) {
    g_source = s;
    callbacks().clear();
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE void page_content_arrived() { engine::content_arrived(); }
#endif
