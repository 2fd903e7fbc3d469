#include "engine/log.h"

#include "engine/trace.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {
namespace {

bool g_toStderr = true;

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

void emit(const char* tag, const std::string& text) {
    if (g_toStderr) std::fprintf(stderr, "%s: %s\n", tag, text.c_str());
    trace().record("log", {{"text", text}, {"tag", tag}});
}

}  // namespace

void debug_log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = format(fmt, args);
    va_end(args);
    emit("game", text);
}

void debug_log_tagged(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = format(fmt, args);
    va_end(args);
    emit(tag ? tag : "game", text);
}

void set_log_to_stderr(bool on) { g_toStderr = on; }

}  // namespace engine
