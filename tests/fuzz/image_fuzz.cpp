// Image bytes from outside (an asset file, the image a particle file
// carries) through the one checked PNG decoder, into a texture and up to a
// renderer.
#include "fuzz_support.h"

#include "engine/render_internal.h"
#include "engine/texture.h"

#include <SDL2/SDL.h>
#include <zlib.h>

#include <climits>
#include <cstddef>
#include <cstdint>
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

void decode(const void* data, size_t size) {
    SDL_Surface* s = engine::load_png_checked(SDL_RWFromConstMem(data, int(size)));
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_engine();
    fuzz::software_renderer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > size_t(INT_MAX)) return 0;
    decode(data, size);
    const std::string mended = with_crcs_mended(data, size);
    if (mended.compare(0, std::string::npos, reinterpret_cast<const char*>(data), size) != 0)
        decode(mended.data(), mended.size());
    return 0;
}
