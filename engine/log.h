#pragma once
// The debug log. Every line goes into the trace as a "log" record {text, tag}
// and into the log file once one is open ("tag: text", one line each); the
// terminal (stderr) gets a copy only when asked (the command line's
// --verbose), so a game started from a terminal stays quiet. The web build,
// which has no file anyone could read, copies every line to stderr (the
// browser's console) instead.
//
// In the file and on stderr a line is text and nothing else: control bytes,
// the C1 controls and bytes that are not UTF-8 are written as \xNN, so no
// name or text from outside can end a line early, move a terminal's cursor or
// change its colours. The trace keeps the text as it was (JSON escapes it).

#include <cstddef>
#include <string>

namespace engine {

// printf-style; the default tag is "game".
void debug_log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void debug_log_tagged(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// A line for whoever runs the game (a real error: no display, nowhere to
// save, a file that could not be written; a run stopped from outside):
// logged as above, and on stderr even without --verbose.
void user_log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void user_log_tagged(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// The stderr copy of every line (--verbose); off by default, but on in the
// web build.
void set_log_to_stderr(bool on);
bool log_to_stderr();

// The log file's name in the writable folder, and the most bytes one run
// writes into it: far above a long play's log (a spa visit writes about
// 30 KB), low enough that no play can fill a disk.
constexpr const char* kLogFileName = "zorvane.log";
constexpr size_t kLogFileBytes = size_t(1) << 20;

// Starts writing the log to `path` (closing any file open before). A file
// already there, the last run's, is kept as `path` + ".old" (replacing the
// one before it), so the folder holds two runs' logs at most. This run's
// file holds at most `maxBytes`: the line that would pass the bound is
// replaced by one saying that the rest is only in the trace, and nothing is
// written after it. The file is private to the user (0600), and only a
// plain file is written: a pipe, a device or a symbolic link at `path` is
// refused, so the log never waits on a reader or writes anywhere else.
//
// A file that cannot be opened, or a write that fails later (a full disk),
// never stops the game: it is said once on stderr and in the trace, the
// file is closed and the log goes on in the trace alone. Returns whether the
// file is open.
bool open_log_file(const std::string& path, size_t maxBytes = kLogFileBytes);
void close_log_file();

// `text` as the file and stderr get it (see above).
std::string printable_log_text(const std::string& text);

}  // namespace engine
