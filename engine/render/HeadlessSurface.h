#pragma once

#include <string>

namespace engine {

// An OpenGL ES 2.0 context drawing into an off-screen pbuffer on Mesa's
// surfaceless EGL platform: no X server or display is needed.
class HeadlessSurface {
public:
    HeadlessSurface() = default;
    ~HeadlessSurface();
    HeadlessSurface(const HeadlessSurface&) = delete;
    HeadlessSurface& operator=(const HeadlessSurface&) = delete;

    // Makes the context current; false with the reason when EGL, the
    // platform or a fitting configuration is missing.
    bool open(int width, int height, std::string* error);
    void close();
    bool isOpen() const { return context_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
