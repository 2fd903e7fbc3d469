// PNG bytes from outside through the checked decoder: a file whose chunks
// run past its end is refused before the decoder reads a byte that is not
// there (the image library would go on with stale bytes, for ever on some
// files).
#include "engine/render_internal.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A read-only stream over `bytes` that counts reads made at its end, with
// nothing left to read. Past the end it hands out 0xff bytes, which the
// decoder refuses as a chunk length, so a decoder let loose on them stops
// instead of spinning.
struct CountingStream {
    std::string bytes;
    Sint64 pos = 0;
    int readsPastEnd = 0;

    SDL_RWops* open() {
        SDL_RWops* rw = SDL_AllocRW();
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = this;
        rw->size = [](SDL_RWops* c) -> Sint64 { return Sint64(self(c).bytes.size()); };
        rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
            CountingStream& s = self(c);
            const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s.pos : Sint64(s.bytes.size());
            if (base + offset < 0) return SDL_SetError("seek before the start");
            return s.pos = base + offset;
        };
        rw->read = [](SDL_RWops* c, void* out, size_t size, size_t count) -> size_t {
            CountingStream& s = self(c);
            const size_t want = size * count;
            const size_t left = size_t(std::max<Sint64>(0, Sint64(s.bytes.size()) - s.pos));
            const size_t n = std::min(want, left);
            if (n) std::memcpy(out, s.bytes.data() + s.pos, n);
            if (n < want) std::memset(static_cast<char*>(out) + n, 0xff, want - n);
            if (want && !n) ++s.readsPastEnd;
            s.pos += Sint64(n);
            return size ? n / size : 0;
        };
        rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
        rw->close = [](SDL_RWops* c) -> int {
            SDL_FreeRW(c);
            return 0;
        };
        return rw;
    }
    static CountingStream& self(SDL_RWops* c) { return *static_cast<CountingStream*>(c->hidden.unknown.data1); }
};

std::string encoded(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 90, 255));
    std::vector<unsigned char> png;
    EXPECT_TRUE(engine::encode_png(s, png)) << SDL_GetError();
    SDL_FreeSurface(s);
    return std::string(png.begin(), png.end());
}

std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16 & 0xff), char(v >> 8 & 0xff), char(v & 0xff)};
}

// Where the chunk of `type` starts (its length field).
size_t chunk_at(const std::string& png, const char* type) {
    size_t at = png.find(type);
    EXPECT_NE(at, std::string::npos) << type;
    return at - 4;
}

uint32_t length_at(const std::string& png, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(png.data() + at);
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

TEST(PngChunks, AFileWhoseChunksRunPastItsEndIsRefusedUnread) {
    const std::string good = encoded(32, 24);
    {
        CountingStream stream{good};
        SDL_Surface* s = engine::load_png_checked(stream.open());
        ASSERT_NE(s, nullptr) << SDL_GetError();
        EXPECT_EQ(s->w, 32);
        EXPECT_EQ(s->h, 24);
        SDL_FreeSurface(s);
        EXPECT_EQ(stream.readsPastEnd, 0);
    }

    const size_t afterHeader = chunk_at(good, "IHDR") + 12 + 13;
    const size_t data = chunk_at(good, "IDAT"), end = chunk_at(good, "IEND");
    std::string longData = good;
    longData.replace(data, 4, be32(length_at(good, data) + 100));
    std::string hugeData = good;
    hugeData.replace(data, 4, be32(0x80000000u));
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        // What the fuzzer found: a background-colour chunk far longer than
        // the file, then the end chunk; it kept the decoder busy for good.
        {"an ancillary chunk claiming more than the file holds",
         good.substr(0, afterHeader) + be32(64006) + "bKGD" + std::string(32, '\x16') + good.substr(end)},
        {"image data claiming more than the file holds", longData},
        {"image data longer than a chunk may be", hugeData},
        {"cut off inside the image data", good.substr(0, data + 8 + length_at(good, data) / 2)},
        {"cut off before the end chunk", good.substr(0, end)},
        {"cut off inside the end chunk", good.substr(0, good.size() - 2)},
        {"the signature and header alone", good.substr(0, afterHeader)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CountingStream stream{c.bytes};
        SDL_Surface* s = engine::load_png_checked(stream.open());
        EXPECT_EQ(s, nullptr);
        if (s) SDL_FreeSurface(s);
        EXPECT_EQ(stream.readsPastEnd, 0);
    }
}

}  // namespace
