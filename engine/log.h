#pragma once
// The debug log: each line goes to stderr and into the trace as a "log"
// record {text, tag}.

namespace engine {

// printf-style; the default tag is "game".
void debug_log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void debug_log_tagged(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Silences the stderr copy (the trace still gets every line). Tests use it.
void set_log_to_stderr(bool on);

}  // namespace engine
