/*
 * Walks the pages of an Ogg file held in memory and accepts it only when they form one Vorbis
 * stream that can be played. CheckOggVorbis drives this: ReadPage bounds one page and gives views
 * into the input, OggPageChecksum confirms it, and only then are its flags, serial and sequence
 * number believed. Lacing values are joined into packets until the three headers are complete; the
 * first goes to ReadIdentification, which fills in the stream's shape. RepairOggChecksums uses the
 * same page reading and checksum to write the fields back.
 */
#include "engine/audio/ogg_container.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kPageHeaderBytes = 27;
constexpr std::size_t kChecksumOffset = 22;
constexpr std::uint8_t kContinued = 0x01;
constexpr std::uint8_t kFirstPage = 0x02;
constexpr std::uint8_t kLastPage = 0x04;
constexpr std::size_t kIdentificationBytes = 30;
// The three Vorbis headers of a real file take a few kilobytes; a stream whose headers run on
// for longer than this is not one we would ever ship.
constexpr std::size_t kMaxHeaderBytes = 1 << 20;

// The checksum eight bytes at a time ("slicing by eight"): table k gives what a byte followed
// by k zero bytes adds, so eight lookups replace eight dependent steps. Every music file passes
// through here at start-up, a few megabytes, so the byte-at-a-time loop showed in the loading.
using ChecksumTables = std::array<std::array<std::uint32_t, 256>, 8>;

// Table 0 steps one byte through the polynomial, top bit first. Each later table pushes the
// previous table's entry through one more zero byte, so the tables must be built in rising order.
constexpr ChecksumTables MakeChecksumTables() {
    ChecksumTables tables{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        tables[0][i] = r;
    }
    for (std::size_t k = 1; k < tables.size(); ++k)
        for (std::size_t i = 0; i < 256; ++i)
            tables[k][i] = (tables[k - 1][i] << 8) ^ tables[0][tables[k - 1][i] >> 24];
    return tables;
}
constexpr ChecksumTables kChecksumTables = MakeChecksumTables();

// Takes and returns the running checksum, so a page can be fed in pieces: the result is the same
// as for the pieces joined.
std::uint32_t ChecksumRun(std::uint32_t crc, const std::uint8_t* p, std::size_t n) {
    const auto& t = kChecksumTables;
    for (; n >= 8; p += 8, n -= 8) {
        // The running checksum overlaps just the first four bytes, so it is folded into them, most
        // significant byte first. The first byte has seven more after it in the block and so looks
        // up table 7; the last has none and uses table 0.
        const std::uint32_t x = crc ^ ((static_cast<std::uint32_t>(p[0]) << 24) |
                                       (static_cast<std::uint32_t>(p[1]) << 16) |
                                       (static_cast<std::uint32_t>(p[2]) << 8) | p[3]);
        crc = t[7][x >> 24] ^ t[6][(x >> 16) & 0xFF] ^ t[5][(x >> 8) & 0xFF] ^ t[4][x & 0xFF] ^
              t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; n > 0; --n, ++p) crc = (crc << 8) ^ t[0][(crc >> 24) ^ *p];
    return crc;
}

// Ogg and Vorbis store these integers with the low byte first: 44 AC 00 00 reads as 44100.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The lacing and body are views into the bytes given to ReadPage, so they are valid only as long
// as that buffer is.
struct Page {
    std::size_t start = 0;
    std::size_t end = 0;  // one past the body
    std::uint8_t flags = 0;
    std::uint32_t serial = 0;
    std::uint32_t sequence = 0;
    std::uint32_t checksum = 0;
    std::span<const std::uint8_t> lacing;
    std::span<const std::uint8_t> body;
};

enum class PageRead { Whole, Cut, NotAPage };

// Needs pos no larger than the buffer, or the subtraction wraps. The page is written only when the
// result is Whole; Cut means the bytes ran out before the page did.
PageRead ReadPage(std::span<const std::uint8_t> bytes, std::size_t pos, Page& page) {
    const std::size_t left = bytes.size() - pos;
    if (left < 4) return PageRead::Cut;
    const std::uint8_t* p = bytes.data() + pos;
    if (std::memcmp(p, "OggS", 4) != 0) return PageRead::NotAPage;
    if (left < kPageHeaderBytes) return PageRead::Cut;
    if (p[4] != 0 || (p[5] & ~(kContinued | kFirstPage | kLastPage)) != 0) {
        return PageRead::NotAPage;
    }
    const std::size_t segments = p[26];
    if (left < kPageHeaderBytes + segments) return PageRead::Cut;
    std::size_t bodyBytes = 0;
    for (std::size_t i = 0; i < segments; ++i) bodyBytes += p[kPageHeaderBytes + i];
    // The check above keeps this subtraction from wrapping. The lacing values add up to at most
    // 255 * 255 = 65025 body bytes.
    if (left - kPageHeaderBytes - segments < bodyBytes) return PageRead::Cut;
    page.start = pos;
    page.end = pos + kPageHeaderBytes + segments + bodyBytes;
    page.flags = p[5];
    page.serial = ReadU32(p + 14);
    page.sequence = ReadU32(p + 18);
    page.checksum = ReadU32(p + kChecksumOffset);
    page.lacing = bytes.subspan(pos + kPageHeaderBytes, segments);
    page.body = bytes.subspan(pos + kPageHeaderBytes + segments, bodyBytes);
    return PageRead::Whole;
}

bool IsVorbisHeader(const std::vector<std::uint8_t>& packet, std::uint8_t type) {
    return packet.size() >= 7 && packet[0] == type && std::memcmp(&packet[1], "vorbis", 6) == 0;
}

// The identification header: version 0, channels, rate, two block sizes and the framing bit.
bool ReadIdentification(const std::vector<std::uint8_t>& packet, OggVorbisStream& stream,
                        std::string& reason) {
    if (packet.size() != kIdentificationBytes || !IsVorbisHeader(packet, 1)) {
        reason = "no Vorbis identification header";
        return false;
    }
    const std::uint8_t* p = packet.data();
    if (ReadU32(p + 7) != 0) {
        reason = "unknown Vorbis version";
        return false;
    }
    const int channels = p[11];
    const std::uint32_t rate = ReadU32(p + 12);
    // Both block sizes share one byte as powers of two: B8 gives 8 and 11, so blocks of 256 and
    // 2048.
    const int smallBlock = p[28] & 0x0F;
    const int largeBlock = p[28] >> 4;
    if (channels < 1 || channels > 2) {
        reason = std::to_string(channels) + " channels (only mono and stereo play)";
        return false;
    }
    // Compared unsigned, so a rate above the int range is refused here and the cast to int below
    // keeps its value.
    if (rate < static_cast<std::uint32_t>(kMinSoundRate) ||
        rate > static_cast<std::uint32_t>(kMaxSoundRate)) {
        reason = "sample rate " + std::to_string(rate) + " Hz outside 8000-192000";
        return false;
    }
    // Vorbis block sizes are powers of two from 64 to 8192, the short one no longer than the
    // long one.
    if (smallBlock < 6 || largeBlock > 13 || smallBlock > largeBlock || (p[29] & 1) == 0) {
        reason = "impossible Vorbis block sizes";
        return false;
    }
    stream.channels = channels;
    stream.sampleRate = static_cast<int>(rate);
    return true;
}

}  // namespace

std::uint32_t OggPageChecksum(std::span<const std::uint8_t> page) {
    // The bytes before the checksum field, the field as zeros, then the rest.
    static constexpr std::uint8_t kZeros[4] = {};
    // The minimums keep short input in bounds: for 24 bytes the three pieces are 22, 2 and 0.
    const std::size_t before = std::min(page.size(), kChecksumOffset);
    const std::size_t field = std::min(page.size() - before, sizeof kZeros);
    std::uint32_t crc = ChecksumRun(0, page.data(), before);
    crc = ChecksumRun(crc, kZeros, field);
    const std::size_t after = before + field;
    return ChecksumRun(crc, page.data() + after, page.size() - after);
}

void RepairOggChecksums(std::span<std::uint8_t> bytes) {
    std::size_t pos = 0;
    Page page;
    while (pos < bytes.size() && ReadPage(bytes, pos, page) == PageRead::Whole) {
        const std::uint32_t crc =
            OggPageChecksum(std::span<const std::uint8_t>(bytes).subspan(pos, page.end - pos));
        for (int i = 0; i < 4; ++i) {
            bytes[pos + kChecksumOffset + i] = static_cast<std::uint8_t>(crc >> (8 * i));
        }
        pos = page.end;
    }
}

std::optional<OggVorbisStream> CheckOggVorbis(std::span<const std::uint8_t> bytes,
                                              std::string& reason) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) {
        reason = "not an Ogg file";
        return std::nullopt;
    }
    OggVorbisStream stream;
    std::vector<std::vector<std::uint8_t>> headers;  // complete header packets, at most three
    std::vector<std::uint8_t> packet;                // the header packet being gathered
    std::size_t headerBytes = 0;
    bool continuing = false;  // the last page ended inside a packet
    std::uint32_t serial = 0;
    std::uint32_t firstSequence = 0;
    std::size_t pos = 0;
    for (std::uint32_t pageNo = 0; pos < bytes.size(); ++pageNo) {
        const std::string where = "page " + std::to_string(pageNo + 1);
        Page page;
        const PageRead read = ReadPage(bytes, pos, page);
        if (read != PageRead::Whole) {
            // Damage to the page structure is an error only until the three headers are in; after
            // that the stream just ends at pos.
            if (headers.size() < 3) {
                reason = read == PageRead::Cut ? "cut short inside its headers"
                                               : where + " is not an Ogg page";
                return std::nullopt;
            }
            break;  // cut short or trailing bytes: what came before still plays
        }
        if (OggPageChecksum(bytes.subspan(page.start, page.end - page.start)) != page.checksum) {
            reason = where + " fails its checksum";
            return std::nullopt;
        }
        if (pageNo == 0) {
            if ((page.flags & kFirstPage) == 0) {
                reason = "first page does not start a stream";
                return std::nullopt;
            }
            serial = page.serial;
            firstSequence = page.sequence;
        } else if ((page.flags & kFirstPage) != 0 || page.serial != serial) {
            reason = "more than one logical stream";
            return std::nullopt;
        }
        // Numbering may begin at any value, and the unsigned sum wraps as the field does: after
        // FFFFFFFF comes 0.
        if (page.sequence != firstSequence + pageNo) {
            reason = where + " out of sequence";
            return std::nullopt;
        }
        // A page must carry the continued flag exactly when the page before it ended inside a
        // packet; otherwise pieces of different packets would be joined.
        if (((page.flags & kContinued) != 0) != continuing) {
            reason = where + " breaks a packet";
            return std::nullopt;
        }
        std::size_t offset = 0;
        // A packet is a run of lacing values ending with the first one below 255. A packet of 600
        // bytes is 255, 255, 90; one of 510 bytes needs 255, 255, 0, where the final zero closes
        // it.
        for (const std::uint8_t lace : page.lacing) {
            if (headers.size() < 3) {
                packet.insert(packet.end(), page.body.begin() + offset,
                              page.body.begin() + offset + lace);
                headerBytes += lace;
                if (headerBytes > kMaxHeaderBytes) {
                    reason = "headers longer than a megabyte";
                    return std::nullopt;
                }
                if (lace < 255) {
                    headers.push_back(std::move(packet));
                    packet.clear();
                }
            }
            // Also done for audio packets, which are not gathered, because the next page's
            // continued flag is checked against this state.
            offset += lace;
            continuing = lace == 255;
        }
        if (pageNo == 0) {
            // The identification header stands alone on the first page.
            if (headers.size() != 1 || continuing) {
                reason = "no Vorbis identification header";
                return std::nullopt;
            }
            if (!ReadIdentification(headers[0], stream, reason)) return std::nullopt;
        }
        // Moved on only after every check on this page has passed, so pos, which becomes
        // wholeBytes, covers verified pages alone.
        pos = page.end;
        if ((page.flags & kLastPage) != 0) break;
    }
    if (headers.size() < 3) {
        reason = "cut short inside its headers";
        return std::nullopt;
    }
    // The comment and setup headers are told by type byte and name alone; their contents are not
    // parsed here.
    if (!IsVorbisHeader(headers[1], 3) || !IsVorbisHeader(headers[2], 5)) {
        reason = "no Vorbis comment and setup headers";
        return std::nullopt;
    }
    stream.wholeBytes = pos;
    return stream;
}

}  // namespace engine
