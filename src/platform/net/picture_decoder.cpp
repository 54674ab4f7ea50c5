#include "platform/net/picture_decoder.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <cstdint>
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

// The whole factor that brings both sides within `maxSide`.
unsigned shrinkFactor(unsigned width, unsigned height, int maxSide) {
    const unsigned side = std::max(width, height), limit = static_cast<unsigned>(std::max(maxSide, 1));
    return (side + limit - 1) / limit;
}

// Takes RGBA rows of the file's picture, top first, and writes each output
// row as soon as its `factor` source rows are in: the mean of each square of
// factor x factor pixels (fewer at the right and bottom edges).
class Shrinker {
public:
    Shrinker(Picture& out, unsigned width, unsigned height, unsigned factor)
        : out_(out), width_(width), height_(height), factor_(factor) {
        out.width = static_cast<int>((width + factor - 1) / factor);
        out.height = static_cast<int>((height + factor - 1) / factor);
        out.rgba.resize(std::size_t(out.width) * out.height * 4);
        if (factor > 1) sums_.assign(std::size_t(out.width) * 4, 0);
    }
    // Where the next source row goes: straight into the picture when no
    // scaling is needed, else a row buffer that add() folds in.
    unsigned char* rowBuffer() {
        if (factor_ == 1) return out_.rgba.data() + std::size_t(row_) * width_ * 4;
        scratch_.resize(std::size_t(width_) * 4);
        return scratch_.data();
    }
    void add() {
        if (factor_ > 1) {
            for (unsigned x = 0; x < width_; ++x)
                for (unsigned c = 0; c < 4; ++c) sums_[(x / factor_) * 4 + c] += scratch_[std::size_t(x) * 4 + c];
            if ((row_ + 1) % factor_ == 0 || row_ + 1 == height_) flush();
        }
        ++row_;
    }

private:
    void flush() {
        const unsigned rows = row_ % factor_ + 1;
        unsigned char* target = out_.rgba.data() + std::size_t(row_ / factor_) * out_.width * 4;
        for (unsigned x = 0; x < static_cast<unsigned>(out_.width); ++x) {
            const unsigned columns = std::min(factor_, width_ - x * factor_);
            for (unsigned c = 0; c < 4; ++c) {
                std::uint64_t& sum = sums_[std::size_t(x) * 4 + c];
                target[std::size_t(x) * 4 + c] = static_cast<unsigned char>((sum + rows * columns / 2) / (rows * columns));
                sum = 0;
            }
        }
    }

    Picture& out_;
    unsigned width_, height_, factor_;
    unsigned row_ = 0;
    std::vector<unsigned char> scratch_;
    std::vector<std::uint64_t> sums_;
};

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

bool readPng(png_structp png, png_infop info, PngSource& source, int maxSide, Picture& out,
             std::unique_ptr<Shrinker>& shrinker, Picture& whole, std::vector<png_bytep>& rows) {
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
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4) return false;

    const unsigned factor = shrinkFactor(width, height, maxSide);
    if (passes == 1) {
        // Row by row: a large picture never stands in memory at its full size.
        shrinker = std::make_unique<Shrinker>(out, width, height, factor);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, shrinker->rowBuffer(), nullptr);
            shrinker->add();
        }
    } else {
        // Interlaced passes fill the picture bit by bit: decode it whole, then shrink.
        whole.width = static_cast<int>(width);
        whole.height = static_cast<int>(height);
        whole.rgba.resize(std::size_t{width} * height * 4);
        rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) rows[y] = whole.rgba.data() + std::size_t{y} * width * 4;
        png_read_image(png, rows.data());
        shrinker = std::make_unique<Shrinker>(out, width, height, factor);
        for (png_uint_32 y = 0; y < height; ++y) {
            std::memcpy(shrinker->rowBuffer(), rows[y], std::size_t{width} * 4);
            shrinker->add();
        }
    }
    png_read_end(png, nullptr);  // a file cut off before its end is not a picture
    return true;
}

PicturePtr decodePng(const unsigned char* data, std::size_t size, int maxSide) {
    PngReader reader;
    if (!reader.info) return nullptr;
    PngSource source{data, size};
    auto out = std::make_shared<Picture>();
    std::unique_ptr<Shrinker> shrinker;
    Picture whole;
    std::vector<png_bytep> rows;
    return readPng(reader.png, reader.info, source, maxSide, *out, shrinker, whole, rows) ? out : nullptr;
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

bool readJpeg(JpegReader& reader, const unsigned char* data, std::size_t size, int maxSide, Picture& out,
              std::unique_ptr<Shrinker>& shrinker) {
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
    // libjpeg scales by 1/2, 1/4 or 1/8 as it decodes, at a fraction of the
    // work; what remains is shrunk row by row.
    const unsigned factor = shrinkFactor(info.image_width, info.image_height, maxSide);
    info.scale_num = 1;
    info.scale_denom = factor >= 8 ? 8 : factor >= 4 ? 4 : factor >= 2 ? 2 : 1;
    jpeg_start_decompress(&info);
    const unsigned denom = info.scale_denom;
    if (info.output_components != 4 || info.output_width != (info.image_width + denom - 1) / denom ||
        info.output_height != (info.image_height + denom - 1) / denom)
        return false;
    shrinker = std::make_unique<Shrinker>(out, info.output_width, info.output_height,
                                          shrinkFactor(info.output_width, info.output_height, maxSide));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = shrinker->rowBuffer();
        if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
        shrinker->add();
    }
    jpeg_finish_decompress(&info);
    return true;
}

PicturePtr decodeJpeg(const unsigned char* data, std::size_t size, int maxSide) {
    JpegReader reader;
    auto out = std::make_shared<Picture>();
    std::unique_ptr<Shrinker> shrinker;
    return readJpeg(reader, data, size, maxSide, *out, shrinker) ? out : nullptr;
}

bool startsWith(const unsigned char* data, std::size_t size, std::initializer_list<unsigned char> signature) {
    return size >= signature.size() && std::equal(signature.begin(), signature.end(), data);
}

}  // namespace

PicturePtr decodePicture(const unsigned char* data, std::size_t size, int maxSide) {
    if (!data) return nullptr;
    try {
        if (startsWith(data, size, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'})) return decodePng(data, size, maxSide);
        if (startsWith(data, size, {0xff, 0xd8, 0xff})) return decodeJpeg(data, size, maxSide);
    } catch (const std::bad_alloc&) {
    }
    return nullptr;
}

}  // namespace atomscope
