#pragma once
// Pictures for the download and decoder tests, encoded here with libpng and
// libjpeg so that every byte of a test file is known.
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>  // before jpeglib.h
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/widgets.h"

namespace atomscope::testing {

using Bytes = std::vector<unsigned char>;

// A PNG in any of the file's own pixel formats: `rows` as the file stores
// them (packed below 8 bits, big-endian at 16).
struct PngLayout {
    int width = 1, height = 1;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool interlaced = false;
    Bytes rows;
    std::vector<png_color> palette;
    Bytes paletteAlpha;  // tRNS for palette entries
};

inline Bytes writePng(const PngLayout& layout) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Bytes out;
    std::vector<png_bytep> rows;  // before the setjmp: the jump back must not skip a constructor
    const std::size_t stride = layout.rows.size() / layout.height;
    for (int y = 0; y < layout.height; ++y) rows.push_back(const_cast<png_bytep>(layout.rows.data()) + y * stride);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not write the test picture");
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* bytes = static_cast<Bytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty())
        png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
    if (!layout.paletteAlpha.empty())
        png_set_tRNS(png, info, layout.paletteAlpha.data(), static_cast<int>(layout.paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

inline Bytes writePng(const Picture& picture) {
    return writePng({picture.width, picture.height, PNG_COLOR_TYPE_RGBA, 8, false, picture.rgba, {}, {}});
}

// Every pixel different from its neighbours, so that a row or channel out of
// place shows.
inline Picture patternPicture(int width, int height) {
    Picture p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.rgba.insert(p.rgba.end(), {static_cast<unsigned char>(x * 37 + y), static_cast<unsigned char>(y * 53 + x),
                                         static_cast<unsigned char>(x ^ y), static_cast<unsigned char>(200 + x % 50)});
    return p;
}

// Random pixels: a PNG about as large as its pixels, for size limits.
inline Picture noisePicture(int width, int height, unsigned seed = 7) {
    std::mt19937 random(seed);
    Picture p{width, height, Bytes(static_cast<std::size_t>(width) * height * 4)};
    for (auto& b : p.rgba) b = static_cast<unsigned char>(random());
    return p;
}

inline Bytes randomBytes(std::size_t n, unsigned seed = 11) {
    std::mt19937 random(seed);
    Bytes out(n);
    for (auto& b : out) b = static_cast<unsigned char>(random());
    return out;
}

// The same PNG with its header claiming another size (the checksum made to
// match, so only the size is wrong).
inline Bytes withPngSize(Bytes png, std::uint32_t width, std::uint32_t height) {
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
    };
    put(16, width);  // IHDR data starts after the signature, length and type
    put(20, height);
    put(29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)));
    return png;
}

struct JpegLayout {
    bool gray = false;
    int quality = 95;
    bool progressive = false;
    // Every coefficient of every colour in its own scan, twice over: some
    // four hundred scans, where real pictures have about ten.
    bool manyScans = false;
};

inline Bytes writeJpeg(const Picture& picture, const JpegLayout& layout = {}) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = layout.gray ? 1 : 4;
    info.in_color_space = layout.gray ? JCS_GRAYSCALE : JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, layout.quality, TRUE);
    if (layout.progressive) jpeg_simple_progression(&info);
    std::vector<jpeg_scan_info> scans;
    if (layout.manyScans) {
        for (int c = 0; c < info.num_components; ++c) scans.push_back({1, {c}, 0, 0, 0, 1});
        for (int al : {1, 0})
            for (int c = 0; c < info.num_components; ++c)
                for (int k = 1; k < 64; ++k) scans.push_back({1, {c}, k, k, al == 0 ? 1 : 0, al});
        for (int c = 0; c < info.num_components; ++c) scans.push_back({1, {c}, 0, 0, 1, 0});
        info.scan_info = scans.data();
        info.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&info, TRUE);
    Bytes gray;
    for (int y = 0; y < picture.height; ++y) {
        const unsigned char* rgba = picture.rgba.data() + static_cast<std::size_t>(y) * picture.width * 4;
        JSAMPROW row = const_cast<JSAMPROW>(rgba);
        if (layout.gray) {
            gray.resize(picture.width);
            for (int x = 0; x < picture.width; ++x) gray[x] = rgba[x * 4];
            row = gray.data();
        }
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// The same JPEG with its frame header claiming another size.
inline Bytes withJpegSize(Bytes jpeg, std::uint16_t width, std::uint16_t height) {
    for (std::size_t i = 2; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xff && (jpeg[i + 1] == 0xc0 || jpeg[i + 1] == 0xc2)) {
            jpeg[i + 5] = static_cast<unsigned char>(height >> 8);
            jpeg[i + 6] = static_cast<unsigned char>(height);
            jpeg[i + 7] = static_cast<unsigned char>(width >> 8);
            jpeg[i + 8] = static_cast<unsigned char>(width);
            return jpeg;
        }
    throw std::runtime_error("no frame header in the test JPEG");
}

}  // namespace atomscope::testing
