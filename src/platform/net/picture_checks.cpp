#include "platform/net/picture_checks.h"

#include <cstdint>
#include <cstring>

namespace atomscope {

namespace {

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Progressive files can carry thousands of tiny scans, each one a pass over
// the whole picture; real pictures have a dozen or so.
constexpr int kMaxJpegScans = 256;

std::uint32_t bigEndian32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
unsigned bigEndian16(const unsigned char* p) { return unsigned{p[0]} << 8 | p[1]; }

bool isPng(const unsigned char* data, std::size_t size) {
    return size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0;
}
bool isJpeg(const unsigned char* data, std::size_t size) { return size >= 3 && data[0] == 0xFF && data[1] == 0xD8; }

std::uint32_t crc32(const unsigned char* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

bool soundPng(const unsigned char* data, std::size_t size) {
    for (std::size_t at = sizeof kPngSignature; size - at >= 12;) {
        const std::uint32_t length = bigEndian32(data + at);
        if (length > size - at - 12) return false;
        const unsigned char* type = data + at + 4;
        if (crc32(type, length + 4) != bigEndian32(type + 4 + length)) return false;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        at += 12 + std::size_t{length};
    }
    return false;
}

bool isFrameHeader(unsigned char marker) {  // SOF0-SOF15 but DHT, JPG and DAC
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// A DHT segment's tables: each of at most 256 codes, whose counts per code
// length fit a prefix code (no more codes of a length than the shorter ones
// leave room for), and whose values lie within the segment.
bool soundHuffmanTables(const unsigned char* p, std::size_t length) {
    while (length > 0) {
        if (length < 17) return false;
        unsigned total = 0, room = 1;
        for (int bits = 1; bits <= 16; ++bits) {
            room *= 2;
            const unsigned count = p[bits];
            if (count > room) return false;
            room -= count;
            total += count;
        }
        if (total > 256 || total > length - 17) return false;
        p += 17 + total;
        length -= 17 + total;
    }
    return true;
}

// Walks a JPEG's segments from the start marker: `frame` gets the size of
// its frame header; false for a file that is cut, unsound or has too many scans.
bool walkJpeg(const unsigned char* data, std::size_t size, PictureHeader* frame) {
    std::size_t at = 2;
    int scans = 0;
    while (at < size) {
        if (data[at] != 0xFF) return false;
        while (at < size && data[at] == 0xFF) ++at;  // fill bytes
        if (at >= size) return false;
        const unsigned char marker = data[at++];
        if (marker == 0xD9) return !frame && at == size;  // the end marker ends the file
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
        if (size - at < 2) return false;
        const unsigned length = bigEndian16(data + at);
        if (length < 2 || length > size - at) return false;
        const unsigned char* body = data + at + 2;
        if (marker == 0xC4 && !soundHuffmanTables(body, length - 2)) return false;
        if (isFrameHeader(marker) && frame) {
            if (length < 7) return false;
            *frame = {PictureFormat::Jpeg, static_cast<int>(bigEndian16(body + 3)), static_cast<int>(bigEndian16(body + 1))};
            return true;
        }
        at += length;
        if (marker == 0xDA) {
            if (++scans > kMaxJpegScans) return false;
            // The coded data: 0xFF in it is followed by 0x00 or a restart marker.
            while (at + 1 < size && !(data[at] == 0xFF && data[at + 1] != 0x00 && (data[at + 1] < 0xD0 || data[at + 1] > 0xD7)))
                ++at;
            if (at + 1 >= size) return false;
        }
    }
    return false;
}

}  // namespace

std::optional<PictureHeader> pictureHeader(const unsigned char* data, std::size_t size) {
    if (!data) return std::nullopt;
    if (isPng(data, size)) {
        if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return std::nullopt;
        const std::uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
        if (w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return std::nullopt;
        return PictureHeader{PictureFormat::Png, static_cast<int>(w), static_cast<int>(h)};
    }
    if (isJpeg(data, size)) {
        PictureHeader frame{PictureFormat::Jpeg, 0, 0};
        if (walkJpeg(data, size, &frame)) return frame;
    }
    return std::nullopt;
}

bool soundPicture(const unsigned char* data, std::size_t size) {
    if (!data) return false;
    if (isPng(data, size)) return soundPng(data, size);
    if (isJpeg(data, size)) return walkJpeg(data, size, nullptr);
    return false;
}

}  // namespace atomscope
