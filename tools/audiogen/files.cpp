// Sound files: MP3 through LAME, 16-bit PCM WAV written and read directly.
#include "audio.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace audiogen {
namespace {

// Turns a Sound into an MP3 or WAV file and reads 16-bit WAV files back. Both writers build the
// whole file in memory and hand it to write_bytes in one call, so an encoding error leaves the
// path untouched. WAV numbers pass through the small put and get helpers, which fix the byte order
// whatever the host uses. The public functions report failure by returning false with a short
// reason in error.
bool write_bytes(const std::string& path, const void* data, size_t n) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, n, f) == n;
    return std::fclose(f) == 0 && ok;
}

// Least significant byte first, as RIFF wants: 0x01020304 is appended as 04 03 02 01.
void put_u32(std::vector<unsigned char>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}
void put_u16(std::vector<unsigned char>& b, uint16_t v) {
    b.push_back(v & 0xff);
    b.push_back(v >> 8);
}
// The top byte is widened before its shift, because as an int a byte of 0x80 or more would run
// into the sign bit.
uint32_t get_u32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t get_u16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

bool write_mp3(const Sound& s, int kbps, const std::string& path, std::string& error) {
    lame_t lame = lame_init();
    if (!lame) {
        error = "LAME cannot start";
        return false;
    }
    lame_set_in_samplerate(lame, s.rate);
    lame_set_out_samplerate(lame, s.rate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 2);
    // The Info frame carries the encoder delay and padding, so a gapless
    // decoder gives back exactly our samples: loops stay seamless.
    lame_set_bWriteVbrTag(lame, 1);
    // The tag copy further down relies on the Info frame being at offset 0, so no ID3 tag may go
    // ahead of it.
    lame_set_write_id3tag_automatic(lame, 0);
    // The settings above take effect here and must come first. From lame_init on, each way out has
    // to close the encoder.
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        error = "LAME rejects the settings";
        return false;
    }

    // LAME's worst case is 1.25 bytes a sample plus 7200; the rest is headroom for the flush. 8000
    // samples get 33584 bytes.
    std::vector<unsigned char> mp3(s.size() * 5 / 4 + 7200 + 16384);
    size_t used = 0;
    const size_t chunk = 8192;
    bool ok = true;
    for (size_t at = 0; ok && at < s.size(); at += chunk) {
        const int n = int(std::min(chunk, s.size() - at));
        // The mono samples are passed as both left and right. The result is a byte count, or
        // negative on error, which max keeps from wrapping `used`.
        const int got = lame_encode_buffer_ieee_float(lame, s.samples.data() + at, s.samples.data() + at, n,
                                                      mp3.data() + used, int(mp3.size() - used));
        ok = got >= 0;
        used += size_t(std::max(got, 0));
    }
    if (ok) {
        // Drains the samples LAME still holds; the tag is fetched afterwards because it describes
        // the finished stream.
        const int got = lame_encode_flush(lame, mp3.data() + used, int(mp3.size() - used));
        ok = got >= 0;
        used += size_t(std::max(got, 0));
    }
    if (ok) {
        // LAME left a blank first frame for the tag: fill it in.
        unsigned char tag[4096];
        // When the tag does not fit, LAME returns the size it needs, so n is checked before
        // copying.
        const size_t n = lame_get_lametag_frame(lame, tag, sizeof tag);
        if (n > 0 && n <= sizeof tag && n <= used) std::memcpy(mp3.data(), tag, n);
    }
    lame_close(lame);
    if (!ok) {
        error = "LAME failed to encode";
        return false;
    }
    if (!write_bytes(path, mp3.data(), used)) {
        error = "cannot write the file";
        return false;
    }
    return true;
}

bool write_wav(const Sound& s, const std::string& path, std::string& error) {
    const uint32_t dataBytes = uint32_t(s.size() * 2);
    std::vector<unsigned char> b;
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header counts as 36.
    put_u32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put_u32(b, 16);
    put_u16(b, 1);  // PCM
    put_u16(b, 1);  // mono
    put_u32(b, uint32_t(s.rate));
    put_u32(b, uint32_t(s.rate * 2));
    put_u16(b, 2);
    put_u16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put_u32(b, dataBytes);
    // Without the clamp, louder samples would wrap to the opposite sign. Full scale becomes 32767
    // or -32767.
    for (float v : s.samples) put_u16(b, uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
    if (!write_bytes(path, b.data(), b.size())) {
        error = "cannot write the file";
        return false;
    }
    return true;
}

// Walks the chunks, skipping unknown ones, until it meets 16-bit data after a format chunk. A file
// that cannot be opened reads as empty and fails the header test. out.rate may already be changed
// when this returns false.
bool read_wav(const std::string& path, Sound& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return false;
    }
    int channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t len = get_u32(&b[at + 4]);
        const unsigned char* body = &b[at + 8];
        // A chunk that claims more than the file holds is cut to the bytes present.
        const size_t avail = std::min<size_t>(len, b.size() - at - 8);
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && avail >= 16) {
            channels = get_u16(body + 2);
            out.rate = int(get_u32(body + 4));
            bits = get_u16(body + 14);
        } else if (std::memcmp(&b[at], "data", 4) == 0 && channels > 0 && bits == 16) {
            // An incomplete last frame is dropped: 7 bytes of mono give 3 frames.
            const size_t frames = avail / (2 * size_t(channels));
            out.samples.resize(frames);
            for (size_t i = 0; i < frames; ++i)
                out.samples[i] = int16_t(get_u16(body + 2 * channels * i)) / 32768.0f;  // first channel
            return true;
        }
        // An odd chunk is followed by a pad byte its length does not count: a 5-byte body moves
        // `at` on by 14.
        at += 8 + len + (len & 1);
    }
    error = "no 16-bit PCM data in the WAV file";
    return false;
}

}  // namespace audiogen
