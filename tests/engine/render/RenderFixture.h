#pragma once

#include <cstdint>
#include <string>

#include "engine/render/HeadlessDrawing.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PictureFolder.h"

namespace rendertest {

// The headless engine drawing into an off-screen 480 x 800 surface.
class RenderFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A scene run at once, with one frame drawn.
    engine::Scene* startScene();
    // Steps one frame and reads it back.
    engine::PixelFrame drawFrame();
    // 0xRRGGBB of world point (x, y) (y up) in the frame.
    static std::uint32_t rgbAt(const engine::PixelFrame& frame, float x, float y);
    // Writes a picture whose pixels come from `colour(x, y)` (0xRRGGBBAA,
    // y from the top) and returns its name.
    template <typename F>
    std::string picture(const std::string& name, int width, int height, F colour);

    engine::HeadlessDrawing drawing;
    testsupport::PictureFolder* pictures = nullptr;

private:
    std::string writeRgba(const std::string& name, int width, int height,
                          const std::string& samples);
};

template <typename F>
std::string RenderFixture::picture(const std::string& name, int width, int height, F colour) {
    std::string samples;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = colour(x, y);
            for (int shift = 24; shift >= 0; shift -= 8)
                samples.push_back(char((c >> shift) & 255));
        }
    }
    return writeRgba(name, width, height, samples);
}

// Whether two 0xRRGGBB colours are within `tolerance` per channel.
bool near(std::uint32_t a, std::uint32_t b, int tolerance = 3);

}  // namespace rendertest
