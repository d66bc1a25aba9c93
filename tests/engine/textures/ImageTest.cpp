/*
 * These tests feed PNG bytes, built in memory by PngWriter or by hand, to engine::Image and check
 * the resulting size, alpha flag and RGBA pixels. The case table from formatCases serves two
 * tests, one for the full decode and one for the header-only read, so both must agree on size and
 * alpha. The remaining tests cut, damage or oversize the input and expect a false return, an error
 * text and an empty picture. Most go through decode, which always hands over an error string; the
 * last one leaves it out, and the message then goes to the log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/textures/Image.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PngWriter.h"

namespace {

using testsupport::PngWriter;

bool decode(const std::string& bytes, engine::Image& image, std::string* error) {
    return image.initWithImageData(bytes, error);
}

// A 2x1 picture in each colour type; every one must come out as the same
// kind of RGBA.
struct FormatCase {
    const char* name;
    PngWriter::Picture picture;
    // Expected getPixel results for x = 0 and x = 1, packed as 0xRRGGBBAA: samples 1, 2, 3, 4
    // become 0x01020304.
    std::uint32_t left;
    std::uint32_t right;
    // Expected hasAlpha. It follows the file and not the pixel values, so a palette picture counts
    // once it carries transparency entries.
    bool alpha;
};

// The samples are the row's bytes as PNG packs them, so their number depends on type and depth:
// eight for rgba8, but a single byte holds both pixels of gray1.
PngWriter::Picture twoPixels(PngWriter::ColorType type, int depth, std::vector<std::uint8_t> s) {
    PngWriter::Picture p;
    p.width = 2;
    p.height = 1;
    p.colorType = type;
    p.bitDepth = depth;
    p.samples = std::move(s);
    return p;
}

std::vector<FormatCase> formatCases() {
    std::vector<FormatCase> cases;
    cases.push_back({"rgba8", twoPixels(PngWriter::RGBA, 8, {1, 2, 3, 4, 250, 251, 252, 253}),
                     0x01020304, 0xFAFBFCFD, true});
    cases.push_back({"rgb8", twoPixels(PngWriter::RGB, 8, {10, 20, 30, 40, 50, 60}), 0x0A141EFF,
                     0x28323CFF, false});
    // Gray is copied into red, green and blue, and the absent alpha becomes 255: 200 is 0xC8,
    // giving 0xC8C8C8FF.
    cases.push_back(
        {"gray8", twoPixels(PngWriter::GRAY, 8, {0, 200}), 0x000000FF, 0xC8C8C8FF, false});
    // Pixels are packed from the high bit down. 0x40 is 01000000, so the left pixel is 0 and the
    // right one is 1, which must be stretched to 255 and not left as 1.
    cases.push_back(
        {"gray1", twoPixels(PngWriter::GRAY, 1, {0x40}), 0x000000FF, 0xFFFFFFFF, false});
    // The second pixel has alpha 0 yet keeps its gray 9, so colours must not be premultiplied by
    // alpha.
    cases.push_back({"grayAlpha8", twoPixels(PngWriter::GRAY_ALPHA, 8, {7, 128, 9, 0}), 0x07070780,
                     0x09090900, true});
    // Each channel takes two bytes, high byte first, and comes out as one: 0xAB 0xCD gives 0xAB,
    // and alpha 0x80 0x00 gives 0x80.
    cases.push_back({"rgba16",
                     twoPixels(PngWriter::RGBA, 16,
                               {0x12, 0x00, 0x34, 0x00, 0x56, 0x00, 0xFF, 0xFF, 0xAB, 0xCD, 0x00,
                                0x00, 0x00, 0x00, 0x80, 0x00}),
                     0x123456FF, 0xAB000080, true});
    // Two 4-bit indices share the byte 0x10: the left pixel is entry 1, blue, and the right one is
    // entry 0, 0x102030.
    FormatCase palette4{"palette4", twoPixels(PngWriter::PALETTE, 4, {0x10}), 0x0000FFFF,
                        0x102030FF, false};
    palette4.picture.palette = {16, 32, 48, 0, 0, 255};
    cases.push_back(palette4);
    // The indices run backwards, so the left pixel is entry 1: green with alpha 64, which is 0x40.
    FormatCase palette{"paletteWithTransparency", twoPixels(PngWriter::PALETTE, 8, {1, 0}),
                       0x00FF0040, 0xFF0000FF, true};
    palette.picture.palette = {255, 0, 0, 0, 255, 0};
    // One alpha per palette entry, in palette order.
    palette.picture.transparency = {255, 64};
    cases.push_back(palette);
    return cases;
}

TEST(Image, DecodesEveryColourTypeToRgba) {
    for (const FormatCase& c : formatCases()) {
        SCOPED_TRACE(c.name);
        std::string bytes = PngWriter::encode(c.picture);
        ASSERT_FALSE(bytes.empty());
        engine::Image image;
        std::string error;
        ASSERT_TRUE(decode(bytes, image, &error)) << error;
        EXPECT_EQ(image.getWidth(), 2);
        EXPECT_EQ(image.getHeight(), 1);
        // Two pixels at four bytes each, whatever the depth of the source.
        EXPECT_EQ(image.getData().size(), 8u);
        EXPECT_EQ(image.getPixel(0, 0), c.left);
        EXPECT_EQ(image.getPixel(1, 0), c.right);
        EXPECT_EQ(image.hasAlpha(), c.alpha);
    }
}

TEST(Image, KeepsRowsTopToBottomAndReadsInterlacedFiles) {
    for (bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "plain");
        PngWriter::Picture p;
        p.width = 3;
        // Interlacing works in blocks of 8 by 8, so nine rows reach into a second block, while
        // three columns leave the pass that starts at column 4 empty.
        p.height = 9;
        p.colorType = PngWriter::RGB;
        p.interlaced = interlaced;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                // Each pixel stores its own x and y, so a flipped or misplaced row shows up in the
                // value read back.
                p.samples.insert(p.samples.end(),
                                 {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 99});
            }
        }
        engine::Image image;
        std::string error;
        ASSERT_TRUE(decode(PngWriter::encode(p), image, &error)) << error;
        EXPECT_EQ(image.getPixel(0, 0), 0x000063FFu);
        EXPECT_EQ(image.getPixel(2, 8), 0x020863FFu);
        EXPECT_EQ(image.getPixel(1, 4), 0x010463FFu);
        // One past the last column reads as 0; running on into the next row would give 0x000163FF.
        EXPECT_EQ(image.getPixel(3, 0), 0u);
    }
}

TEST(Image, RejectsDataThatIsNotPng) {
    // The last two inputs are a JPEG start and a PNG signature short of its eighth byte. Explicit
    // lengths keep the zero bytes inside the JPEG string.
    const std::vector<std::string> inputs = {"", "hello, world",
                                             std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11),
                                             std::string("\x89PNG\r\n\x1a", 7)};
    for (const std::string& input : inputs) {
        engine::Image image;
        std::string error;
        EXPECT_FALSE(decode(input, image, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(image.getWidth(), 0);
        EXPECT_TRUE(image.getData().empty());
    }
}

TEST(Image, RejectsEveryTruncationOfAGoodFile) {
    std::string whole = PngWriter::solid(16, 16, 0x336699FF);
    // Keeps the loop below from passing without having tried a real file.
    ASSERT_GT(whole.size(), 40u);
    // Stops one short of the full length, so even a file lacking only its final byte has to fail.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        engine::Image image;
        std::string error;
        EXPECT_FALSE(decode(whole.substr(0, length), image, &error)) << "length " << length;
        EXPECT_FALSE(error.empty());
    }
}

TEST(Image, RejectsDamagedChunks) {
    std::string whole = PngWriter::solid(8, 8, 0x10203040);
    std::size_t idat = whole.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    struct Damage {
        const char* name;
        std::size_t offset;
    };
    // 16: inside IHDR's width; idat + 6: inside the compressed pixels.
    for (const Damage& d : {Damage{"header", 16}, Damage{"pixels", idat + 6}}) {
        SCOPED_TRACE(d.name);
        std::string damaged = whole;
        // XOR with a nonzero value always changes the byte, so the chunk no longer matches its
        // stored CRC.
        damaged[d.offset] = static_cast<char>(damaged[d.offset] ^ 0x5A);
        engine::Image image;
        std::string error;
        EXPECT_FALSE(decode(damaged, image, &error));
        EXPECT_FALSE(error.empty());
    }
}

// What is drawn nowhere is not decoded: the header gives the size and alpha
// of every colour type; a cut or damage before the pixel data still fails,
// damage inside it is only seen by the full decode.
TEST(Image, TheHeaderAloneGivesSizeAndAlphaWithoutPixels) {
    for (const FormatCase& c : formatCases()) {
        SCOPED_TRACE(c.name);
        engine::Image image;
        std::string error;
        ASSERT_TRUE(image.initWithImageHeader(PngWriter::encode(c.picture), &error)) << error;
        EXPECT_EQ(image.getWidth(), 2);
        EXPECT_EQ(image.getHeight(), 1);
        // Palette transparency sits in a chunk of its own after IHDR, so the header read has to go
        // on up to the pixel data to get this right.
        EXPECT_EQ(image.hasAlpha(), c.alpha);
        EXPECT_TRUE(image.getData().empty());
    }
    const std::string whole = PngWriter::solid(8, 8, 0x10203040);
    const std::size_t idat = whole.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    std::string badHeader = whole;
    badHeader[16] = static_cast<char>(badHeader[16] ^ 0x5A);
    std::string badPixels = whole;
    badPixels[idat + 6] = static_cast<char>(badPixels[idat + 6] ^ 0x5A);
    struct Case {
        const char* name;
        std::string bytes;
        bool headerReads;
    };
    // Twenty bytes end after the width and before the height. The cut at idat + 8 keeps the chunk
    // type and four bytes of pixel data, enough for the header read but not for a decode.
    for (const Case& c : {Case{"cut in the header", whole.substr(0, 20), false},
                          Case{"damaged header", badHeader, false},
                          Case{"cut in the pixels", whole.substr(0, idat + 8), true},
                          Case{"damaged pixels", badPixels, true}}) {
        SCOPED_TRACE(c.name);
        engine::Image image;
        std::string error;
        EXPECT_EQ(image.initWithImageHeader(c.bytes, &error), c.headerReads) << error;
        EXPECT_EQ(image.getWidth(), c.headerReads ? 8 : 0);
        // The same image is used again, so a successful header read must not let the full decode
        // of bad data succeed.
        EXPECT_FALSE(decode(c.bytes, image, &error));
    }
}

// A signature and an IHDR chunk with a correct CRC claiming the given size.
std::string headerOnly(std::uint32_t width, std::uint32_t height) {
    auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    std::string body = "IHDR" + be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : body) {
        crc ^= byte;
        // The bracket is a mask: all ones when the lowest bit is set, otherwise zero, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // The length 13 counts two sizes of four bytes and the five bytes after them; the chunk type
    // is covered by the CRC but not by the length.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + body + be32(crc ^ 0xFFFFFFFFu);
}

TEST(Image, RefusesOversizedHeadersBeforeAllocating) {
    // Too wide, too tall, too many pixels (25 million, or 100,000,000 bytes as RGBA), and a size
    // whose byte count overflows a signed 64-bit integer.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes = {
        {engine::Image::MAX_SIDE + 1, 1}, {1, 100000}, {5000, 5000}, {0x7FFFFFFF, 0x7FFFFFFF}};
    for (auto [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::Image image;
        std::string error;
        EXPECT_FALSE(decode(headerOnly(width, height), image, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(image.getData().empty());
    }
}

TEST(Image, FailureWithoutErrorOutputIsLoggedAndClearsThePreviousPicture) {
    testsupport::LogCapture capture;
    engine::Image image;
    std::string good = PngWriter::solid(2, 2);
    // A good picture is loaded first, so the zero width and empty data at the end prove that the
    // failed load cleared it.
    ASSERT_TRUE(
        image.initWithImageData(reinterpret_cast<const unsigned char*>(good.data()), good.size()));
    const std::string junk = "GIF89a";
    EXPECT_FALSE(
        image.initWithImageData(reinterpret_cast<const unsigned char*>(junk.data()), junk.size()));
    EXPECT_TRUE(capture.contains("Image: cannot decode picture: not a PNG file"));
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_TRUE(image.getData().empty());
}

}  // namespace
