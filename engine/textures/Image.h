#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: 8-bit RGBA, rows top to bottom. Only PNG is read. Bad
// input (not a PNG, corrupt or truncated data, oversized header) never
// crashes: init fails with a reason.
class Image {
public:
    // Bounds the memory a header can make us allocate (64 MB of RGBA).
    static constexpr int MAX_SIDE = 8192;
    static constexpr std::int64_t MAX_PIXELS = 4096LL * 4096LL;

    // Logs the reason on failure.
    bool initWithImageData(const unsigned char* data, std::size_t size);
    // Puts the reason into *error instead of the log (loader threads hand it
    // to the main thread).
    bool initWithImageData(const unsigned char* data, std::size_t size, std::string* error);
    bool initWithImageData(const std::string& bytes, std::string* error) {
        return initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                 error);
    }
    // Reads the file through FileUtils; logs on failure.
    bool initWithImageFile(const std::string& nameOrPath);
    // The size and alpha only, from the chunks before the pixel data; no
    // pixels are decoded (getData stays empty). Damage in the pixel data is
    // not seen.
    bool initWithImageHeader(const std::string& bytes, std::string* error);

    static bool isPng(const unsigned char* data, std::size_t size);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // True when the file carried an alpha channel or a transparent colour.
    bool hasAlpha() const { return hasAlpha_; }
    const std::vector<std::uint8_t>& getData() const { return pixels_; }
    // One pixel packed as 0xRRGGBBAA; (0, 0) is the top-left corner. Zero
    // outside the picture.
    std::uint32_t getPixel(int x, int y) const;

private:
    bool decode(const unsigned char* data, std::size_t size, bool headerOnly, std::string* error);
    void clear();

    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
