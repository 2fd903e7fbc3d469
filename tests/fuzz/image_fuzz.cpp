// Image bytes from outside through every path that reads one: from memory
// (the image a particle file carries) through the one checked PNG decoder,
// into a texture and up to a renderer; and as a file, through the file
// reader every asset image takes (the texture cache's) and through the
// window icon's.
#include "fuzz_support.h"

#include "engine/render_internal.h"
#include "engine/storage.h"
#include "engine/texture.h"
#include "engine/video.h"

#include <SDL2/SDL.h>
#include <zlib.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

uint32_t be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Most mutations break a chunk's CRC, which the decoder refuses at once; the
// same bytes with every CRC made right again get as far as the decoding.
std::string with_crcs_mended(const uint8_t* data, size_t size) {
    std::string b(reinterpret_cast<const char*>(data), size);
    auto* p = reinterpret_cast<unsigned char*>(b.data());
    for (size_t pos = 8; pos + 12 <= b.size();) {
        const uint32_t length = be32(p + pos);
        if (length > b.size() - pos - 12) break;
        const uint32_t crc = uint32_t(crc32(0, p + pos + 4, uInt(length) + 4));
        for (int i = 0; i < 4; ++i) p[pos + 8 + length + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
        pos += size_t(length) + 12;
    }
    return b;
}

void check_and_upload(SDL_Surface* s) {
    if (!s) return;
    const int side = engine::max_image_side();
    fuzz::check(s->w > 0 && s->h > 0 && s->w <= side && s->h <= side, "a decoded image outside the size limit");
    const int w = s->w, h = s->h;
    auto tex = engine::Texture::fromSurface(s, "fuzz.png");
    if (!tex) return;
    fuzz::check(tex->pixelWidth() == w && tex->pixelHeight() == h, "the texture's size is not the image's");
    // The upload reads every pixel row of the kept copy.
    tex->gpu(fuzz::software_renderer().sdl());
}

void decode(const void* data, size_t size) {
    check_and_upload(engine::load_png_checked(SDL_RWFromConstMem(data, int(size))));
}

// The assets folder the file paths read from, made once for the run and
// removed at its end.
char g_assets[] = "/tmp/fuzz_image_XXXXXX";

const std::string& assets() {
    static const std::string dir = [] {
        fuzz::check(mkdtemp(g_assets) != nullptr, "no temporary folder");
        engine::set_assets_dir(g_assets);
        std::atexit([] {
            std::remove((std::string(g_assets) + "/fuzz.png").c_str());
            std::remove(g_assets);
        });
        return std::string(g_assets);
    }();
    return dir;
}

// The bytes as the asset file "fuzz.png", read as an asset image and as the
// window's icon (read even with no window).
void read_as_file(const uint8_t* data, size_t size) {
    const std::string path = assets() + "/fuzz.png";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
        fuzz::check(out.good(), "the input could not be written as a file");
    }
    check_and_upload(engine::load_png_file(engine::asset_path("fuzz.png")));
    fuzz::check(!engine::video_set_icon("fuzz.png"), "an icon set with no window");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_engine();
    fuzz::software_renderer();
    assets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > size_t(INT_MAX)) return 0;
    decode(data, size);
    read_as_file(data, size);
    const std::string mended = with_crcs_mended(data, size);
    if (mended.compare(0, std::string::npos, reinterpret_cast<const char*>(data), size) != 0)
        decode(mended.data(), mended.size());
    return 0;
}
