#include "engine/script.h"

#include <cctype>
#include <cfloat>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {
namespace {

// Keep absurd waits representable; two billion frames is over a year.
constexpr double kMaxFrames = 2e9;

std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// A finite decimal number written in full ("12", "-3.5", "1e7"); nothing
// else (strtod would take "0x10", "infinity" and "nan" too).
bool parse_number(const std::string& s, double& out) {
    if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// Shot and dump names become file names inside the shots folder: one plain
// word, so a script can never write anywhere else.
bool valid_name(const std::string& s) {
    if (s.empty() || s[0] == '.') return false;
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

struct Syntax {
    const char* word;
    ScriptCommand::Kind kind;
    int numbers;  // numeric arguments
    const char* usage;
};

const Syntax kSyntax[] = {
    {"wait", ScriptCommand::Wait, 1, "wait SECONDS"},
    {"down", ScriptCommand::Down, 2, "down X Y"},
    {"move", ScriptCommand::Move, 2, "move X Y"},
    {"up", ScriptCommand::Up, 2, "up X Y"},
    {"tap", ScriptCommand::Tap, 2, "tap X Y"},
    {"drag", ScriptCommand::Drag, 5, "drag X1 Y1 X2 Y2 SECONDS"},
    {"slide", ScriptCommand::Slide, 3, "slide X Y SECONDS"},
};

// Parses one line (comment already removed, not blank) into `cmd`; returns
// an empty string or what is wrong.
std::string parse_line(const std::vector<std::string>& w, ScriptCommand& cmd) {
    const std::string& word = w[0];
    for (const Syntax& s : kSyntax) {
        if (word != s.word) continue;
        if (int(w.size()) - 1 != s.numbers)
            return "'" + word + "' takes " + std::to_string(s.numbers) + " number(s): " + s.usage;
        double v[5] = {};
        for (int i = 0; i < s.numbers; ++i) {
            if (!parse_number(w[i + 1], v[i])) return "'" + w[i + 1] + "' is not a number (" + s.usage + ")";
            // Points are floats: a number beyond their range has no value there.
            if (std::fabs(v[i]) > FLT_MAX) return "'" + w[i + 1] + "' is out of range (" + s.usage + ")";
        }
        cmd.kind = s.kind;
        if (s.kind == ScriptCommand::Wait) {
            cmd.seconds = v[0];
        } else {
            cmd.a = {float(v[0]), float(v[1])};
            if (s.kind == ScriptCommand::Drag) {
                cmd.b = {float(v[2]), float(v[3])};
                cmd.seconds = v[4];
            } else if (s.kind == ScriptCommand::Slide) {
                cmd.seconds = v[2];
            }
        }
        if (cmd.seconds < 0) return "a duration cannot be negative (" + std::string(s.usage) + ")";
        if (cmd.seconds * 60 > kMaxFrames)
            return "a duration cannot exceed " + std::to_string(int(kMaxFrames / 60)) + " seconds (" + s.usage + ")";
        return "";
    }
    if (word == "key") {
        if (w.size() == 2 && w[1] == "back") cmd.kind = ScriptCommand::KeyBack;
        else if (w.size() == 2 && w[1] == "other") cmd.kind = ScriptCommand::KeyOther;
        else return "'key' takes 'back' or 'other'";
        return "";
    }
    if (word == "shot" || word == "dump") {
        if (w.size() != 2) return "'" + word + "' takes one name: " + word + " NAME";
        if (!valid_name(w[1]))
            return "'" + w[1] + "' is not a valid name (letters, digits, '_', '-' and '.', not starting with '.')";
        cmd.kind = word == "shot" ? ScriptCommand::Shot : ScriptCommand::Dump;
        cmd.name = w[1];
        return "";
    }
    return "unknown command '" + word + "'";
}

}  // namespace

bool parse_script(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> words = split_words(line);
        if (words.empty()) continue;
        ScriptCommand cmd;
        cmd.line = number;
        if (std::string why = parse_line(words, cmd); !why.empty()) {
            error = "line " + std::to_string(number) + ": " + why;
            out.clear();
            return false;
        }
        out.push_back(cmd);
    }
    return true;
}

int frames_for_seconds(double seconds) {
    if (!(seconds > 0)) return 0;
    double frames = seconds * 60.0;
    if (frames > kMaxFrames) return int(kMaxFrames);  // before rounding: llround overflows
    return std::max(1, int(std::llround(frames)));
}

}  // namespace engine
