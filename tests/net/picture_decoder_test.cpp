#include "platform/net/picture_checks.h"
#include "platform/net/picture_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "net/test_pictures.h"

// Watches the largest single request for memory while a probe is on, and
// refuses requests past a cap then, so that a decoder allocating what a
// header claims fails fast instead of taking gigabytes.
namespace {
std::atomic<bool> probing{false};
std::atomic<std::size_t> largestRequest{0};
constexpr std::size_t kProbeCap = 256u << 20;
}  // namespace

// Kept out of line: inlined, GCC takes the malloc/free pair for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (probing.load(std::memory_order_relaxed)) {
        std::size_t seen = largestRequest.load();
        while (size > seen && !largestRequest.compare_exchange_weak(seen, size)) {
        }
        if (size > kProbeCap) throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace atomscope {
namespace {

using testing::Bytes;

PicturePtr decode(const Bytes& bytes) { return decodePicture(bytes.data(), bytes.size()); }

struct Probe {
    Probe() {
        largestRequest = 0;
        probing = true;
    }
    ~Probe() { probing = false; }
    std::size_t largest() const { return largestRequest.load(); }
};

void expectPicture(const PicturePtr& got, int width, int height, const Bytes& rgba) {
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width, width);
    EXPECT_EQ(got->height, height);
    EXPECT_EQ(got->rgba, rgba);
}

// --- PNG pixel formats -------------------------------------------------------

struct FormatCase {
    const char* name;
    testing::PngLayout layout;
    Bytes expected;  // RGBA, top row first
};

class PngFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PngFormats, DecodeToRgbaTopRowFirst) {
    const FormatCase& c = GetParam();
    expectPicture(decode(testing::writePng(c.layout)), c.layout.width, c.layout.height, c.expected);
}

const FormatCase kFormats[] = {
    {"rgba8",
     {2, 2, PNG_COLOR_TYPE_RGBA, 8, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {}, {}},
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    {"rgb8",
     {2, 2, PNG_COLOR_TYPE_RGB, 8, false, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, {}, {}},
     {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 100, 110, 120, 255}},
    {"gray8",
     {2, 2, PNG_COLOR_TYPE_GRAY, 8, false, {0, 128, 200, 255}, {}, {}},
     {0, 0, 0, 255, 128, 128, 128, 255, 200, 200, 200, 255, 255, 255, 255, 255}},
    {"gray1",
     {2, 2, PNG_COLOR_TYPE_GRAY, 1, false, {0x80, 0x40}, {}, {}},
     {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
    {"gray_alpha8",
     {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {50, 100, 150, 200}, {}, {}},
     {50, 50, 50, 100, 150, 150, 150, 200}},
    {"palette2_with_transparency",
     {3, 1, PNG_COLOR_TYPE_PALETTE, 2, false, {0b00011000}, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {0, 128}},
     {255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255}},
    {"rgba16",
     {2,
      1,
      PNG_COLOR_TYPE_RGBA,
      16,
      false,
      {0xff, 0xff, 0x00, 0x00, 0x80, 0x80, 0xff, 0xff,  //
       0x00, 0x00, 0xff, 0xff, 0x00, 0x00, 0x80, 0x80},
      {},
      {}},
     {255, 0, 128, 255, 0, 255, 0, 128}},
    {"interlaced",
     {8, 8, PNG_COLOR_TYPE_RGBA, 8, true, testing::patternPicture(8, 8).rgba, {}, {}},
     testing::patternPicture(8, 8).rgba},
};

INSTANTIATE_TEST_SUITE_P(Decoder, PngFormats, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

// --- damaged data ------------------------------------------------------------

TEST(Decoder, TruncatedPngsGiveNoPicture) {
    const Bytes png = testing::writePng(testing::patternPicture(16, 16));
    ASSERT_TRUE(decode(png));
    // Inside the signature, after it, inside and after the header, inside the
    // pixels, before the end chunk, inside the end chunk's checksum.
    for (std::size_t keep : {std::size_t{4}, std::size_t{8}, std::size_t{20}, std::size_t{33}, png.size() / 2,
                             png.size() - 12, png.size() - 1}) {
        SCOPED_TRACE(keep);
        EXPECT_FALSE(decode(Bytes(png.begin(), png.begin() + keep)));
    }
}

TEST(Decoder, GarbageGivesNoPicture) {
    const Bytes png = testing::writePng(testing::patternPicture(16, 16));
    Bytes damagedPixels = png;
    damagedPixels[png.size() - 20] ^= 0xff;  // inside the pixel data: its checksum no longer matches
    Bytes pngSignatureThenNoise(png.begin(), png.begin() + 8);
    Bytes jpegMarkerThenNoise{0xff, 0xd8, 0xff};
    for (Bytes* b : {&pngSignatureThenNoise, &jpegMarkerThenNoise}) {
        const Bytes noise = testing::randomBytes(4000);
        b->insert(b->end(), noise.begin(), noise.end());
    }
    for (const Bytes& bytes : {Bytes{}, testing::randomBytes(4000), damagedPixels, pngSignatureThenNoise,
                               jpegMarkerThenNoise, Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}})
        EXPECT_FALSE(decode(bytes));
    EXPECT_FALSE(decodePicture(nullptr, 0));
}

// --- sizes -------------------------------------------------------------------

TEST(Decoder, AHeaderClaimingAHugePictureIsRefusedBeforeAnythingIsAllocated) {
    const Bytes small = testing::writePng(testing::patternPicture(4, 4));
    const Bytes pngHeader = testing::withPngSize(small, 40000, 40000);
    const Bytes jpegHeader = testing::withJpegSize(testing::writeJpeg(testing::patternPicture(16, 16)), 40000, 40000);
    for (const Bytes* bytes : {&pngHeader, &jpegHeader}) {
        Probe probe;
        EXPECT_FALSE(decode(*bytes));
        EXPECT_LT(probe.largest(), std::size_t{1} << 20);
    }
}

struct SizeCase {
    int width, height;
    bool decodes;
};

class PngSizes : public ::testing::TestWithParam<SizeCase> {};

// One bit a pixel keeps the files small; the decoded picture is full RGBA.
TEST_P(PngSizes, AreBoundedPerSideAndInArea) {
    const SizeCase c = GetParam();
    const std::size_t stride = (c.width + 7) / 8;
    const Bytes png =
        testing::writePng({c.width, c.height, PNG_COLOR_TYPE_GRAY, 1, false, Bytes(stride * c.height, 0x55), {}, {}});
    const PicturePtr got = decodePicture(png.data(), png.size(), kMaxPictureSide);
    ASSERT_EQ(static_cast<bool>(got), c.decodes);
    if (!got) return;
    EXPECT_EQ(got->width, c.width);
    EXPECT_EQ(got->height, c.height);
    EXPECT_EQ(got->rgba.size(), std::size_t(c.width) * c.height * 4);
    EXPECT_EQ(got->rgba[0], 0);  // the pattern 0101...: black, then white
    EXPECT_EQ(got->rgba[4], 255);
}

INSTANTIATE_TEST_SUITE_P(Decoder, PngSizes,
                         ::testing::Values(SizeCase{kMaxPictureSide, 1, true}, SizeCase{kMaxPictureSide + 1, 1, false},
                                           SizeCase{1, kMaxPictureSide + 1, false},
                                           SizeCase{kMaxPictureSide, 4096, true},
                                           SizeCase{kMaxPictureSide, 4097, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// --- JPEG --------------------------------------------------------------------

// Two flat halves survive compression to within a few levels.
Picture halves(unsigned char leftGray, const std::array<unsigned char, 3>& right) {
    Picture p{32, 16, {}};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (x < p.width / 2)
                p.rgba.insert(p.rgba.end(), {leftGray, leftGray, leftGray, 255});
            else
                p.rgba.insert(p.rgba.end(), {right[0], right[1], right[2], 255});
    return p;
}

void expectNear(const Picture& got, int x, int y, const std::array<int, 4>& rgba) {
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(got.rgba[(static_cast<std::size_t>(y) * got.width + x) * 4 + c], rgba[c], 6)
            << "pixel " << x << "," << y << " channel " << c;
}

TEST(Decoder, JpegsDecodeToRgba) {
    const Picture source = halves(60, {220, 40, 30});
    struct Case {
        const char* name;
        testing::JpegLayout layout;
        std::array<int, 4> left, right;
    };
    for (const Case& c : {Case{"colour", {}, {60, 60, 60, 255}, {220, 40, 30, 255}},
                          Case{"progressive", {false, 95, true, false}, {60, 60, 60, 255}, {220, 40, 30, 255}},
                          Case{"gray", {true, 95, false, false}, {60, 60, 60, 255}, {220, 220, 220, 255}}}) {
        SCOPED_TRACE(c.name);
        const PicturePtr got = decode(testing::writeJpeg(source, c.layout));
        ASSERT_TRUE(got);
        EXPECT_EQ(got->width, 32);
        EXPECT_EQ(got->height, 16);
        expectNear(*got, 4, 8, c.left);
        expectNear(*got, 27, 3, c.right);
    }
}

TEST(Decoder, DamagedJpegsGiveNoPicture) {
    const Bytes jpeg = testing::writeJpeg(halves(60, {220, 40, 30}));
    ASSERT_TRUE(decode(jpeg));
    EXPECT_FALSE(decode(Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)));
    EXPECT_FALSE(decode(Bytes(jpeg.begin(), jpeg.end() - 2)));  // no end marker
    Bytes noise{0xff, 0xd8, 0xff, 0xdb};
    const Bytes rest = testing::randomBytes(2000);
    noise.insert(noise.end(), rest.begin(), rest.end());
    EXPECT_FALSE(decode(noise));
}

TEST(Decoder, AJpegOfHundredsOfScansIsRefused) {
    const Bytes jpeg = testing::writeJpeg(halves(60, {220, 40, 30}), {false, 95, true, true});
    EXPECT_FALSE(decode(jpeg));
}

// A banner's picture larger than a banner needs is scaled down as it is
// decoded: each pixel the mean of a square, and never the whole picture in
// memory at once.
TEST(Decoder, LargePicturesAreScaledDownWhileDecoded) {
    struct Case {
        const char* name;
        Bytes file;
        int width, height;
    };
    // Columns alternate black and white: a mean of whole squares is mid-grey.
    const int w = 8192, h = 4096;
    const Bytes stripes = testing::writePng({w, h, PNG_COLOR_TYPE_GRAY, 1, false, Bytes(std::size_t(w / 8) * h, 0x55), {}, {}});
    Bytes interlaced;
    {
        testing::PngLayout layout{2050, 40, PNG_COLOR_TYPE_GRAY, 1, true, Bytes(std::size_t(2056 / 8) * 40, 0x55), {}, {}};
        interlaced = testing::writePng(layout);
    }
    const Bytes jpeg = testing::writeJpeg(halves(60, {220, 40, 30}), {});
    for (const Case& c : {Case{"8192x4096 png", stripes, 2048, 1024}, Case{"interlaced, odd width", interlaced, 1025, 20}}) {
        SCOPED_TRACE(c.name);
        Probe probe;
        const PicturePtr got = decode(c.file);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->width, c.width);
        EXPECT_EQ(got->height, c.height);
        ASSERT_EQ(got->rgba.size(), std::size_t(c.width) * c.height * 4);
        EXPECT_NEAR(got->rgba[0], 128, 1);
        EXPECT_EQ(got->rgba[3], 255);
        if (c.width == 2048) {
            EXPECT_LE(probe.largest(), got->rgba.size());  // no full-size buffer
        }
    }
    // A JPEG: libjpeg takes 32x16 to a quarter, the rest halves it to fit 5 px.
    const PicturePtr small = decodePicture(jpeg.data(), jpeg.size(), 5);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 4);
    EXPECT_EQ(small->height, 2);
    expectNear(*small, 0, 1, {60, 60, 60, 255});
    expectNear(*small, 3, 0, {220, 40, 30, 255});
}


// A baseline JPEG of 565 bytes whose Huffman table's counts add up to 300,
// past the 256 codes a table has room for.
Bytes craftedJpeg() {
    Bytes j{0xFF, 0xD8};
    auto segment = [&](unsigned char marker, const Bytes& body) {
        const std::size_t length = body.size() + 2;
        j.insert(j.end(), {0xFF, marker, static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)});
        j.insert(j.end(), body.begin(), body.end());
    };
    Bytes table(65, 1);
    table[0] = 0;
    segment(0xDB, table);
    segment(0xC0, {8, 0, 8, 0, 8, 1, 1, 0x11, 0});
    Bytes huffman(1 + 16 + 300);
    huffman[15] = 45;   // codes of 15 bits
    huffman[16] = 255;  // codes of 16 bits
    for (std::size_t i = 17; i < huffman.size(); ++i) huffman[i] = static_cast<unsigned char>(i);
    segment(0xC4, huffman);
    segment(0xDA, {1, 1, 0x00, 0, 63, 0});
    j.resize(563, 0);
    j.insert(j.end(), {0xFF, 0xD9});
    return j;
}

TEST(Decoder, AJpegWhoseHuffmanTableHoldsTooManyCodesIsRefusedByEveryCheck) {
    const Bytes crafted = craftedJpeg();
    ASSERT_EQ(crafted.size(), 565u);
    EXPECT_FALSE(decode(crafted));
    EXPECT_FALSE(soundPicture(crafted.data(), crafted.size()));
    // What the decoders read passes the checks the browser's build makes first, with its size.
    for (const Bytes& good : {testing::writeJpeg(halves(60, {220, 40, 30})),
                              testing::writeJpeg(halves(60, {220, 40, 30}), {false, 95, true, false}),
                              testing::writePng(testing::patternPicture(37, 11))}) {
        EXPECT_TRUE(soundPicture(good.data(), good.size()));
        const auto header = pictureHeader(good.data(), good.size());
        ASSERT_TRUE(header);
        const PicturePtr decoded = decode(good);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(header->width, decoded->width);
        EXPECT_EQ(header->height, decoded->height);
    }
}

}  // namespace
}  // namespace atomscope
