#pragma once
// What is checked of a downloaded picture's bytes before a decoder sees
// them: its format, its size as its header states it, and that the file is
// whole and sound where decoders are lenient (a PNG's checksums and end, a
// JPEG's end marker, its number of scans and its Huffman tables).
#include <cstddef>
#include <optional>

namespace atomscope {

enum class PictureFormat { Png, Jpeg };

struct PictureHeader {
    PictureFormat format;
    int width, height;
};

// The format and size a PNG's IHDR or a JPEG's frame header states; none for
// other data, for a header cut short or for one that states no size.
std::optional<PictureHeader> pictureHeader(const unsigned char* data, std::size_t size);

// Whether the file is whole and its structure sound: a PNG's chunks complete
// with matching checksums up to its end chunk; a JPEG's segments in bounds,
// each Huffman table holding at most the 256 codes a table has room for,
// at most 256 scans and the end marker last.
bool soundPicture(const unsigned char* data, std::size_t size);

}  // namespace atomscope
