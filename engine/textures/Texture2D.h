#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

namespace engine {

class Image;

// A decoded picture as the scene graph sees it. Headless, no pixels are kept:
// only the size (which is the content size in points) and where it came from.
class Texture2D : public Ref {
public:
    Texture2D() = default;

    bool initWithImage(const Image& image, const std::string& path);
    bool initWithSize(int pixelsWide, int pixelsHigh, const std::string& path,
                      bool hasAlpha = false);

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    // Points equal pixels.
    Size getContentSize() const {
        return Size(static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_));
    }
    Size getContentSizeInPixels() const { return getContentSize(); }
    bool hasAlpha() const { return hasAlpha_; }
    // Resolved full path; also the cache key.
    const std::string& getPath() const { return path_; }

private:
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    bool hasAlpha_ = false;
    std::string path_;
};

}  // namespace engine
