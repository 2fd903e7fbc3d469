#pragma once
// Files replaced off the main thread: what a save writes is made (a picture
// encoded) and the file replaced through safe_file on a worker, so the frame
// that asked for it carries on at once. Where the build has no threads (a web
// page) the save is done at once instead, on the caller's thread; everything
// else below holds the same there.
//
// One save is in flight at a time: a save asked for while one is running
// waits for it first, so the file always ends up holding the latest one.
// What a save did is told on the main thread, once: a failure as one line
// in the log ("Could not write ..."), the earlier file of that name kept;
// a success as a "file" trace record {path, bytes}. It is told at the start
// of the frame after the save ends (the director asks every frame), or
// sooner when someone waits for it.

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Makes the new contents; false with `error` saying why.
using SaveContents = std::function<bool(std::vector<unsigned char>& out, std::string& error)>;

// Replaces the file at `path` with what `make` gives, in the background.
void save_in_background(const std::string& path, SaveContents make);

// Waits for the save in flight, if any, and tells what it did. Whatever
// needs the file to be the latest one asked for (a share of the picture,
// the screen that took it going away) calls this first.
void finish_background_saves();

// Tells what a save that has ended did, without waiting for one that has not.
void report_finished_saves();

// Whether the latest save of `path` asked for in this process failed, once
// told: the file there, if there is one, is not what was last asked for.
bool latest_save_failed(const std::string& path);

// For tests. While deferred, a save asked for does not begin until something
// waits for it (finish_background_saves), so a test sees the game carry on
// with its save in flight, and sees who waits for it.
void defer_background_saves(bool deferred);
// How many times finish_background_saves found a save that had not ended.
int background_save_waits();

}  // namespace engine
