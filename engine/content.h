#pragma once
// Content that may come in while the game runs. Natively every file is on
// disk from the start; in a web page the content comes in packages the page
// fetches in the background and mounts into the assets folder
// (web/index.html). The engine knows content only by a name (the game asks
// by its screens' short names) and never blocks on it: it asks, and is told
// on the main thread once the content is in.

#include <functional>
#include <string>

namespace engine {

// Where content comes from: the platform's (all of it there at once
// natively; the page in a web build), or a test's.
class ContentSource {
public:
    virtual ~ContentSource() = default;
    // Every file of `name` can be opened now.
    virtual bool ready(const std::string& name) = 0;
    // Starts bringing `name` in (asked again while it comes: nothing new). A
    // source calls content_arrived() on the main thread when some has come.
    virtual void request(const std::string& name) = 0;
    // The game has stopped to wait for `name` (true), or waits no more
    // (false): the page shows a small indicator while a wait lasts.
    virtual void waiting(const std::string& name, bool waiting) = 0;
};

// Whether every file of `name` can be opened now.
bool content_ready(const std::string& name);
// Starts bringing `name` in, then runs `then` on the main thread once it is
// in: at once when it already is.
void when_content_ready(const std::string& name, std::function<void()> then);
// The game waits for `name` before it can go on (a screen change), or waits
// no more: a "content_wait" record {name, waiting}, and the source is told.
void content_wait(const std::string& name, bool waiting);
// What a source calls once content has come: runs the callbacks whose
// content is now ready, in the order they were asked.
void content_arrived();
// A test's source (null: the platform's again); the callbacks still waiting
// are dropped.
void set_content_source(ContentSource* source);

}  // namespace engine
