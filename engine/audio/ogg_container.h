#pragma once
// Checks the Ogg pages of a Vorbis file before any decoder sees its bytes. The decoders trust
// the container far more than a file from disk deserves (a page whose segment table claims
// more than the file holds was enough to crash one), so only a stream whose pages are whole,
// checksummed, in sequence and of one logical stream, and whose identification header asks for
// something we can play, gets through.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// Sound rates outside this range are refused by every decoder: below it nothing is worth
// hearing, above it the resampler only spends memory.
inline constexpr int kMinSoundRate = 8000;
inline constexpr int kMaxSoundRate = 192000;

struct OggVorbisStream {
    int channels = 0;
    int sampleRate = 0;
    // The stream's whole pages. A stream cut short ends at its last whole page: what is before
    // the cut still plays.
    std::size_t wholeBytes = 0;
};

// The stream's shape, or nullopt with the reason in `reason`: not Ogg, a page that runs past
// the file or fails its checksum before the headers are complete, a checksum mismatch anywhere,
// pages out of sequence or from several streams, or headers that are not Vorbis or ask for
// more than two channels, a rate outside 8-192 kHz or impossible block sizes.
std::optional<OggVorbisStream> CheckOggVorbis(std::span<const std::uint8_t> bytes,
                                              std::string& reason);

// The page checksum (CRC-32, polynomial 0x04C11DB7, no reflection) of one whole page, computed
// with its own checksum field taken as zero.
std::uint32_t OggPageChecksum(std::span<const std::uint8_t> page);

// Rewrites the checksum field of every whole page in place; bytes after the last whole page are
// left alone. The decoder's fuzz target mutates files and then repairs them with this, so the
// mutations reach the decoder instead of stopping at the checksum check.
void RepairOggChecksums(std::span<std::uint8_t> bytes);

}  // namespace engine
