/*
 * Turns the bytes of a RIFF/WAVE sound into float stereo PCM. ReadWav wraps ReadWavOrSayWhy, which
 * walks the chunk list, has ParseFormat check the format chunk and remembers where the sample data
 * lies. Decoding starts only after the walk, so by then the format has been validated and the
 * sizes used for indexing agree with each other. A failing step writes its reason into one shared
 * string and returns nullopt, which ends the read.
 */
#include "engine/audio/wav_reader.h"

#include "engine/audio/ogg_container.h"

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* p) {
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool HasId(const std::uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

struct Format {
    std::uint16_t encoding = 0;  // kFormatPcm or kFormatFloat once resolved
    int channels = 0;
    std::uint32_t sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
};

std::optional<Format> ParseFormat(std::span<const std::uint8_t> body, std::string& reason) {
    const auto fail = [&](std::string why) {
        reason = std::move(why);
        return std::nullopt;
    };
    if (body.size() < 16) return fail("format chunk too short");
    Format f;
    f.encoding = ReadU16(&body[0]);
    f.channels = ReadU16(&body[2]);
    f.sampleRate = ReadU32(&body[4]);
    f.blockAlign = ReadU16(&body[12]);
    f.bitsPerSample = ReadU16(&body[14]);
    if (f.encoding == kFormatExtensible) {
        // cbSize(2) validBits(2) channelMask(4), then a GUID whose first two bytes are the
        // plain format code.
        if (body.size() < 40) return fail("format chunk too short");
        // From here on the code found in the GUID stands in for the extensible marker, so the
        // checks below and DecodeSample only deal with PCM or float.
        f.encoding = ReadU16(&body[24]);
    }
    if (f.encoding != kFormatPcm && f.encoding != kFormatFloat) {
        return fail("encoding " + std::to_string(f.encoding) + " is not PCM");
    }
    if (f.channels < 1 || f.channels > 2) {
        return fail(std::to_string(f.channels) + " channels (only mono and stereo play)");
    }
    // Checked before anything is decoded: a 1 Hz rate would make the resampler blow one
    // kilobyte up into hundreds of megabytes.
    if (f.sampleRate < static_cast<std::uint32_t>(kMinSoundRate) ||
        f.sampleRate > static_cast<std::uint32_t>(kMaxSoundRate)) {
        return fail("sample rate " + std::to_string(f.sampleRate) + " Hz outside 8000-192000");
    }
    const bool knownBits = f.encoding == kFormatFloat
                               ? f.bitsPerSample == 32
                               : (f.bitsPerSample == 8 || f.bitsPerSample == 16 ||
                                  f.bitsPerSample == 24 || f.bitsPerSample == 32);
    if (!knownBits) return fail(std::to_string(f.bitsPerSample) + "-bit samples");
    // Samples must be packed without padding, because the decoding loop steps by bytes per sample
    // alone. Stereo 16-bit needs 2 * 16 / 8 = 4; mono 24-bit stored in 4-byte blocks is refused,
    // since 3 is expected. Passing this also means blockAlign is at least 1, so it can be divided
    // by.
    if (f.blockAlign != f.channels * f.bitsPerSample / 8) return fail("inconsistent block size");
    return f;
}

// Scales integer samples so that the most negative value becomes -1 and the largest stays just
// below 1. For 16 bits, 0x8000 gives -1.0 and 0x7FFF gives 32767 / 32768. Relies on ParseFormat
// having limited the bit depths, as the default branch takes whatever is left to be 32 bits wide.
float DecodeSample(const std::uint8_t* p, const Format& f) {
    switch (f.bitsPerSample) {
        case 8:
            return (static_cast<int>(p[0]) - 128) / 128.0f;  // 8-bit WAVE is unsigned
        case 16:
            return static_cast<std::int16_t>(ReadU16(p)) / 32768.0f;
        case 24: {
            // Place the 24 bits at the top of a 32-bit word so the sign comes along.
            const std::uint32_t raw = (static_cast<std::uint32_t>(p[0]) << 8) |
                                      (static_cast<std::uint32_t>(p[1]) << 16) |
                                      (static_cast<std::uint32_t>(p[2]) << 24);
            // Dividing by 2^31 matches the shifted-up value: bytes 00 00 80 become 0x80000000,
            // which is -1.0.
            return static_cast<float>(static_cast<std::int32_t>(raw) / 2147483648.0);
        }
        default:
            if (f.encoding == kFormatFloat) {
                const std::uint32_t raw = ReadU32(p);
                float v;
                std::memcpy(&v, &raw, sizeof v);
                return v;
            }
            return static_cast<float>(static_cast<std::int32_t>(ReadU32(p)) / 2147483648.0);
    }
}

}  // namespace

namespace {
std::optional<PcmAudio> ReadWavOrSayWhy(std::span<const std::uint8_t> bytes, std::string& reason);
}  // namespace

bool LooksLikeWav(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 12 && HasId(&bytes[0], "RIFF") && HasId(&bytes[8], "WAVE");
}

std::optional<PcmAudio> ReadWav(std::span<const std::uint8_t> bytes, std::string* reason) {
    std::string why;
    auto pcm = ReadWavOrSayWhy(bytes, why);
    // The caller's string is touched only on failure; after a success it keeps its old content.
    if (!pcm && reason) *reason = why;
    return pcm;
}

namespace {

std::optional<PcmAudio> ReadWavOrSayWhy(std::span<const std::uint8_t> bytes, std::string& reason) {
    const auto fail = [&](std::string why) {
        reason = std::move(why);
        return std::nullopt;
    };
    if (!LooksLikeWav(bytes)) return fail("not a WAVE file");
    // The RIFF size may only shrink what we look at; writers that stream often leave it wrong
    // in the other direction.
    std::size_t end = bytes.size();
    const std::size_t riffEnd = std::size_t{8} + ReadU32(&bytes[4]);
    // A RIFF size of 36 in a 60-byte buffer ends the walk at byte 44. A size of 0 gives 8, which
    // is less than the 12-byte header, so it is ignored and the whole buffer is used.
    if (riffEnd >= 12 && riffEnd < end) end = riffEnd;

    std::optional<Format> format;
    // A view into the caller's bytes, not a copy. The separate flag is needed because a data chunk
    // of length zero is also an empty span, yet counts as present.
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t pos = 12;
    // Fewer than 8 bytes left cannot hold a chunk header, so such a tail is ignored.
    while (pos + 8 <= end) {
        const std::uint8_t* header = &bytes[pos];
        const std::size_t size = ReadU32(header + 4);
        const std::size_t bodyStart = pos + 8;
        // Compared by subtraction, which cannot wrap because the loop condition keeps bodyStart at
        // or below end.
        if (size > end - bodyStart) return fail("cut short");  // chunk runs past the file
        const auto body = bytes.subspan(bodyStart, size);
        if (HasId(header, "fmt ")) {
            if (format) return fail("two format chunks");
            format = ParseFormat(body, reason);
            if (!format) return std::nullopt;
        } else if (HasId(header, "data")) {
            if (haveData) return fail("two data chunks");
            data = body;
            haveData = true;
        }
        // Chunks are padded to an even length; a missing final pad byte is harmless.
        pos = bodyStart + size + (size & 1);
    }
    // Tested after the walk rather than at the data chunk, so the two chunks may come in either
    // order.
    if (!format) return fail("no format chunk");
    if (!haveData) return fail("no data chunk");

    // Rounds down, dropping an incomplete last frame: 10 bytes of 4-byte frames give 2 frames. The
    // limit below is checked before the sample buffer is allocated.
    const std::size_t frames = data.size() / static_cast<std::size_t>(format->blockAlign);
    if (frames > static_cast<std::size_t>(kMaxPcmFrames)) return fail("longer than three hours");
    const int bytesPerSample = format->bitsPerSample / 8;
    std::vector<float> interleaved(frames * static_cast<std::size_t>(format->channels));
    for (std::size_t i = 0; i < interleaved.size(); ++i) {
        interleaved[i] = DecodeSample(&data[i * bytesPerSample], *format);
    }
    auto stereo = ToStereo(interleaved, format->channels);
    if (!stereo) return fail("unsupported channel layout");
    return PcmAudio{static_cast<int>(format->sampleRate), std::move(*stereo)};
}

}  // namespace

}  // namespace engine
