/*
 * Ties the engine fixture to an off-screen renderer and a folder of generated pictures, and turns
 * frames into colours that tests can compare. Setup builds the engine, then the folder, then the
 * drawing surface, and teardown goes the opposite way.
 */
#include "tests/engine/render/RenderFixture.h"

#include <cmath>
#include <cstdlib>

#include "tests/support/PngWriter.h"

namespace rendertest {

void RenderFixture::SetUp() {
    EngineFixture::SetUp();
    pictures = new testsupport::PictureFolder();
    std::string error;
    ASSERT_TRUE(drawing.open(&error)) << "no headless GL: " << error;
}

void RenderFixture::TearDown() {
    drawing.close();
    delete pictures;
    pictures = nullptr;
    EngineFixture::TearDown();
}

engine::Scene* RenderFixture::startScene() {
    engine::Scene* scene = engine::Scene::create();
    runScene(scene);
    return scene;
}

engine::PixelFrame RenderFixture::drawFrame() {
    step(1);
    return drawing.capture();
}

std::uint32_t RenderFixture::rgbAt(const engine::PixelFrame& frame, float x, float y) {
    int px = static_cast<int>(std::floor(x));
    // Frame rows run downwards while world y runs up: in a frame 800 high, y 0.5 is row 799.
    int py = frame.height - 1 - static_cast<int>(std::floor(y));
    return frame.pixel(px, py) >> 8;
}

std::string RenderFixture::writeRgba(const std::string& name, int width, int height,
                                     const std::string& samples) {
    testsupport::PngWriter::Picture png;
    png.width = width;
    png.height = height;
    png.samples.assign(samples.begin(), samples.end());
    pictures->write(name, testsupport::PngWriter::encode(png));
    // Tests create sprites with this bare name, not with a path.
    return name;
}

bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
    // Channels are compared one by one, since 0x000100 and 0x0000FF differ by 1 as numbers but are
    // far apart as colours.
    for (int shift = 0; shift <= 16; shift += 8) {
        int ca = static_cast<int>((a >> shift) & 255), cb = static_cast<int>((b >> shift) & 255);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

}  // namespace rendertest
