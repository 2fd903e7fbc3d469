// Headless script text, as a user or a test hands it to the runner: parsed
// whole, and what the parser accepts must be safe for the runner to use.
#include "fuzz_support.h"

#include "engine/script.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

bool finite(engine::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Shot and dump names become file names inside the shots folder.
bool plain_file_name(const std::string& s) {
    return !s.empty() && s[0] != '.' && s.find('/') == std::string::npos && s.find('\0') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::ScriptCommand> commands;
    std::string error;
    if (!engine::parse_script(text, commands, error)) {
        fuzz::check(commands.empty(), "a refused script left commands behind");
        fuzz::check(error.rfind("line ", 0) == 0, "a refusal that names no line");
        return 0;
    }
    fuzz::check(error.empty(), "an accepted script with an error");
    int previousLine = 0;
    for (const engine::ScriptCommand& c : commands) {
        fuzz::check(c.line > previousLine, "commands out of line order");
        previousLine = c.line;
        fuzz::check(finite(c.a) && finite(c.b), "a point that is not finite");
        fuzz::check(std::isfinite(c.seconds) && c.seconds >= 0, "a duration that is negative or not finite");
        const int frames = engine::frames_for_seconds(c.seconds);
        fuzz::check(frames >= 0 && (c.seconds == 0 || frames >= 1), "a duration that takes no frame");
        if (c.kind == engine::ScriptCommand::Shot || c.kind == engine::ScriptCommand::Dump)
            fuzz::check(plain_file_name(c.name), "a shot or dump name that leaves the shots folder");
    }
    return 0;
}
