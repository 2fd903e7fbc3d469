// Makes seeds for the particle-file fuzzer that carry their image: for each
// particle file given, three copies with the named PNG embedded as base64 of
// gzip, of zlib and of the plain file, instead of naming it.
//   embed_seeds OUT_DIR FILE.plist...   (the images are looked up beside each file)
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

bool read(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::string base64(const std::string& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        const size_t n = std::min<size_t>(3, in.size() - i);
        unsigned v = 0;
        for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? unsigned(static_cast<unsigned char>(in[i + k])) : 0u);
        for (size_t k = 0; k < 4; ++k) out += k <= n ? abc[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// windowBits 31 writes gzip, 15 zlib.
bool deflate_as(const std::string& in, int windowBits, std::string& out) {
    z_stream zs{};
    if (deflateInit2(&zs, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    out.assign(deflateBound(&zs, uLong(in.size())), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    const bool ok = deflate(&zs, Z_FINISH) == Z_STREAM_END;
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return ok;
}

// The text between the <string> after `key` and its end tag; npos when absent.
bool string_value(const std::string& text, const std::string& key, size_t& begin, size_t& end) {
    size_t k = text.find("<key>" + key + "</key>");
    if (k == std::string::npos) return false;
    begin = text.find("<string>", k);
    if (begin == std::string::npos) return false;
    begin += 8;
    end = text.find("</string>", begin);
    return end != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: embed_seeds OUT_DIR FILE.plist...\n");
        return 2;
    }
    const fs::path outDir = argv[1];
    int made = 0;
    for (int i = 2; i < argc; ++i) {
        const fs::path plist = argv[i];
        std::string text, image;
        size_t b = 0, e = 0;
        if (!read(plist, text) || !string_value(text, "textureFileName", b, e) ||
            !read(plist.parent_path() / text.substr(b, e - b), image))
            continue;
        // The file names no image any more: the fuzzer's folder has none.
        const std::string named = text.substr(0, b) + text.substr(e);
        const size_t at = named.find("</dict>");
        if (at == std::string::npos) continue;
        const struct {
            const char* suffix;
            int windowBits;  // 0: the plain image file
        } kinds[] = {{"gzip", 31}, {"zlib", 15}, {"png", 0}};
        for (const auto& k : kinds) {
            std::string payload = image;
            if (k.windowBits && !deflate_as(image, k.windowBits, payload)) continue;
            const std::string embedded = named.substr(0, at) + "    <key>textureImageData</key>\n    <string>" +
                                         base64(payload) + "</string>\n" + named.substr(at);
            std::ofstream out(outDir / (plist.stem().string() + "." + k.suffix + ".plist"), std::ios::binary);
            out << embedded;
            made += bool(out);
        }
    }
    std::printf("made %d seeds with embedded images\n", made);
    return 0;
}
