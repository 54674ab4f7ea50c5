#include "platform/net/picture_decoder.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <vector>

namespace atomscope {
namespace {

// Both libraries report errors by longjmp. Each read* function below holds
// only trivially destructible locals, so the jump skips no destructor;
// whatever needs cleaning up belongs to its caller.

bool withinBounds(unsigned long width, unsigned long height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           static_cast<long long>(width) * static_cast<long long>(height) <= kMaxPicturePixels;
}

unsigned char* allocate(Picture& out, unsigned width, unsigned height) {
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgba.resize(std::size_t{width} * height * 4);
    return out.rgba.data();
}

// --- PNG ---------------------------------------------------------------------

struct PngSource {
    const unsigned char* data;
    std::size_t size;
    std::size_t offset = 0;
};

void pngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->offset) png_error(png, "truncated");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

[[noreturn]] void pngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngIgnore(png_structp, png_const_charp) {}

struct PngReader {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngIgnore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

bool readPng(png_structp png, png_infop info, PngSource& source, Picture& out, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &source, pngRead);
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!withinBounds(width, height)) return false;

    png_set_expand(png);  // palettes, gray below 8 bits and tRNS to plain channels
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);  // only where there is no alpha yet
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4) return false;

    unsigned char* pixels = allocate(out, width, height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels + std::size_t{y} * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);  // a file cut off before its end is not a picture
    return true;
}

PicturePtr decodePng(const unsigned char* data, std::size_t size) {
    PngReader reader;
    if (!reader.info) return nullptr;
    PngSource source{data, size};
    auto out = std::make_shared<Picture>();
    std::vector<png_bytep> rows;
    return readPng(reader.png, reader.info, source, *out, rows) ? out : nullptr;
}

// --- JPEG --------------------------------------------------------------------

// Progressive files can carry thousands of tiny scans, each one a pass over
// the whole picture; real pictures have a dozen or so.
constexpr int kMaxJpegScans = 256;

struct JpegErrors {
    jpeg_error_mgr base;  // first, so that libjpeg's pointer to it is ours too
    std::jmp_buf jump;
};

[[noreturn]] void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }

// libjpeg warns about corrupt or missing data and fills the gap with grey;
// such a picture is damaged, not decoded.
void jpegMessage(j_common_ptr info, int level) {
    if (level < 0) jpegFail(info);
}

void jpegProgress(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans) jpegFail(info);
}

struct JpegReader {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    jpeg_progress_mgr progress{};
    ~JpegReader() { jpeg_destroy_decompress(&info); }  // also safe before creation
};

bool readJpeg(JpegReader& reader, const unsigned char* data, std::size_t size, Picture& out) {
    jpeg_decompress_struct& info = reader.info;
    info.err = jpeg_std_error(&reader.errors.base);
    reader.errors.base.error_exit = jpegFail;
    reader.errors.base.emit_message = jpegMessage;
    if (setjmp(reader.errors.jump)) return false;
    jpeg_create_decompress(&info);
    reader.progress.progress_monitor = jpegProgress;
    info.progress = &reader.progress;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!withinBounds(info.image_width, info.image_height)) return false;

    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (info.output_components != 4 || info.output_width != info.image_width || info.output_height != info.image_height)
        return false;
    unsigned char* pixels = allocate(out, info.output_width, info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + std::size_t{info.output_scanline} * info.output_width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

PicturePtr decodeJpeg(const unsigned char* data, std::size_t size) {
    JpegReader reader;
    auto out = std::make_shared<Picture>();
    return readJpeg(reader, data, size, *out) ? out : nullptr;
}

bool startsWith(const unsigned char* data, std::size_t size, std::initializer_list<unsigned char> signature) {
    return size >= signature.size() && std::equal(signature.begin(), signature.end(), data);
}

}  // namespace

PicturePtr decodePicture(const unsigned char* data, std::size_t size) {
    if (!data) return nullptr;
    try {
        if (startsWith(data, size, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'})) return decodePng(data, size);
        if (startsWith(data, size, {0xff, 0xd8, 0xff})) return decodeJpeg(data, size);
    } catch (const std::bad_alloc&) {
    }
    return nullptr;
}

}  // namespace atomscope
