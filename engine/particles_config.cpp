/*
 * Reads a particle property list into a ParticleConfig and, as a separate step, decodes the image
 * text such a list may carry. For the list, pugixml builds a tree, the top dictionary is flattened
 * into a map of text, and lookups driven by a key table convert, check and clamp the values. For
 * the image, base64 is undone first and the result is inflated unless it is already a PNG. Both
 * entry points report failure by returning false with a reason in the error string.
 */
#include "engine/particles_config.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace engine {
namespace {

// A dictionary value as text: numbers, strings and booleans ("1"/"0").
using Entries = std::unordered_map<std::string, std::string>;

using FloatField = float& (*)(ParticleConfig&);

// One row of the table below, which lets a single loop read the float settings.
struct FloatKey {
    const char* key;
    // The table's captureless lambdas convert to this plain function pointer. Unlike a pointer to
    // member, it can reach nested fields such as posVar.x.
    FloatField field;
    // When true, a missing key fails the whole parse; when false, the config keeps its default.
    bool essential;
};

// Every numeric key the emitter reads, with where it goes.
const FloatKey kFloatKeys[] = {
    {"duration", [](ParticleConfig& c) -> float& { return c.duration; }, true},
    {"particleLifespan", [](ParticleConfig& c) -> float& { return c.life; }, true},
    {"particleLifespanVariance", [](ParticleConfig& c) -> float& { return c.lifeVar; }, false},
    {"angle", [](ParticleConfig& c) -> float& { return c.angle; }, false},
    {"angleVariance", [](ParticleConfig& c) -> float& { return c.angleVar; }, false},
    {"sourcePositionVariancex", [](ParticleConfig& c) -> float& { return c.posVar.x; }, false},
    {"sourcePositionVariancey", [](ParticleConfig& c) -> float& { return c.posVar.y; }, false},
    {"startParticleSize", [](ParticleConfig& c) -> float& { return c.startSize; }, false},
    {"startParticleSizeVariance", [](ParticleConfig& c) -> float& { return c.startSizeVar; }, false},
    {"finishParticleSize", [](ParticleConfig& c) -> float& { return c.endSize; }, false},
    {"finishParticleSizeVariance", [](ParticleConfig& c) -> float& { return c.endSizeVar; }, false},
    {"startColorRed", [](ParticleConfig& c) -> float& { return c.startColor.r; }, false},
    {"startColorGreen", [](ParticleConfig& c) -> float& { return c.startColor.g; }, false},
    {"startColorBlue", [](ParticleConfig& c) -> float& { return c.startColor.b; }, false},
    {"startColorAlpha", [](ParticleConfig& c) -> float& { return c.startColor.a; }, false},
    {"startColorVarianceRed", [](ParticleConfig& c) -> float& { return c.startColorVar.r; }, false},
    {"startColorVarianceGreen", [](ParticleConfig& c) -> float& { return c.startColorVar.g; }, false},
    {"startColorVarianceBlue", [](ParticleConfig& c) -> float& { return c.startColorVar.b; }, false},
    {"startColorVarianceAlpha", [](ParticleConfig& c) -> float& { return c.startColorVar.a; }, false},
    {"finishColorRed", [](ParticleConfig& c) -> float& { return c.endColor.r; }, false},
    {"finishColorGreen", [](ParticleConfig& c) -> float& { return c.endColor.g; }, false},
    {"finishColorBlue", [](ParticleConfig& c) -> float& { return c.endColor.b; }, false},
    {"finishColorAlpha", [](ParticleConfig& c) -> float& { return c.endColor.a; }, false},
    {"finishColorVarianceRed", [](ParticleConfig& c) -> float& { return c.endColorVar.r; }, false},
    {"finishColorVarianceGreen", [](ParticleConfig& c) -> float& { return c.endColorVar.g; }, false},
    {"finishColorVarianceBlue", [](ParticleConfig& c) -> float& { return c.endColorVar.b; }, false},
    {"finishColorVarianceAlpha", [](ParticleConfig& c) -> float& { return c.endColorVar.a; }, false},
    {"rotationStart", [](ParticleConfig& c) -> float& { return c.startSpin; }, false},
    {"rotationStartVariance", [](ParticleConfig& c) -> float& { return c.startSpinVar; }, false},
    {"rotationEnd", [](ParticleConfig& c) -> float& { return c.endSpin; }, false},
    {"rotationEndVariance", [](ParticleConfig& c) -> float& { return c.endSpinVar; }, false},
    {"speed", [](ParticleConfig& c) -> float& { return c.speed; }, false},
    {"speedVariance", [](ParticleConfig& c) -> float& { return c.speedVar; }, false},
    {"gravityx", [](ParticleConfig& c) -> float& { return c.gravity.x; }, false},
    {"gravityy", [](ParticleConfig& c) -> float& { return c.gravity.y; }, false},
    {"radialAcceleration", [](ParticleConfig& c) -> float& { return c.radialAccel; }, false},
    {"radialAccelVariance", [](ParticleConfig& c) -> float& { return c.radialAccelVar; }, false},
    {"tangentialAcceleration", [](ParticleConfig& c) -> float& { return c.tangentialAccel; }, false},
    {"tangentialAccelVariance", [](ParticleConfig& c) -> float& { return c.tangentialAccelVar; }, false},
    {"maxRadius", [](ParticleConfig& c) -> float& { return c.maxRadius; }, false},
    {"maxRadiusVariance", [](ParticleConfig& c) -> float& { return c.maxRadiusVar; }, false},
    {"minRadius", [](ParticleConfig& c) -> float& { return c.minRadius; }, false},
    {"minRadiusVariance", [](ParticleConfig& c) -> float& { return c.minRadiusVar; }, false},
    {"rotatePerSecond", [](ParticleConfig& c) -> float& { return c.rotatePerSecond; }, false},
    {"rotatePerSecondVariance", [](ParticleConfig& c) -> float& { return c.rotatePerSecondVar; }, false},
};

// Strips blanks and line ends from both sides. A null pointer or all-blank text gives an empty
// string.
std::string trimmed(const char* s) {
    std::string t(s ? s : "");
    const char* ws = " \t\r\n";
    size_t b = t.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    return t.substr(b, t.find_last_not_of(ws) - b + 1);
}

// A finite number, written in the C locale's way.
bool parse_number(const std::string& text, double& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    // from_chars accepts no leading plus sign, so "+5" has to be read from the 5 onwards.
    if (b != e && *b == '+') ++b;
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::from_chars(b, e, out);
    // Comparing with e refuses trailing text: "12px" stops after the 2. The isfinite test refuses
    // "inf" and "nan", which from_chars itself accepts.
    return ec == std::errc() && end == e && std::isfinite(out);
#else
    // A standard library without from_chars for numbers with a fraction (the
    // web build's): strtod, which reads the same numbers once what it takes
    // beyond them (leading space, hexadecimal, a second sign) is refused. The
    // web's C locale is the only one.
    if (b == e || std::isspace(static_cast<unsigned char>(*b)) || *b == '+') return false;
    const std::string digits(b, e);
    if (digits.find_first_of("xX") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(digits.c_str(), &end);
    // Overflow such as "1e999" shows up as ERANGE, which is why errno is cleared before the call.
    return errno != ERANGE && end == digits.c_str() + digits.size() && std::isfinite(out);
#endif
}

// The <dict> of the plist as key -> value text. Nested containers are
// skipped: the emitter uses none.
bool read_entries(const pugi::xml_node& dict, Entries& out, std::string& error) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        // Two keys in a row mean the first lost its value. That refuses the whole file, even if
        // the emitter never reads the key.
        if (!value || std::strcmp(value.name(), "key") == 0) {
            error = std::string("the key \"") + key.child_value() + "\" has no value";
            return false;
        }
        const std::string name = value.name();
        std::string text;
        // Booleans become digits so that parse_number can read them like any other value.
        if (name == "true" || name == "false")
            text.assign(1, name == "true" ? '1' : '0');
        else if (name == "real" || name == "integer" || name == "string")
            text = value.child_value();
        else
            continue;
        // When a key is repeated, the last readable value wins.
        out[trimmed(key.child_value())] = std::move(text);
    }
    return true;
}

// Looks up and converts one value. An absent optional key returns true and leaves out as it was,
// so a caller must either preload out with the default or check that the key exists before using
// it. A value that is present but malformed or blank fails even for an optional key.
bool number_of(const Entries& e, const char* key, bool essential, double& out, std::string& error) {
    auto it = e.find(key);
    if (it == e.end()) {
        if (essential) error = std::string("it lacks the key \"") + key + "\"";
        return !essential;
    }
    if (!parse_number(trimmed(it->second.c_str()), out)) {
        error = std::string("the key \"") + key + "\" is not a number";
        return false;
    }
    return true;
}

// An absent key and a blank value both give an empty string; the texture check in
// parse_particle_config treats them alike.
std::string string_of(const Entries& e, const char* key) {
    auto it = e.find(key);
    return it == e.end() ? std::string() : trimmed(it->second.c_str());
}

// Gives the six bits a base64 character stands for, or -1 for a character outside the alphabet,
// padding included.
int base64_value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Whitespace inside is allowed (files wrap long data); padding ends it.
bool base64_decode(const std::string& in, std::string& out) {
    out.clear();
    uint32_t bits = 0;
    int count = 0;
    for (unsigned char c : in) {
        if (c == '=') break;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        int v = base64_value(c);
        if (v < 0) return false;
        // Each character adds six bits at the bottom, and a byte is taken as soon as eight are
        // waiting. For "TWFu" the count goes 6, 12 (one byte out, 4 left), 10 (one out, 2 left), 8
        // (one out, 0 left), giving "Man". Bits already written drift upwards and are masked off
        // or fall out of the unsigned value.
        bits = (bits << 6) | uint32_t(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(char((bits >> count) & 0xff));
        }
    }
    // Fewer than eight leftover bits are dropped, and input that yields no byte at all counts as a
    // failure.
    return !out.empty();
}

// Inflates gzip or zlib data (zlib detects which from the header). The
// result is limited so that a hostile file cannot exhaust memory.
bool inflate_any(const std::string& in, std::string& out) {
    constexpr size_t kLimit = 32u << 20;
    z_stream zs{};
    // 15 is zlib's largest window, so streams made with any smaller one also fit; adding 32
    // switches on the header detection.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    out.clear();
    char buf[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        // The buffer is often only partly filled, above all on the last round, so only the bytes
        // produced are appended.
        out.append(buf, sizeof buf - zs.avail_out);
        // Tested after the append, so out can pass the limit by at most one buffer. Overwriting rc
        // ends the loop and makes the result false, even if the stream had just ended.
        if (out.size() > kLimit) rc = Z_MEM_ERROR;
        // Input used up with room left in the buffer means no more output can come, yet the end of
        // the stream was not seen. A full buffer proves nothing, so that case goes round again.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) rc = Z_DATA_ERROR;  // truncated
    }
    // The loop leaves by break or by its condition, not by return, so zlib's state is released on
    // success and failure alike.
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

}  // namespace

// Only the wrapping is undone here: inflated bytes are not checked to be an image, and a failed
// inflation can leave partial data in imageBytes.
bool decode_texture_data(const std::string& base64, std::string& imageBytes, std::string& error) {
    std::string raw;
    if (!base64_decode(base64, raw)) {
        error = "textureImageData is not base64";
        return false;
    }
    static const char kPngMagic[] = "\x89PNG";
    // No compressed stream can be mistaken for a PNG here: gzip starts with 0x1f, and the low half
    // of a zlib stream's first byte is 8, not 9.
    if (raw.compare(0, 4, kPngMagic) == 0) {
        imageBytes = std::move(raw);
        return true;
    }
    if (!inflate_any(raw, imageBytes)) {
        error = "textureImageData cannot be inflated";
        return false;
    }
    return true;
}

bool parse_particle_config(const std::string& xmlText, ParticleConfig& out, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xmlText.data(), xmlText.size());
    if (!parsed) {
        error = std::string("broken XML (") + parsed.description() + " at offset " +
                std::to_string(parsed.offset) + ")";
        return false;
    }
    // In pugixml, child on an empty node gives another empty node, so one test covers a missing
    // plist and a missing dict.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        error = "not a property list holding a dictionary";
        return false;
    }
    Entries entries;
    if (!read_entries(dict, entries, error)) return false;

    // Filled locally and moved to out at the very end, so a failed parse leaves the caller's
    // config untouched.
    ParticleConfig c;
    double v = 0;
    if (!number_of(entries, "maxParticles", true, v, error)) return false;
    // Clamped while still a double, because converting an out-of-range double to int is undefined.
    // A count of -5 becomes 0.
    c.maxParticles = int(std::clamp(std::round(v), 0.0, double(kMaxParticlesCap)));

    for (const FloatKey& k : kFloatKeys) {
        if (!number_of(entries, k.key, k.essential, v, error)) return false;
        // The presence test matters because v still holds the previous key's number when this key
        // is absent: a lifespan variance of 3 would otherwise become the angle. The clamp keeps
        // the float finite, so 1e300 is stored as 1e9.
        if (entries.count(k.key)) k.field(c) = float(std::clamp(v, -1e9, 1e9));
    }

    // Clears what the loop left behind, so that a file without emitterType gets gravity mode.
    v = 0;
    if (!number_of(entries, "emitterType", false, v, error)) return false;
    if (v != 0 && v != 1) {
        error = "emitterType " + string_of(entries, "emitterType") + " is unknown (0 gravity, 1 radius)";
        return false;
    }
    c.mode = v == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    // Which key is required depends on the mode, so the table's fixed flags cannot express it.
    const char* modeKey = c.mode == EmitterMode::Radius ? "maxRadius" : "speed";
    if (!entries.count(modeKey)) {
        error = std::string("it lacks the key \"") + modeKey + "\"";
        return false;
    }

    // Preloaded with the default, which then survives when the key is absent.
    v = c.blendSrc;
    if (!number_of(entries, "blendFuncSource", false, v, error)) return false;
    c.blendSrc = int(std::clamp(v, -1e6, 1e6));
    v = c.blendDst;
    if (!number_of(entries, "blendFuncDestination", false, v, error)) return false;
    c.blendDst = int(std::clamp(v, -1e6, 1e6));

    c.textureFileName = string_of(entries, "textureFileName");
    c.textureImageData = string_of(entries, "textureImageData");
    if (c.textureFileName.empty() && c.textureImageData.empty()) {
        error = "it names no texture (textureFileName or textureImageData)";
        return false;
    }

    // Make the absurd harmless.
    c.life = std::max(0.0f, c.life);
    // Any negative duration becomes -1, and ParticleSystem::update stops emission by time only
    // when the duration is zero or more.
    if (c.duration < 0) c.duration = -1;
    c.startSize = std::clamp(c.startSize, 0.0f, kMaxParticleSize);
    // Exactly -1 tells emit to keep each particle's starting size, so it must escape the clamp,
    // which would turn it into 0 and make particles shrink away. Other negatives, such as -2, do
    // become 0.
    if (c.endSize != -1) c.endSize = std::clamp(c.endSize, 0.0f, kMaxParticleSize);

    out = std::move(c);
    return true;
}

}  // namespace engine
