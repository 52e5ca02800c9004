/*
 * Turns sample values and a format description into the bytes of a RIFF file. The Put functions
 * append little-endian integers to a byte vector; the sample helpers and FmtBody make chunk bodies
 * with them. WavBuilder wraps each body in its id, size and padding, in the order of the calls,
 * and Build puts the RIFF header in front. Nothing is validated, so a test can state a malformed
 * file as easily as a good one.
 */
#pragma once
// Builds small WAVE files in memory, so that reader tests state their input byte by byte.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine::test {

using Bytes = std::vector<std::uint8_t>;

// Low byte first; bits above the sixteenth are dropped, so PutU24 and PutU32 can hand over the
// whole value.
inline void PutU16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

inline void PutU24(Bytes& out, std::uint32_t v) {
    PutU16(out, v);
    out.push_back(static_cast<std::uint8_t>((v >> 16) & 0xff));
}

inline void PutU32(Bytes& out, std::uint32_t v) {
    PutU16(out, v);
    PutU16(out, v >> 16);
}

inline Bytes Pcm8(std::initializer_list<int> v) {
    Bytes out;
    for (int s : v) out.push_back(static_cast<std::uint8_t>(s));
    return out;
}

// A negative sample wraps to its two's complement: -32768 becomes 0xFFFF8000 and is stored as 00
// 80.
inline Bytes Pcm16(std::initializer_list<int> v) {
    Bytes out;
    for (int s : v) PutU16(out, static_cast<std::uint32_t>(s));
    return out;
}

// Takes a signed value or the raw 24-bit pattern, since just the low three bytes are kept: -1 and
// 0xFFFFFF store the same.
inline Bytes Pcm24(std::initializer_list<int> v) {
    Bytes out;
    for (int s : v) PutU24(out, static_cast<std::uint32_t>(s));
    return out;
}

inline Bytes Pcm32(std::initializer_list<std::int64_t> v) {
    Bytes out;
    for (std::int64_t s : v) PutU32(out, static_cast<std::uint32_t>(s));
    return out;
}

inline Bytes Float32(std::initializer_list<float> v) {
    Bytes out;
    for (float s : v) {
        std::uint32_t raw;
        // Copies the bit pattern, so a NaN or a value beyond 1 reaches the file as it is.
        std::memcpy(&raw, &s, sizeof raw);
        PutU32(out, raw);
    }
    return out;
}

// The 16-byte "fmt " body; blockAlign -1 means the consistent value.
inline Bytes FmtBody(int format, int channels, int rate, int bits, int blockAlign = -1) {
    Bytes b;
    // 16-bit stereo gives 2 * 16 / 8 = 4. The division truncates: 12-bit mono would give 1.
    const int align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
    PutU16(b, static_cast<std::uint32_t>(format));
    PutU16(b, static_cast<std::uint32_t>(channels));
    PutU32(b, static_cast<std::uint32_t>(rate));
    PutU32(b, static_cast<std::uint32_t>(rate * align));
    PutU16(b, static_cast<std::uint32_t>(align));
    PutU16(b, static_cast<std::uint32_t>(bits));
    return b;
}

// The "extensible" variant: the real format code sits at the front of a sub-format GUID.
inline Bytes ExtensibleFmtBody(int subFormat, int channels, int rate, int bits) {
    Bytes b = FmtBody(0xFFFE, channels, rate, bits);
    PutU16(b, 22);                                // size of the extension
    PutU16(b, static_cast<std::uint32_t>(bits));  // valid bits
    PutU32(b, channels == 1 ? 0x4 : 0x3);         // speaker mask
    PutU16(b, static_cast<std::uint32_t>(subFormat));
    // Completes the 16-byte GUID begun by the two-byte code above, which brings the body to 40
    // bytes.
    const std::uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    b.insert(b.end(), guidTail, guidTail + 14);
    return b;
}

class WavBuilder {
  public:
    WavBuilder& Chunk(const std::string& id, const Bytes& body) {
        // The id must have at least four characters; shorter ones would be read past their end.
        body_.insert(body_.end(), id.begin(), id.begin() + 4);
        PutU32(body_, static_cast<std::uint32_t>(body.size()));
        body_.insert(body_.end(), body.begin(), body.end());
        // Chunks start at even offsets. The pad byte is not counted in the size: a 3-byte body
        // says 3 but takes 4.
        if (body.size() % 2 != 0) body_.push_back(0);
        return *this;
    }
    WavBuilder& Fmt(int format, int channels, int rate, int bits) {
        return Chunk("fmt ", FmtBody(format, channels, rate, bits));
    }
    WavBuilder& Data(const Bytes& samples) { return Chunk("data", samples); }

    Bytes Build() const {
        Bytes out = {'R', 'I', 'F', 'F'};
        // The extra 4 counts the "WAVE" tag, which lies inside the RIFF chunk.
        PutU32(out, static_cast<std::uint32_t>(body_.size() + 4));
        out.insert(out.end(), {'W', 'A', 'V', 'E'});
        out.insert(out.end(), body_.begin(), body_.end());
        return out;
    }

  private:
    Bytes body_;
};

// A 16-bit file of `frames` frames whose every sample is `value`.
inline Bytes ConstantWav16(int channels, int rate, int frames, std::int16_t value) {
    Bytes samples;
    for (int i = 0; i < frames * channels; ++i) PutU16(samples, static_cast<std::uint16_t>(value));
    return WavBuilder().Fmt(1, channels, rate, 16).Data(samples).Build();
}

}  // namespace engine::test
