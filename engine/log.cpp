#include "engine/log.h"

#include "engine/safe_file.h"
#include "engine/storage.h"
#include "engine/trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
bool g_toStderr = true;
#else
bool g_toStderr = false;
#endif

// The log file of this run. Lines may come from more than one thread (a
// worker's complaint), so the file is written under a lock.
struct LogFile {
    std::mutex mutex;
    int fd = -1;
    std::string path;
    size_t written = 0, maxBytes = 0;
    std::string fullNote;  // the line that ends a full file
};
LogFile& logFile() {
    static LogFile f;
    return f;
}

std::string format(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(size_t(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(size_t(n));
    return out;
}

// How many bytes the UTF-8 sequence at `i` takes, or 0 when it is not one
// (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF,
// cut short).
size_t utf8_length(const std::string& s, size_t i) {
    const auto at = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned c = at(i);
    const auto cont = [&](size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return at(k) >= lo && at(k) <= hi; };
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c == 0xE0) return cont(i + 1, 0xA0) && cont(i + 2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(i + 1) && cont(i + 2) ? 3 : 0;
    if (c == 0xED) return cont(i + 1, 0x80, 0x9F) && cont(i + 2) ? 3 : 0;
    if (c == 0xF0) return cont(i + 1, 0x90) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(i + 1) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    if (c == 0xF4) return cont(i + 1, 0x80, 0x8F) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    return 0;
}

void escape_byte(std::string& out, unsigned char c) {
    char b[5];
    std::snprintf(b, sizeof b, "\\x%02X", unsigned(c));
    out += b;
}

std::string file_problem(const std::string& path, const std::string& why) {
    return "cannot write the log file '" + path + "': " + why + "; the log goes on in the trace alone";
}

void emit(const char* tag, const std::string& text, bool forUser);

// Said once for the file that failed (the caller holds no lock): on stderr
// and in the trace.
void say_file_problem(const std::string& what) { emit("log", what, true); }

// The line into the file, under the bound; "" or what went wrong, after
// which the file is closed.
std::string to_file(const std::string& line) {
    LogFile& f = logFile();
    std::lock_guard<std::mutex> lock(f.mutex);
    if (f.fd < 0) return "";
    std::string problem;
    if (f.written + line.size() + f.fullNote.size() > f.maxBytes) {
        // The last line this run writes: only when it fits, so the file never
        // holds more than its bound.
        if (f.written + f.fullNote.size() <= f.maxBytes && !write_all(f.fd, f.fullNote.data(), f.fullNote.size()))
            problem = file_problem(f.path, std::strerror(errno));
        ::close(f.fd);
        f.fd = -1;
        return problem;
    }
    if (!write_all(f.fd, line.data(), line.size())) {
        problem = file_problem(f.path, std::strerror(errno));
        ::close(f.fd);
        f.fd = -1;
        return problem;
    }
    f.written += line.size();
    return "";
}

void emit(const char* tag, const std::string& text, bool forUser) {
    const std::string line = printable_log_text(tag) + ": " + printable_log_text(text) + "\n";
    if (g_toStderr || forUser) std::fputs(line.c_str(), stderr);
    trace().record("log", {{"text", text}, {"tag", tag}});
    if (std::string problem = to_file(line); !problem.empty()) say_file_problem(problem);
}

// The body every entry point shares: the line formatted and sent on.
void emit_formatted(const char* tag, bool forUser, const char* fmt, va_list args) {
    emit(tag ? tag : "game", format(fmt, args), forUser);
}

}  // namespace

void debug_log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit_formatted(nullptr, false, fmt, args);
    va_end(args);
}

void debug_log_tagged(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit_formatted(tag, false, fmt, args);
    va_end(args);
}

void user_log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit_formatted(nullptr, true, fmt, args);
    va_end(args);
}

void user_log_tagged(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit_formatted(tag, true, fmt, args);
    va_end(args);
}

void set_log_to_stderr(bool on) { g_toStderr = on; }

bool log_to_stderr() { return g_toStderr; }

bool open_log_file(const std::string& path, size_t maxBytes) {
    close_log_file();
    std::string problem;
    {
        LogFile& f = logFile();
        std::lock_guard<std::mutex> lock(f.mutex);
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            problem = file_problem(path, S_ISLNK(st.st_mode) ? "it is a symbolic link" : "it is not a plain file");
        } else {
            // The last run's file is kept, one copy only. Should that fail,
            // this run's file starts over it.
            ::rename(path.c_str(), (path + ".old").c_str());
            // Not following a link and not waiting for a reader, should one
            // have been put there since.
            const int fd =
                ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
            if (fd < 0) {
                problem = file_problem(path, errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
            } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
                ::close(fd);
                problem = file_problem(path, "it is not a plain file");
            } else {
                f.fd = fd;
                f.path = path;
                f.written = 0;
                f.maxBytes = maxBytes;
                f.fullNote = "log: this run's log is full (" + byte_size_text(maxBytes) +
                             "); the rest of it is only in the trace\n";
            }
        }
    }
    if (!problem.empty()) say_file_problem(problem);
    return problem.empty();
}

void close_log_file() {
    LogFile& f = logFile();
    std::lock_guard<std::mutex> lock(f.mutex);
    if (f.fd >= 0) ::close(f.fd);
    f.fd = -1;
    f.path.clear();
}

std::string printable_log_text(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F)
                escape_byte(out, c);
            else
                out += char(c);
            ++i;
            continue;
        }
        const size_t n = utf8_length(text, i);
        // U+0080 to U+009F are controls too (U+009B starts an escape
        // sequence on some terminals).
        const bool control = n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (n == 0 || control) {
            for (size_t k = 0; k < (n == 0 ? 1 : n); ++k) escape_byte(out, static_cast<unsigned char>(text[i + k]));
            i += n == 0 ? 1 : n;
            continue;
        }
        out.append(text, i, n);
        i += n;
    }
    return out;
}

}  // namespace engine
