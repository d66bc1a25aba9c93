/*
 * Records a texture's size, alpha flag and path; initWithImage takes the first two from a picture
 * and leaves the check to initWithSize.
 */
#include "engine/textures/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/textures/Image.h"

namespace engine {

bool Texture2D::initWithImage(const Image& image, const std::string& path) {
    return initWithSize(image.getWidth(), image.getHeight(), path, image.hasAlpha());
}

bool Texture2D::initWithSize(int pixelsWide, int pixelsHigh, const std::string& path,
                             bool hasAlpha) {
    // Tested before the first assignment, so a refused size leaves the texture unchanged.
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        log("Texture2D: invalid size %dx%d for %s", pixelsWide, pixelsHigh, path.c_str());
        return false;
    }
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    path_ = path;
    hasAlpha_ = hasAlpha;
    return true;
}

}  // namespace engine
